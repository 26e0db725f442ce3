/*
 * Tests the text the report builders produce before it goes into RTF. LearningReportBlock turns a
 * date, a time, one column per subject and a sum column into paragraphs with tab stops. The size
 * test appends such a block to a document made by BuildRtf and bounds how much it adds.
 * ExamResultLines builds the pass or fail message, the unanswered count and the wrong answers
 * grouped by subject, always followed by the fixed Rules list.
 */
#include "reporttext.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using namespace riredudod;

namespace {

TEST(LearningReportBlock, NamesTheFourRowsItWrites)
{
    // Each column holds a heading and four figures in the order of the header row: Richtig,
    // Falsch, Erfragt, Gesamt. For example, Flugfunk has 2 right, 1 wrong, 0 asked and 3 in total.
    const std::vector<ReportColumn> subjects = {
        {QStringLiteral("Flugfunk"), {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3")}},
        {QStringLiteral("Technik"), {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}}};
    const ReportColumn sums = {QStringLiteral("Summe"),
                               {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")}};
    const ReportBlock block = LearningReportBlock(QStringLiteral("07.03.2026"), QStringLiteral("09:05:03"), subjects, sums);
    // Joined with '\n', the block reads: an empty paragraph, the date line, an empty paragraph,
    // the header, one row per subject, the dash row, the sum row and a final empty paragraph. Each
    // figure is followed by two tabs. "Summe" gets one tab more than a subject name.
    EXPECT_EQ(block.paragraphs.join(QLatin1Char('\n')),
              QStringLiteral("\nDatum: 07.03.2026   Zeit: 09:05:03 Uhr\n\n"
                             "\t\t\tRichtig\t\tFalsch\t\tErfragt\t\tGesamt\n"
                             "Flugfunk\t\t2\t\t1\t\t0\t\t3\t\t\n"
                             "Technik\t\t0\t\t0\t\t1\t\t0\t\t\n"
                             "------------------\t\t-------\t\t------\t\t------\t\t------\n"
                             "Summe\t\t\t2\t\t1\t\t1\t\t3\t\t\n"));
}

// "Beenden" reads, scans and writes the whole learning report again, so every byte a block
// adds is paid for at every later unit. A unit with figures of one to four digits in all
// nine subjects.
TEST(LearningReportBlock, AddsLittleMoreThanItsTextToTheReport)
{
    // Nine subjects give the largest block one learning unit can write.
    const char* const headings[] = {"Flugfunk",     "Technik",   "Pyrotechnik", "Navigation", "NavAufgabe",
                                    "Meteorologie", "Luftrecht", "Verhalten",   "M.Leistung."};
    std::vector<ReportColumn> subjects;
    for (const char* heading : headings)
        subjects.push_back({QString::fromLatin1(heading),
                            {QStringLiteral("35"), QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("120")}});
    const ReportColumn sums = {QStringLiteral("Summe"),
                               {QStringLiteral("315"), QStringLiteral("108"), QStringLiteral("36"), QStringLiteral("1080")}};
    const ReportBlock block = LearningReportBlock(QStringLiteral("09.03.2026"), QStringLiteral("10:15:00"), subjects, sums);

    // A one-paragraph document stands for an existing report, so only the bytes the block adds are
    // measured.
    std::string report = BuildRtf({QStringLiteral("Notizen")});
    const std::size_t before = report.size();
    // The block's tab stops go in too, so the measured size includes the stop markup that
    // AppendToRtf writes.
    ASSERT_TRUE(AppendToRtf(report, block.paragraphs, block.tabStops));
    // 1,138 bytes: its text and the two sets of stops it needs, against 1,906 with every
    // paragraph's stops written out.
    EXPECT_LE(report.size() - before, 1150u);
}

// Every ExamResultLines result in these tests ends with this list, blank paragraphs included.
const QStringList Rules = {QString(),
                           QString(),
                           QStringLiteral("Bewertungssystem (Pyrotechnik ist nicht Bestandteil der Prüfung):"),
                           QString(),
                           QStringLiteral("Bei 0 - 10 Fehlern gilt das Fach als bestanden ."),
                           QString(),
                           QStringLiteral("Bei 11 und mehr Fehlern gilt das Fach als nicht bestanden."),
                           QString(),
                           QStringLiteral("Navigationsaufgabe & Navigation: Die Fehler werden zusammengezählt und so "
                                          "behandelt wie ein Fach mit 40 Fragen."),
                           QString(),
                           QStringLiteral("Verhalten in besonderen Fällen & Menschliches Leistungsvermögen: Die Fehler "
                                          "werden zusammengezählt und so behandelt wie ein Fach mit 40 Fragen."),
                           QString(),
                           QStringLiteral("Wenn 3 Fächer nicht bestanden werden, muss die Prüfung komplett wiederholt "
                                          "werden."),
                           QString()};
// The separator that follows the pass or fail message.
const QString Dashes = QStringLiteral("----------------------------------------------------");

TEST(ExamResultLines, PassWithoutUnansweredOrFailedSubjects)
{
    // With zero unanswered questions and no failed subjects, the lines are only the message,
    // "Gratulation !", the dashes and the rules.
    EXPECT_EQ(ExamResultLines(true, 0, false, {}),
              QStringList({QStringLiteral("Sie hätten die Prüfung bestanden ! "), QStringLiteral("Gratulation !"),
                           Dashes}) + Rules);
}

TEST(ExamResultLines, FailWithUnansweredAndWrongAnswers)
{
    // A WrongAnswer holds a question, the index of its right answer and the answers. Index 2 here
    // picks "Luftdruck auf MSL".
    WrongAnswer known{QStringLiteral("Was ist ein QNH?"), 2,
                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Luftdruck auf MSL"), QStringLiteral("d")}};
    // Index 4 with no answers gives "Keine Antwort" as the right answer.
    WrongAnswer none{QStringLiteral("Frage ohne Antwort"), 4, {}};
    // Index -1 produces no answer line at all, only the blank paragraph after the question.
    WrongAnswer unknown{QStringLiteral("Frage mit falschem Schlüssel"), -1, {}};
    // The Flugfunk group has no wrong answers, and its heading does not appear in the expected
    // lines.
    const std::vector<WrongAnswerGroup> groups = {{QStringLiteral("Flugfunk"), {}},
                                                  {QStringLiteral("Verhalten i. B. F."), {known, none, unknown}}};
    // The count 12 becomes "Nicht beantwortet: 12 Fragen". After the last group comes a blank
    // paragraph and "--", then the rules.
    EXPECT_EQ(ExamResultLines(false, 12, true, groups),
              QStringList({QStringLiteral("Sie hätten die Prüfung leider nicht bestanden ! "), QString(),
                           QStringLiteral("Viel Erfolg beim nächsten mal !"), Dashes, QString(),
                           QStringLiteral("Nicht beantwortet: 12 Fragen"), QString(),
                           QStringLiteral("Falsch beantwortete Fragen: "), QString(),
                           QStringLiteral("Verhalten i. B. F."), QString(), QStringLiteral("Was ist ein QNH?"),
                           QStringLiteral("  --> Die richtige Antwort ist \"Luftdruck auf MSL\""), QString(),
                           QStringLiteral("Frage ohne Antwort"),
                           QStringLiteral("  --> Die richtige Antwort ist \"Keine Antwort\""),
                           QString(), QStringLiteral("Frage mit falschem Schlüssel"), QString(), QStringLiteral("--")}) +
                  Rules);
}

TEST(ExamResultLines, FailedSubjectsWithEmptyRepeatListsKeepTheSectionHeading)
{
    // Even with 225 unanswered questions and no groups, the wrong-answer heading is still followed
    // by a blank paragraph and "--".
    const QStringList lines = ExamResultLines(false, 225, true, {});
    const qsizetype heading = lines.indexOf(QStringLiteral("Falsch beantwortete Fragen: "));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(lines.mid(heading + 1, 2), (QStringList{QString(), QStringLiteral("--")}));
}

} // namespace
