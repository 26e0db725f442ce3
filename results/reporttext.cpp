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

constexpr int Inch = 1440; // twips

// A tab moves to the next stop right of the text before it. The lines put two tabs before
// each value, but three before the header's first name and after "Summe", so the stops are
// chosen for what each line's tabs pass, in any font of about 11 points:
// - a subject heading or the line of dashes ends between 0.25 and 1.25 inches, so its two
//   tabs stop at 1.25 and at the first column, 1.5;
// - the header's three tabs from the margin stop at 0.25, 1.25 and 1.5;
// - "Summe" ends before 1 inch, where the sum line alone has one more stop;
// - a value or name ends within 0.75 inch of its column's start, where the first of the two
//   tabs to the next column, an inch further, stops.
TabStops ColumnStops(bool sumLine)
{
    TabStops stops = {Inch / 4};
    if (sumLine)
        stops.push_back(Inch);
    stops.push_back(Inch * 5 / 4);
    for (int column = 0; column < 4; ++column) {
        const int start = Inch * 3 / 2 + column * Inch;
        stops.push_back(start);
        stops.push_back(start + Inch * 3 / 4);
    }
    return stops;
}

} // namespace

ReportBlock LearningReportBlock(const QString& date, const QString& time, const std::vector<ReportColumn>& subjects,
                                const ReportColumn& sums)
{
    ReportBlock block;
    const auto add = [&block](const QString& paragraph, const TabStops& stops) {
        block.paragraphs << paragraph;
        block.tabStops.push_back(stops);
    };
    const TabStops columns = ColumnStops(false);
    add(QString(), {});
    add(QStringLiteral("Datum: ") + date + QStringLiteral("   Zeit: ") + time + QStringLiteral(" Uhr"), {});
    add(QString(), {});
    // The header names the four rows written under it.
    add(QStringLiteral("\t\t\tRichtig\t\tFalsch\t\tErfragt\t\tGesamt"), columns);
    for (const ReportColumn& column : subjects)
        add(column.heading + QStringLiteral("\t\t") + ValueCells(column.values), columns);
    add(QStringLiteral("------------------\t\t-------\t\t------\t\t------\t\t------"), columns);
    add(sums.heading + QStringLiteral("\t\t\t") + ValueCells(sums.values), ColumnStops(true));
    // Every line of the block ends with a line feed, the last one too.
    add(QString(), {});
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
