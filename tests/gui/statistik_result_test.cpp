// The statistics window's result view after a learning unit or an exam, and its showing and closing.
#include "statistik_fixture.h"

#include "constants.h"

#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTextEdit>
#include <QValueAxis>

#include <algorithm>

using namespace testsupport;
using Main = TRiredudod::Testing;

namespace {

// Fixture for the statistics window's result view: adds readers for one subject's stacked bar and
// for the state of the two result menus on top of StatistikFixture.
class StatistikResultTest : public StatistikFixture {
protected:
    // Reads one subject's bar as {wrong, right, axis maximum}. The tests pass -1 for the "Gesamt"
    // bar, whose maximum is the sum of all question counts. Each set must hold exactly one value,
    // or the EXPECTs here fail.
    std::vector<int> Bar(int32_t subject)
    {
        const TFPStatistik::Testing::SubjectBar bar = TFPStatistik::Testing::BarOf(*FPStatistik, subject);
        EXPECT_EQ(bar.wrong->count(), 1);
        EXPECT_EQ(bar.right->count(), 1);
        // The bar values are qreal. They become int so that whole vectors compare in one EXPECT.
        return {static_cast<int>(bar.wrong->at(0)), static_cast<int>(bar.right->at(0)),
                static_cast<int>(bar.axis->max())};
    }

    // MXAchse and MWerte must always agree. The result is their shared state, so a test that
    // checks one checks both.
    bool ResultMenusEnabled()
    {
        const bool x = Form().MXAchse->menuAction()->isEnabled();
        EXPECT_EQ(Form().MWerte->menuAction()->isEnabled(), x);
        return x;
    }
};

// Answer takes (subject, right, wrong, looked up). Grid rows read right, wrong, looked up,
// answered, question count, and grid column = subject + 1. For example, Answer(1, 2, 1, 1) gives
// column 2 = {2, 1, 1, 3, 40}.
TEST_F(StatistikResultTest, LearningUnitFillsTheGridsSumsAndBars)
{
    Engine().StartUnit(riredudod::ModeCatalogueOrder, 0);
    Answer(1, 2, 1, 1);   // Technik: one solution looked up
    Answer(3, 0, 4);      // Navigation
    Answer(8, 20, 0, 20); // all of M. Leistungsver., every solution looked up
    // The result is read from the engine's current unit, so all answers must be given before this
    // call.
    FPStatistik->ShowLearningUnitResult();

    EXPECT_FALSE(Form().ExamBox->isHidden());
    EXPECT_FALSE(Form().LearnResultBox->isHidden());
    EXPECT_EQ(Form().ExamBox->title(), QStringLiteral("Ergebnis der letzten Lern-Einheit"));
    // While a result is shown, the axis and value menus are off. Closing the window turns them on
    // again, as the history test checks.
    EXPECT_FALSE(ResultMenusEnabled());
    // The last subject answered stays selected in the engine after the window has read the
    // results.
    EXPECT_EQ(Engine().subject, 8);

    EXPECT_EQ(Column(Form().ErgebnisGrid, 1), (std::vector<int>{0, 0, 0, 0, 40}));
    EXPECT_EQ(Column(Form().ErgebnisGrid, 2), (std::vector<int>{2, 1, 1, 3, 40}));
    EXPECT_EQ(Column(Form().ErgebnisGrid, 4), (std::vector<int>{0, 4, 0, 4, 20}));
    EXPECT_EQ(Column(Form().ErgebnisGrid, 9), (std::vector<int>{20, 0, 20, 20, 20}));
    // The sums across subjects: right 2 + 20 = 22, wrong 1 + 4 = 5, looked up 1 + 20 = 21,
    // answered 3 + 4 + 20 = 27, questions 225.
    EXPECT_EQ(Column(Form().SumGrid, 0), (std::vector<int>{22, 5, 21, 27, 225}));
    // Answered is right plus wrong in every column. A looked-up solution adds nothing more:
    // subject 8 has 20 looked up and 20 answered.
    for (int column = 1; column <= 9; ++column) {
        const std::vector<int> rows = Column(Form().ErgebnisGrid, column);
        EXPECT_EQ(rows[3], rows[0] + rows[1]) << column;
    }

    // The axis maximum of a subject's bar is its question count, so an empty bar still keeps its
    // scale: subject 0 has no answers and a maximum of 40.
    EXPECT_EQ(Bar(0), (std::vector<int>{0, 0, 40}));
    EXPECT_EQ(Bar(1), (std::vector<int>{1, 2, 40}));
    EXPECT_EQ(Bar(3), (std::vector<int>{4, 0, 20}));
    EXPECT_EQ(Bar(8), (std::vector<int>{0, 20, 20}));
    // The "Gesamt" bar takes the sum grid's wrong (5), right (22) and question (225) rows.
    EXPECT_EQ(Bar(-1), (std::vector<int>{5, 22, 225}));
    // Stacked: the wrong part at the bottom, the right part on it.
    EXPECT_EQ(Form().CFunk->chart()->series().size(), 1);

    // Headings stay where the window wrote them.
    EXPECT_EQ(Cell(Form().ErgebnisGrid, 0, 9), QStringLiteral("M.Leistung."));
    // Cell takes (row, column). Row 5 is the question-count row, whose label sits in column 0.
    EXPECT_EQ(Cell(Form().ErgebnisGrid, 5, 0), QStringLiteral("Fragen"));
    EXPECT_EQ(Cell(Form().SumGrid, 0, 0), QStringLiteral("Summe"));
}

TEST_F(StatistikResultTest, UnitWithOnlyLookUpsShowsThemAndEmptyBars)
{
    // For every subject, one question is fetched and only its solution is looked up. Nothing is
    // answered.
    Engine().StartUnit(riredudod::ModeCatalogueOrder, 0);
    for (int32_t s = 0; s < riredudod::SubjectCount; ++s) {
        Engine().SelectSubject(s);
        Engine().GetQuestion(+1);
        Engine().GetSolutionCode(true);
    }
    FPStatistik->ShowLearningUnitResult();
    // Each subject column shows one look-up, no answers and its question count from ExamCounts
    // (column 1 is subject 0).
    for (int column = 1; column <= 9; ++column)
        EXPECT_EQ(Column(Form().ErgebnisGrid, column),
                  (std::vector<int>{0, 0, 1, 0, ExamCounts[static_cast<std::size_t>(column - 1)]}))
            << column;
    // Sum row 3 is the looked-up row: nine subjects with one look-up each give 9.
    EXPECT_EQ(Cell(Form().SumGrid, 3, 0), QStringLiteral("9"));
    // Look-ups are not answers, so the "Gesamt" bar (-1) and every subject bar have no height.
    for (int32_t s = -1; s < riredudod::SubjectCount; ++s)
        EXPECT_EQ(Bar(s)[0] + Bar(s)[1], 0) << s;
}

TEST_F(StatistikResultTest, ShowingHandsOverTheHistoryAndClosingReturnsToTheCurves)
{
    // The main window is moved first so that the statistics window can be checked to open exactly
    // at its position.
    FRiredudod->move(120, 80);
    Engine().StartUnit(riredudod::ModeCatalogueOrder, 0);
    Answer(0, 1, 0);
    // Ending the unit opens the statistics window itself, without a call to
    // ShowLearningUnitResult.
    EndUnit(false);

    EXPECT_TRUE(FPStatistik->isVisible());
    EXPECT_EQ(FPStatistik->pos(), FRiredudod->pos());
    // The main window stays disabled while the statistics window is open.
    EXPECT_FALSE(FRiredudod->isEnabled());
    EXPECT_EQ(FPStatistik->windowTitle(), QStringLiteral("Lernverlauf für Anna"));
    EXPECT_EQ(TFPStatistik::Testing::ProfileDate(*FPStatistik), "01.03.2026");
    // The history holds nine lists. The first, for subject 0 answered in this unit, has one entry.
    ASSERT_EQ(TFPStatistik::Testing::History(*FPStatistik).size(), 9u);
    EXPECT_EQ(TFPStatistik::Testing::History(*FPStatistik)[0].size(), 1u);
    EXPECT_EQ(TFPStatistik::Testing::QuestionCounts(*FPStatistik), ExamCounts);
    EXPECT_FALSE(Form().ExamBox->isHidden());

    // Title-bar close.
    Form().TTopics->setCurrentIndex(3);
    // Another tab is chosen before closing, so the reopening below shows that the window goes back
    // to "Gesamt". Closing hides the result box and turns the menus on again.
    FPStatistik->close();
    EXPECT_FALSE(FPStatistik->isVisible());
    EXPECT_TRUE(FRiredudod->isEnabled());
    EXPECT_TRUE(Form().ExamBox->isHidden());
    EXPECT_TRUE(ResultMenusEnabled());

    // The main window's menu shows the curves on tab "Gesamt", with the same numbers as before.
    FRiredudod->Lernkurve1Click();
    EXPECT_TRUE(FPStatistik->isVisible());
    EXPECT_TRUE(Form().ExamBox->isHidden());
    EXPECT_EQ(Form().TTopics->currentIndex(), 0);
    // Reopening from the menu shows the same subject 0 numbers as the result: one right, one
    // answered, 40 questions.
    EXPECT_EQ(Column(Form().ErgebnisGrid, 1), (std::vector<int>{1, 0, 0, 1, 40}));
    EXPECT_FALSE(FRiredudod->isEnabled());
}

TEST_F(StatistikResultTest, NothingHappensBeforeAProfileIsLoaded)
{
    // With the profile flag cleared, the menu command must leave both windows as they are.
    Main::ProfileLoaded(*FRiredudod) = false;
    FRiredudod->Lernkurve1Click();
    EXPECT_FALSE(FPStatistik->isVisible());
    EXPECT_TRUE(FRiredudod->isEnabled());
}

TEST_F(StatistikResultTest, TabsAndGridHeadingsNameTheSubjectsInTheirOwnShortForms)
{
    // Tabs and grid headings use different short forms for the same subject, for example
    // "Nav-Aufgabe" and "NavAufgabe". Column 0 of the grid holds the row labels, so its heading is
    // empty.
    const QStringList tabs = {QStringLiteral("Gesamt"),       QStringLiteral("Flugfunk"),
                              QStringLiteral("Technik"),      QStringLiteral("Pyrotechnik"),
                              QStringLiteral("Navigation"),   QStringLiteral("Nav-Aufgabe"),
                              QStringLiteral("Meteorologie"), QStringLiteral("Luftrecht"),
                              QStringLiteral("Verhalten i. b. F."), QStringLiteral("M. Leistungsver.")};
    const QStringList headings = {QString(),                   QStringLiteral("Flugfunk"),
                                  QStringLiteral("Technik"),   QStringLiteral("Pyrotechnik"),
                                  QStringLiteral("Navigation"), QStringLiteral("NavAufgabe"),
                                  QStringLiteral("Meteorologie"), QStringLiteral("Luftrecht"),
                                  QStringLiteral("Verhalten"), QStringLiteral("M.Leistung.")};
    ASSERT_EQ(Form().TTopics->count(), 10);
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(Form().TTopics->tabText(column), tabs[column]);
        EXPECT_EQ(Cell(Form().ErgebnisGrid, 0, column), headings[column]);
    }
}

TEST_F(StatistikResultTest, SubjectDisplayNames)
{
    // The display name differs from the tab text: "i. B. F." with a capital B, and the full
    // "Leistungsvermögen".
    EXPECT_EQ(TFPStatistik::Testing::SubjectDisplayName(7), QStringLiteral("Verhalten i. B. F."));
    EXPECT_EQ(TFPStatistik::Testing::SubjectDisplayName(8), QStringLiteral("M. Leistungsvermögen"));
    // An index outside 0 to 8 gives an empty name, at either end.
    EXPECT_EQ(TFPStatistik::Testing::SubjectDisplayName(-1), QString());
    EXPECT_EQ(TFPStatistik::Testing::SubjectDisplayName(9), QString());
}

// Adds exam-mode helpers: starting an exam, the plain text of the exam report, and a check of the
// engine's retry lists.
class StatistikExamTest : public StatistikResultTest {
protected:
    void StartExam() { Engine().StartUnit(riredudod::ModeExam, 0); }

    QString Text() const { return TFPStatistik::Testing::Form(*FPStatistik).ExamOutput->toPlainText(); }

    // True only when every retry list in the engine's analysis is empty.
    bool RepeatListsEmpty()
    {
        for (const auto& list : Engine().analyse->retry) {
            if (!list.empty())
                return false;
        }
        return true;
    }
};

TEST_F(StatistikExamTest, ExamStoppedBeforeAnyAnswerFailsEverySubject)
{
    StartExam();
    // The result is shown right after the exam starts, as if it were stopped with nothing
    // answered.
    FPStatistik->ShowExamResult();
    EXPECT_FALSE(Form().ExamBox->isHidden());
    EXPECT_TRUE(Form().LearnResultBox->isHidden());
    EXPECT_EQ(Form().ExamBox->title(), QStringLiteral("Prüfungsergebnis"));
    EXPECT_FALSE(ResultMenusEnabled());

    // An unanswered question counts as wrong but not as answered. Subject 2's column is all zero,
    // so its exam has no questions, while column 5 = {0, 3, 0, 0, 3}.
    EXPECT_EQ(Column(Form().ErgebnisGrid, 3), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Column(Form().ErgebnisGrid, 5), (std::vector<int>{0, 3, 0, 0, 3}));
    // The wrong row of the sums equals the exam's total, 223, which the report below names as
    // unanswered.
    EXPECT_EQ(Column(Form().SumGrid, 0), (std::vector<int>{0, 223, 0, 0, 223}));
    // Every subject mark and the overall mark turn red.
    for (QLabel* mark :
         {Form().IFunk, Form().ITech, Form().INav, Form().IMeteo, Form().IRecht, Form().IVerh, Form().IAll})
        EXPECT_EQ(MarkColour(mark), 0xFF0000u) << mark->objectName().toStdString();

    const QStringList lines = Text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("Sie hätten die Prüfung leider nicht bestanden ! "), QString(),
                                            QStringLiteral("Viel Erfolg beim nächsten mal !")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Nicht beantwortet: 223 Fragen")));
    // The wrong-answer section has no questions under it: a blank line and "--" follow.
    const qsizetype section = lines.indexOf(QStringLiteral("Falsch beantwortete Fragen: "));
    ASSERT_GE(section, 0);
    EXPECT_EQ(lines.mid(section + 1, 2), (QStringList{QString(), QStringLiteral("--")}));
}

TEST_F(StatistikExamTest, FailedSubjectListsEveryWrongAnswerWithItsRightAnswer)
{
    StartExam();
    // Flugfunk gets all 40 answers wrong. That one failed subject still lets the exam pass, as the
    // green IAll mark shows.
    Answer(0, 0, 40); // Flugfunk fails: every answer wrong
    Answer(1, 30, 10, 2);
    Answer(3, 14, 6); // the navigation pair: 6 + 0 errors passes
    Answer(4, 3, 0);
    Answer(5, 40, 0);
    Answer(6, 40, 0);
    Answer(7, 20, 0);
    Answer(8, 20, 0);
    FPStatistik->ShowExamResult();

    EXPECT_EQ(Column(Form().ErgebnisGrid, 1), (std::vector<int>{0, 40, 0, 40, 40}));
    EXPECT_EQ(Column(Form().ErgebnisGrid, 2), (std::vector<int>{30, 10, 2, 40, 40}));
    EXPECT_EQ(MarkColour(Form().IFunk), 0xFF0000u);
    for (QLabel* mark : {Form().ITech, Form().INav, Form().IMeteo, Form().IRecht, Form().IVerh, Form().IAll})
        EXPECT_EQ(MarkColour(mark), 0x00FF00u) << mark->objectName().toStdString();

    const QStringList lines = Text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.mid(0, 2),
              (QStringList{QStringLiteral("Sie hätten die Prüfung bestanden ! "), QStringLiteral("Gratulation !")}));
    // Every question in the exam got an answer, so no unanswered line appears.
    EXPECT_FALSE(Text().contains(QStringLiteral("Nicht beantwortet")));
    // Subjects in order, each with its questions; subjects without wrong answers are not named.
    const qsizetype funk = lines.indexOf(QStringLiteral("Flugfunk"));
    const qsizetype tech = lines.indexOf(QStringLiteral("Technik"));
    const qsizetype nav = lines.indexOf(QStringLiteral("Navigation"));
    // In the report, Flugfunk comes before Technik, which comes before Navigation. The Flugfunk
    // heading is not the report's first line.
    EXPECT_TRUE(funk > 0 && funk < tech && tech < nav) << Text().toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("Meteorologie")));
    // Every wrong answer but the one whose key names no answer.
    const auto answerLines = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("  --> Die richtige Antwort ist \""));
    });
    // 40 wrong Flugfunk answers less the one with the unknown key give 39, plus 10 for Technik and
    // 6 for Navigation.
    EXPECT_EQ(answerLines, 39 + 10 + 6);
    // Searching from the Flugfunk heading finds the question's line inside its own subject's
    // block.
    const qsizetype five = lines.indexOf(QStringLiteral("Frage 5"), funk);
    ASSERT_GT(five, funk);
    EXPECT_LT(five, tech);
    EXPECT_EQ(lines[five + 1], QStringLiteral("  --> Die richtige Antwort ist \"A Frage 5 a\""));
    const qsizetype none = lines.indexOf(QStringLiteral("Frage ohne Antwort"));
    ASSERT_GE(none, 0);
    EXPECT_EQ(lines[none + 1], QStringLiteral("  --> Die richtige Antwort ist \"Keine Antwort\""));
    const qsizetype unknown = lines.indexOf(QStringLiteral("Frage mit unbekanntem Schluessel"));
    ASSERT_GE(unknown, 0);
    EXPECT_FALSE(lines[unknown + 1].startsWith(QStringLiteral("  -->")));
    // With a failed subject, the retry lists are all empty after the result. The passed exam in
    // the next test fills them.
    EXPECT_TRUE(RepeatListsEmpty());
    EXPECT_EQ(Engine().subject, 8);
}

TEST_F(StatistikExamTest, PassedExamWithWrongAnswersListsNone)
{
    StartExam();
    // Each subject is answered up to its quota. Subject 3 has 3 of these answers wrong, which
    // still leaves every subject passed.
    for (int32_t s = 0; s < riredudod::SubjectCount; ++s)
        Answer(s, Engine().ExamQuota(s, ExamCounts[static_cast<std::size_t>(s)]) - (s == 3 ? 3 : 0), s == 3 ? 3 : 0);
    FPStatistik->ShowExamResult();
    EXPECT_FALSE(Text().contains(QStringLiteral("Falsch beantwortete Fragen")));
    EXPECT_FALSE(Text().contains(QStringLiteral("Nicht beantwortet")));
    // A passed exam's report goes straight from "Gratulation !" to a line of dashes, with no
    // wrong-answer section.
    EXPECT_TRUE(Text().startsWith(QStringLiteral("Sie hätten die Prüfung bestanden ! \nGratulation !\n-----")));
    EXPECT_FALSE(RepeatListsEmpty());
}

// The window shows the evaluation's verdict at its boundary: two failed subjects pass, three fail.
TEST_F(StatistikExamTest, ThirdFailedSubjectFailsTheExamInTheWindow)
{
    // The same exam is run twice. Subjects 0 and 1 fail with 11 wrong answers each, and only the
    // second run also fails subject 5.
    for (const bool third : {false, true}) {
        SCOPED_TRACE(third ? "three failed" : "two failed");
        StartExam();
        for (int32_t s = 0; s < riredudod::SubjectCount; ++s) {
            const int32_t quota = Engine().ExamQuota(s, ExamCounts[static_cast<std::size_t>(s)]);
            const bool fails = s == 0 || s == 1 || (third && s == 5);
            Answer(s, fails ? quota - 11 : quota, fails ? 11 : 0);
        }
        FPStatistik->ShowExamResult();

        EXPECT_EQ(MarkColour(Form().IAll), third ? 0xFF0000u : 0x00FF00u);
        // Subject 5 is the one shown by IMeteo, so that mark follows the third failure.
        EXPECT_EQ(MarkColour(Form().IMeteo), third ? 0xFF0000u : 0x00FF00u);
        EXPECT_EQ(Text().split(QLatin1Char('\n')).first(),
                  third ? QStringLiteral("Sie hätten die Prüfung leider nicht bestanden ! ")
                        : QStringLiteral("Sie hätten die Prüfung bestanden ! "));
        // The unit is reset so that the second run starts from an empty exam.
        Engine().ResetUnit();
    }
}

TEST_F(StatistikExamTest, MissingMarkPicturesLeaveTheMarksNeutral)
{
    // `work` is the fixture's working folder. Without this picture, the marks must not change
    // colour.
    QFile::remove(work + QStringLiteral("/gfx/0.bmp"));
    // The colour before any result is taken as the neutral one.
    const QRgb neutral = MarkColour(Form().IAll);
    StartExam();
    FPStatistik->ShowExamResult();
    EXPECT_EQ(MarkColour(Form().IAll), neutral);
    EXPECT_EQ(MarkColour(Form().IFunk), neutral);
    // The verdict text still comes without the picture.
    EXPECT_TRUE(Text().startsWith(QStringLiteral("Sie hätten die Prüfung leider nicht bestanden")));
}

} // namespace
