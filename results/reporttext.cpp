#include "reporttext.h"

namespace riredudod {

namespace {

QString ValueCells(const std::array<QString, 4>& values)
{
    QString cells;
    for (const QString& value : values)
        cells += value + QStringLiteral("\t\t");
    return cells;
}

} // namespace

QString LearningReportBlock(const QString& date, const QString& time, const std::vector<ReportColumn>& subjects,
                            const ReportColumn& sums)
{
    // The header names the four rows written under it.
    QString block = QStringLiteral("\nDatum: ") + date + QStringLiteral("   Zeit: ") + time + QStringLiteral(" Uhr\n\n") +
                    QStringLiteral("\t\t\tRichtig\t\tFalsch\t\tErfragt\t\tGesamt\n");
    for (const ReportColumn& column : subjects)
        block += column.heading + QStringLiteral("\t\t") + ValueCells(column.values) + QLatin1Char('\n');
    block += QStringLiteral("------------------\t\t-------\t\t------\t\t------\t\t------\n");
    block += sums.heading + QStringLiteral("\t\t\t") + ValueCells(sums.values) + QLatin1Char('\n');
    return block;
}

QStringList ExamResultLines(bool passed, int32_t unanswered, bool anySubjectFailed,
                            const std::vector<WrongAnswerGroup>& wrongAnswers)
{
    QStringList lines;
    if (passed)
        lines << QStringLiteral("Sie hätten die Prüfung bestanden ! ") << QStringLiteral("Gratulation !");
    else
        lines << QStringLiteral("Sie hätten die Prüfung leider nicht bestanden ! ") << QString()
              << QStringLiteral("Viel Erfolg beim nächsten mal !");
    lines << QStringLiteral("----------------------------------------------------");
    if (unanswered != 0)
        lines << QString()
              << QStringLiteral("Nicht beantwortet: ") + QString::number(unanswered) + QStringLiteral(" Fragen");
    if (anySubjectFailed) {
        lines << QString() << QStringLiteral("Falsch beantwortete Fragen: ");
        for (const WrongAnswerGroup& group : wrongAnswers) {
            if (group.questions.empty())
                continue;
            lines << QString() << group.subjectName << QString();
            for (const WrongAnswer& wrong : group.questions) {
                lines << wrong.question;
                if (wrong.answerIndex < 0 || wrong.answerIndex > 4)
                    continue;
                const QString answer = wrong.answerIndex == 4 ? QStringLiteral("Keine Antwort")
                                                              : wrong.answers[static_cast<std::size_t>(wrong.answerIndex)];
                lines << QStringLiteral("  --> Die richtige Antwort ist \"") + answer + QLatin1Char('"') << QString();
            }
        }
        lines << QString() << QStringLiteral("--");
    }
    lines << QString() << QString()
          << QStringLiteral("Bewertungssystem (Pyrotechnik ist nicht Bestandteil der Prüfung):") << QString()
          << QStringLiteral("Bei 0 - 10 Fehlern gilt das Fach als bestanden .") << QString()
          << QStringLiteral("Bei 11 und mehr Fehlern gilt das Fach als nicht bestanden.") << QString()
          << QStringLiteral("Navigationsaufgabe & Navigation: Die Fehler werden zusammengezählt und so behandelt wie "
                            "ein Fach mit 40 Fragen.")
          << QString()
          << QStringLiteral("Verhalten in besonderen Fällen & Menschliches Leistungsvermögen: Die Fehler werden "
                            "zusammengezählt und so behandelt wie ein Fach mit 40 Fragen.")
          << QString()
          << QStringLiteral("Wenn 3 Fächer nicht bestanden werden, muss die Prüfung komplett wiederholt werden.")
          << QString();
    return lines;
}

} // namespace riredudod
