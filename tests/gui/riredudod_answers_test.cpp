// The answer area of the main window over the demo set: the shown question, ticks by mouse
// and keys, marking options, stored answers and the attachment rules.
#include "demo_fixture.h"

#include "constants.h"
#include "globalwindows.h"
#include "qengine.h"
#include "riredudodmain_testing.h"
#include "umeteo_testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>

using namespace testsupport;
using Main = TRiredudod::Testing;
using namespace riredudod;

// Lets gtest print a colour that fails a check as its name, such as "#000080", instead of raw
// bytes.
inline void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString();
}

namespace {

// The expected colours, as the checks below use them: Navy is a given answer that nothing judges,
// Cream is the background of a ticked field, Green is right and Red is wrong.
const QColor Navy(0, 0, 128);
const QColor Cream(255, 251, 240);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

// Text, Base and Window are the palette roles for an answer's text, its field background and the
// check box's own background.
QColor TextOf(const QWidget* w)
{
    return w->palette().color(QPalette::Text);
}
QColor FieldOf(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}
QColor BoxOf(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}
// An invalid colour stands for the button face.
QColor Expected(const QColor& colour)
{
    // The Face constant below is invalid, so expectations written with it resolve to the running
    // application's button colour.
    return colour.isValid() ? colour : QApplication::palette().color(QPalette::Button);
}

class AnswerAreaTest : public DemoWindowFixture {
protected:
    Ui::TRiredudod& Form() { return Main::Form(*FRiredudod); }

    // Column 1 of LernGrid holds the counter values. Row 3 is labelled "Gesamt" and shows 14 for
    // the Meteorologie demo unit.
    QString GridValue(int row) { return Form().LernGrid->item(row, 1)->text(); }

    // Indices 0 to 3 stand for A to D. Callers pass only that range, because the array lookup does
    // not check it.
    QCheckBox* Box(int i) { return std::array<QCheckBox*, 4>{Form().AwA, Form().AwB, Form().AwC, Form().AwD}[i]; }
    QTextEdit* Field(int i)
    {
        return std::array<QTextEdit*, 4>{Form().AwAField, Form().AwBField, Form().AwCField, Form().AwDField}[i];
    }

    // A user's click on a choice.
    static void Click(QAbstractButton* choice) { QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, 10)); }

    // The window is made active before the key is sent, so the F keys reach it as they would in
    // real use. Before a unit starts they must do nothing.
    void Key(Qt::Key key)
    {
        FRiredudod->activateWindow();
        QApplication::setActiveWindow(FRiredudod);
        QTest::keyClick(FRiredudod, key);
    }

    // Returns the ticks in the order A, B, C, D, then the no-answer choice.
    std::vector<bool> Ticks()
    {
        return {Form().AwA->isChecked(), Form().AwB->isChecked(), Form().AwC->isChecked(), Form().AwD->isChecked(),
                Form().AwNO->isChecked()};
    }
};

TEST_F(AnswerAreaTest, ShowsTheQuestionItsNumberAnswersAndCounters)
{
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    Ui::TRiredudod& f = Form();
    EXPECT_EQ(f.Frage->toPlainText(), QStringLiteral("Welche Front ist in der Bodenwetterkarte (s. Anlage M1) als "
                                                     "blaue Linie mit Dreiecken dargestellt?"));
    EXPECT_EQ(f.AwAField->toPlainText(), QStringLiteral("Eine Warmfront"));
    EXPECT_EQ(f.AwDField->toPlainText(), QStringLiteral("Eine stationäre Front"));
    EXPECT_EQ(f.FrageCount->text(), QStringLiteral("1"));
    EXPECT_EQ(GridValue(0), QStringLiteral("0"));
    EXPECT_EQ(GridValue(3), QStringLiteral("14"));
    EXPECT_EQ(f.LernGrid->item(3, 0)->text(), QStringLiteral("Gesamt"));
    // The no-answer choice is offered under D in every subject.
    EXPECT_FALSE(f.AwNO->isHidden());
    EXPECT_FALSE(f.AwNOField->isHidden());
    EXPECT_EQ(f.AwNOField->text(), QStringLiteral("Keine Antwort !"));
    EXPECT_EQ(TextOf(f.AwNOField), QColor(128, 128, 128));
    EXPECT_EQ(Ticks(), std::vector<bool>(5, false));
    EXPECT_TRUE(f.loesung->text().isEmpty());

    // B is the key of question 6.1, so this is a right answer. The step then moves to question 2,
    // counted in row 0 while row 1 stays 0.
    Click(f.AwB);
    Step();
    EXPECT_EQ(f.FrageCount->text(), QStringLiteral("2"));
    EXPECT_EQ(GridValue(0), QStringLiteral("1"));
    EXPECT_EQ(GridValue(1), QStringLiteral("0"));
}

TEST_F(AnswerAreaTest, TextsAreCutAfterTheirFirstBlankAndPyrotechnikHidesD)
{
    QDATA_STRUCT q;
    q.question = "OhneLeerzeichen";
    // Every text is cut through its first blank: " Beginnt mit Leerzeichen" loses only its leading
    // blank, "Ende " becomes empty, and "B Text" becomes "Text". The question "OhneLeerzeichen"
    // has no blank and stays whole.
    q.answers = {" Beginnt mit Leerzeichen", "Ende ", "B Text", "D Vierte Antwort"};
    q.key1 = "A";
    // Both subject files get the same one-question content before the start, so both units load
    // it. The only difference left is the D field under Pyrotechnik.
    WriteQuestionFile(std::filesystem::path(work.toStdString()) / "data" / "Pyrotechnik.dat", {q});
    WriteQuestionFile(std::filesystem::path(work.toStdString()) / "data" / "Flugfunk.dat", {q});
    StartWith(CatalogueUltralight);
    for (int32_t subject : {Flugfunk, Pyrotechnik}) {
        StartUnit(subject);
        EXPECT_EQ(Form().Frage->toPlainText(), QStringLiteral("OhneLeerzeichen"));
        EXPECT_EQ(Form().AwAField->toPlainText(), QStringLiteral("Beginnt mit Leerzeichen"));
        EXPECT_EQ(Form().AwBField->toPlainText(), QString());
        EXPECT_EQ(Form().AwCField->toPlainText(), QStringLiteral("Text"));
        EXPECT_EQ(Form().AwDField->toPlainText(),
                  subject == Pyrotechnik ? QString() : QStringLiteral("Vierte Antwort"));
    }
}

// Marking option x answer x mouse or key: the verdict and the colours of the given and the
// right choice. Question 6.1 of the demo has the key B.
struct MarkingCase {
    const char* name;
    // This is also the index into the three radio buttons clicked before the unit starts.
    int option; // 0 "Nichts Markieren", 1 "Markiere Antworten", 2 "Markiere alle Lösungen"
    int given;  // 0 A (wrong), 1 B (right)
    bool byKey;
    const char* verdict;
    // An invalid colour in a Box field means the button face, resolved through Expected.
    QColor givenText, givenBox, solutionText, solutionBox;
};

void PrintTo(const MarkingCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkingTest : public AnswerAreaTest, public ::testing::WithParamInterface<MarkingCase> {};

TEST_P(MarkingTest, TickPaintsAndJudges)
{
    const MarkingCase& c = GetParam();
    StartWith(CatalogueUltralight);
    // The option is set before the unit starts, so the first tick is already marked under it.
    Click(std::array<QRadioButton*, 3>{Form().NoMark, Form().MarkCurrAnswer, Form().MarkAllRightAnswers}[c.option]);
    StartUnit(Meteorologie);
    if (c.byKey)
        Key(c.given == 0 ? Qt::Key_F1 : Qt::Key_F2);
    else
        Click(Box(c.given));
    EXPECT_EQ(Form().loesung->text(), QString::fromUtf8(c.verdict));
    EXPECT_TRUE(Box(c.given)->isChecked());
    EXPECT_EQ(FieldOf(Field(c.given)), Cream);
    EXPECT_EQ(TextOf(Field(c.given)), c.givenText);
    EXPECT_EQ(BoxOf(Box(c.given)), Expected(c.givenBox));
    // Field(1) is B, the key, so this reads the solution's colours. When B is the given answer,
    // the given and solution checks read the same widget.
    EXPECT_EQ(TextOf(Field(1)), c.solutionText);
    EXPECT_EQ(BoxOf(Box(1)), Expected(c.solutionBox));
    // An untouched choice stays at rest.
    EXPECT_EQ(TextOf(Field(3)), QColor(Qt::black));
    EXPECT_EQ(FieldOf(Field(3)), QColor(Qt::white));
}

// Stands for the button face, which only the running application knows.
const QColor Face = QColor();

// Option 0 judges nothing and leaves the text navy, or black for an untouched key. Option 1 paints
// the given answer red or green and the solution green. Option 2 leaves a wrong given answer navy
// but still paints the solution green.
INSTANTIATE_TEST_SUITE_P(
    Options, MarkingTest,
    ::testing::Values(
        MarkingCase{"NothingWrong", 0, 0, false, "Beantwortet!", Navy, Face, Qt::black, Face},
        MarkingCase{"NothingRightKey", 0, 1, true, "Beantwortet!", Navy, Face, Navy, Face},
        MarkingCase{"GivenWrong", 1, 0, false, "Falsch Beantwortet!", Red, Red, Green, Green},
        MarkingCase{"GivenWrongKey", 1, 0, true, "Falsch Beantwortet!", Red, Red, Green, Green},
        MarkingCase{"GivenRight", 1, 1, false, "Richtig Beantwortet!", Green, Green, Green, Green},
        MarkingCase{"AllWrong", 2, 0, false, "Falsch Beantwortet!", Navy, Face, Green, Green},
        MarkingCase{"AllRightKey", 2, 1, true, "Richtig Beantwortet!", Green, Green, Green, Green}),
    [](const ::testing::TestParamInfo<MarkingCase>& info) { return std::string(info.param.name); });


// What the user sees of a box: the colour inside its tick square and behind its letter, read
// from the drawn widget.
struct DrawnBox {
    QColor square;
    QColor background;
};

// The style option is filled from the box so the style reports where it draws the tick square.
// Logical points are scaled by the pixmap's device pixel ratio before reading, so at ratio 2 the
// point (5, 5) reads pixel (10, 10).
DrawnBox Drawn(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QPixmap pixmap = box->grab();
    const QImage image = pixmap.toImage();
    const auto at = [&](QPoint p) { return image.pixelColor(p * pixmap.devicePixelRatio()); };
    // The square's top left inside its frame lies clear of the tick mark; the box's right edge
    // clear of its letter.
    return {at(square.topLeft() + QPoint(3, 3)), at(QPoint(box->width() - 2, box->height() / 2))};
}

bool Near(const QColor& drawn, const QColor& expected)
{
    // Each channel may differ by up to 40. For example, drawn (20, 150, 30) against Green (0, 128,
    // 0) differs by 20, 22 and 30, which counts as near.
    const int tolerance = 40; // the style shades the square a little
    return std::abs(drawn.red() - expected.red()) <= tolerance &&
           std::abs(drawn.green() - expected.green()) <= tolerance &&
           std::abs(drawn.blue() - expected.blue()) <= tolerance;
}

TEST_F(AnswerAreaTest, MarkFillsTheWholeBox)
{
    StartWith(CatalogueUltralight);
    Click(Form().MarkCurrAnswer);
    StartUnit(Meteorologie); // the key is B
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The unmarked square is kept so the final check can compare against it exactly once NoMark is
    // chosen.
    const QColor plainSquare = Drawn(Form().AwB).square;
    EXPECT_FALSE(Near(plainSquare, Green));
    EXPECT_TRUE(Near(Drawn(Form().AwB).background, face));

    Click(Form().AwB);
    for (const QColor drawn : {Drawn(Form().AwB).square, Drawn(Form().AwB).background})
        EXPECT_TRUE(Near(drawn, Green)) << drawn.name().toStdString();

    // A is wrong and turns red, while B stays green because it is the solution.
    Click(Form().AwA);
    for (const QColor drawn : {Drawn(Form().AwA).square, Drawn(Form().AwA).background})
        EXPECT_TRUE(Near(drawn, Red)) << drawn.name().toStdString();
    EXPECT_TRUE(Near(Drawn(Form().AwB).square, Green));

    // At rest the boxes look as before any mark.
    Click(Form().NoMark);
    for (QCheckBox* box : {Form().AwA, Form().AwB}) {
        EXPECT_EQ(Drawn(box).square, plainSquare) << box->objectName().toStdString();
        EXPECT_TRUE(Near(Drawn(box).background, face)) << box->objectName().toStdString();
    }
}

// Switching the option after a judged answer repaints the shown answer at once, and the verdict
// changes with it.
TEST_F(AnswerAreaTest, MarkingOptionChangedOnAShownAnswer)
{
    StartWith(CatalogueUltralight);
    Click(Form().MarkCurrAnswer);
    StartUnit(Meteorologie);
    Click(Form().AwA);
    ASSERT_EQ(Form().loesung->text(), QStringLiteral("Falsch Beantwortet!"));
    // "Nichts Markieren" takes green and red away and judges nothing.
    Click(Form().NoMark);
    // The given-answer flag is read back through the window after the switch, not only from the
    // radio button.
    EXPECT_FALSE(Main::MarkGivenAnswer(*FRiredudod));
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Beantwortet!"));
    EXPECT_EQ(TextOf(Form().AwAField), Navy);
    EXPECT_EQ(BoxOf(Form().AwA), Expected(Face));
    EXPECT_EQ(TextOf(Form().AwBField), QColor(Qt::black));
    EXPECT_EQ(BoxOf(Form().AwB), Expected(Face));
    // "Markiere alle Lösungen" shows the solution on the same answer.
    Main::Button1Click(*FRiredudod);
    EXPECT_TRUE(Main::MarkAllSolutions(*FRiredudod));
    EXPECT_EQ(TextOf(Form().AwBField), Green);
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Falsch Beantwortet!"));
}

// The unit control reads the chosen option from the two fields, whatever was chosen before.
TEST_F(AnswerAreaTest, MarkingOptionsAreMirroredInTheirFields)
{
    StartWith(CatalogueUltralight);
    // The list goes back to MarkAllRightAnswers after MarkCurrAnswer, so the flags must follow the
    // latest click and not an earlier one.
    const struct {
        QRadioButton* option;
        bool allSolutions;
        bool givenAnswer;
    } choices[] = {
        {Form().MarkAllRightAnswers, true, false},
        {Form().MarkCurrAnswer, false, true},
        {Form().MarkAllRightAnswers, true, false},
        {Form().NoMark, false, false},
    };
    for (const auto& c : choices) {
        Click(c.option);
        EXPECT_EQ(Main::MarkAllSolutions(*FRiredudod), c.allSolutions) << c.option->objectName().toStdString();
        EXPECT_EQ(Main::MarkGivenAnswer(*FRiredudod), c.givenAnswer) << c.option->objectName().toStdString();
    }
}

TEST_F(AnswerAreaTest, OneTickAtATimeInASubjectWithoutTwoKeyQuestions)
{
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    Click(Form().AwA);
    Click(Form().AwC);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false, false}));
    // Answer codes count A to D as 1 to 4 and the no-answer choice as 5, so C alone gives 3.
    EXPECT_EQ(Main::GetSelectedAnswerCode(*FRiredudod), 3);
    // The unticked A's field returns from cream to white.
    EXPECT_EQ(FieldOf(Form().AwAField), QColor(Qt::white));
    // F5 ticks the no-answer choice, which drops C and turns its grey label navy. F4 ticks D and
    // the label turns grey again.
    Key(Qt::Key_F5);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(TextOf(Form().AwNOField), Navy);
    Key(Qt::Key_F4);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(TextOf(Form().AwNOField), QColor(128, 128, 128));
}

TEST_F(AnswerAreaTest, KeysActOnlyDuringAUnitAndUntickingBringsTheStoredAnswerBack)
{
    StartWith(CatalogueUltralight);
    Key(Qt::Key_F1);
    EXPECT_FALSE(Form().AwA->isChecked());

    StartUnit(Meteorologie);
    Key(Qt::Key_F1);
    EXPECT_TRUE(Form().AwA->isChecked());
    Key(Qt::Key_F1);
    EXPECT_FALSE(Form().AwA->isChecked());
    // Unticking the only tick on a fresh question leaves code 0, which means no answer.
    EXPECT_EQ(Main::GetSelectedAnswerCode(*FRiredudod), 0);

    // Once answered, the answer can be changed but not withdrawn.
    Key(Qt::Key_F3);
    Step();
    Step(-1);
    ASSERT_TRUE(Form().AwC->isChecked());
    Key(Qt::Key_F3);
    EXPECT_TRUE(Form().AwC->isChecked());
    EXPECT_EQ(TextOf(Form().AwCField), Navy);
}

TEST_F(AnswerAreaTest, MovingOnWithNothingTickedRecordsNothing)
{
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    Step();
    // Leaving a question with no tick stores code 0 and adds nothing to the subject's wrong count.
    EXPECT_EQ(Engine().order[Meteorologie][0].answerCode, 0);
    EXPECT_EQ(Engine().GetSubjectTotals().wrong, 0);
}

TEST_F(AnswerAreaTest, TwoKeyQuestionAnsweredRightAndWrong)
{
    StartWith(CatalogueParamotor);
    Click(Form().MarkCurrAnswer);
    StartUnit(Luftrecht);
    // ShowQuestion jumps straight to entry 11, and the counter shows entry plus one, 12.
    Main::ShowQuestion(*FRiredudod, Engine().GetQuestion(11));
    ASSERT_EQ(Form().FrageCount->text(), QStringLiteral("12"));
    // This question has the two keys A and C. A alone is judged wrong until C completes the pair.
    Click(Form().AwA);
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Falsch Beantwortet!"));
    Click(Form().AwC);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Richtig Beantwortet!"));
    EXPECT_EQ(TextOf(Form().AwAField), Green);
    EXPECT_EQ(TextOf(Form().AwCField), Green);
    Step();
    // Codes of several ticks join the letters' digits in order, so A and C give 13.
    EXPECT_EQ(Engine().order[Luftrecht][11].answerCode, 13);
    EXPECT_TRUE(Engine().order[Luftrecht][11].correct);

    // The stored pair comes back whole, and a third tick makes the answer wrong.
    Step(-1);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, false, false}));
    Click(Form().AwD);
    // The third tick D appends its digit, 13 becoming 134, and the reply no longer matches the
    // keys.
    EXPECT_EQ(Main::GetSelectedAnswerCode(*FRiredudod), 134);
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Falsch Beantwortet!"));
    Step();
    EXPECT_EQ(Engine().order[Luftrecht][11].answerCode, 134);
    EXPECT_FALSE(Engine().order[Luftrecht][11].correct);
}

TEST_F(AnswerAreaTest, NoAnswerChoiceAnswersADashQuestion)
{
    StartWith(CatalogueUltralight);
    Click(Form().MarkCurrAnswer);
    StartUnit(Luftrecht);
    // The right reply to entry 12 is the no-answer choice, so B is wrong and code 5 is right.
    Main::ShowQuestion(*FRiredudod, Engine().GetQuestion(12));
    ASSERT_EQ(Form().FrageCount->text(), QStringLiteral("13"));
    Click(Form().AwB);
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Falsch Beantwortet!"));
    Click(Form().AwNO);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Richtig Beantwortet!"));
    EXPECT_EQ(TextOf(Form().AwNOField), Green);
    Step();
    EXPECT_EQ(Engine().order[Luftrecht][12].answerCode, 5);
    EXPECT_TRUE(Engine().order[Luftrecht][12].correct);

    // Back on the question, the stored choice comes back ticked like a stored box.
    Step(-1);
    ASSERT_EQ(Form().FrageCount->text(), QStringLiteral("13"));
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Richtig Beantwortet!"));
}

TEST_F(AnswerAreaTest, StoredAnswerComesBackTickedAndIsCommittedAgain)
{
    StartWith(CatalogueUltralight);
    Click(Form().MarkCurrAnswer);
    StartUnit(Meteorologie);
    Click(Form().AwA);
    Step();
    Click(Form().AwC);
    Step();
    // The step back lands on question 6.1 with its stored A, which is judged and painted as if
    // just ticked. B shows green as the key.
    Step(-2);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Falsch Beantwortet!"));
    EXPECT_EQ(TextOf(Form().AwAField), Red);
    EXPECT_EQ(TextOf(Form().AwBField), Green);
    // lastPos for the subject goes from 1 to 0 on leaving, and the first entry keeps code 1, which
    // is A.
    ASSERT_EQ(Engine().analyse->lastPos[Meteorologie], 1);
    // Leaving it without a new tick commits the re-ticked answer again.
    Step();
    EXPECT_EQ(Engine().analyse->lastPos[Meteorologie], 0);
    EXPECT_EQ(Engine().order[Meteorologie][0].answerCode, 1);
}

TEST_F(AnswerAreaTest, CommitLeavesTheRepeatButtonAloneInAnExam)
{
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    // In the learn unit the question is on the repeat list, and committing keeps BRetry enabled.
    Engine().AddCurrentToRepeat();
    Click(Form().AwA);
    Main::CommitAnswer(*FRiredudod);
    EXPECT_TRUE(Form().BRetry->isEnabled());

    Main::ResetLearnView(*FRiredudod);
    Main::RepeatMode(*FRiredudod) = true;
    // In an exam with RepeatMode set, committing still stores code 1 but disables BRetry.
    // RepeatMode itself stays true.
    StartUnit(Meteorologie, ModeExam);
    Click(Form().AwA);
    Main::CommitAnswer(*FRiredudod);
    EXPECT_EQ(Engine().GetCurrentEntry().answerCode, 1);
    EXPECT_FALSE(Form().BRetry->isEnabled());
    EXPECT_TRUE(Main::RepeatMode(*FRiredudod));
}

TEST_F(AnswerAreaTest, AnExamJudgesNothingOnScreen)
{
    StartWith(CatalogueUltralight);
    Click(Form().MarkCurrAnswer);
    StartUnit(Meteorologie, ModeExam);
    const QDATA_STRUCT shown = Engine().GetQuestion(0);
    // Whichever of A and B is not the key gets clicked: with key "A", wrong is 1, so B is clicked.
    const int wrong = shown.key1 == "A" ? 1 : 0;
    Click(Box(wrong));
    EXPECT_EQ(Form().loesung->text(), QStringLiteral("Beantwortet!"));
    EXPECT_EQ(TextOf(Field(wrong)), Navy);
    EXPECT_EQ(BoxOf(Box(wrong)), Expected(Face));
}

TEST_F(AnswerAreaTest, OnlyTheUsersOwnTickArmsTheNextQuestionTimer)
{
    StartWith(CatalogueUltralight);
    Form().NextQAtomaticON->setChecked(true);
    StartUnit(Meteorologie);
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
    Click(Form().AwB);
    EXPECT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
    // The automatic step waits 1500 ms after the tick that arms it.
    EXPECT_EQ(Main::NextQTimer(*FRiredudod).interval(), 1500);

    // Stepping onto an answered question ticks its answer again without arming the timer.
    Step();
    Step(-1);
    ASSERT_TRUE(Form().AwB->isChecked());
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
    // Nor does the re-tick after unticking the answer.
    Click(Form().AwB);
    ASSERT_TRUE(Form().AwB->isChecked());
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
    // F1 is a fresh tick by the user, so it arms the timer.
    Key(Qt::Key_F1);
    EXPECT_TRUE(Main::NextQTimer(*FRiredudod).isActive());

    Main::NextQTimer(*FRiredudod).stop();
    // With RepeatMode set, even a user's tick leaves the timer idle.
    Main::RepeatMode(*FRiredudod) = true;
    Click(Form().AwC);
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
}

// Where a question may have two right answers, one tick may be the first half of the reply:
// the automatic next question waits for a second tick or "Keine Antwort !", and F8 or
// "Weiter" moves on after a single tick.
TEST_F(AnswerAreaTest, AutomaticNextWaitsForAWholeReplyWhereSeveralTicksAreAllowed)
{
    StartWith(CatalogueParamotor);
    Form().NextQAtomaticON->setChecked(true);
    StartUnit(Luftrecht);
    // The wait after the first tick: an armed timer would step now.
    const auto wait = [] {
        // If the timer is armed, its handler is fired at once, so a wrongly armed timer shows up
        // as a changed question counter.
        if (Main::NextQTimer(*FRiredudod).isActive())
            Main::nextQTimerEvent(*FRiredudod);
    };
    Click(Form().AwA);
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
    wait();
    EXPECT_EQ(Form().FrageCount->text(), QStringLiteral("1"));
    Click(Form().AwC);
    ASSERT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
    EXPECT_EQ(Main::NextQTimer(*FRiredudod).interval(), 1500);
    // The timer event is called directly instead of waiting 1500 ms, and the step commits A and C
    // as 13.
    Main::nextQTimerEvent(*FRiredudod);
    EXPECT_EQ(Form().FrageCount->text(), QStringLiteral("2"));
    EXPECT_EQ(Engine().order[Luftrecht][0].answerCode, 13);
    EXPECT_EQ(Main::AnswerCodeToText(Engine().order[Luftrecht][0].answerCode), QStringLiteral("A & C"));

    // The no-answer choice is a whole reply.
    Click(Form().AwB);
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
    Click(Form().AwNO);
    EXPECT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
    Main::nextQTimerEvent(*FRiredudod);
    EXPECT_EQ(Engine().order[Luftrecht][1].answerCode, 5);

    // Taking back the second tick leaves half a reply, which the pending step does not cut.
    Key(Qt::Key_F2);
    Key(Qt::Key_F4);
    ASSERT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
    // The second F4 unticks D and leaves B alone. The pending step still fires and moves to
    // question 3, then the timer is idle.
    Key(Qt::Key_F4);
    Main::nextQTimerEvent(*FRiredudod);
    EXPECT_EQ(Form().FrageCount->text(), QStringLiteral("3"));
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());

    // F8 moves on with the single tick.
    Key(Qt::Key_F8);
    EXPECT_EQ(Form().FrageCount->text(), QStringLiteral("4"));
    // Code 2 is B alone, committed by F8 without waiting for a second tick.
    EXPECT_EQ(Engine().order[Luftrecht][2].answerCode, 2);

    // A subject without two-key questions moves on after one tick.
    Main::Subject(*FRiredudod) = Flugfunk;
    Engine().SelectSubject(Flugfunk);
    Main::ShowQuestion(*FRiredudod, Engine().GetQuestion(1));
    Click(Form().AwA);
    EXPECT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
}

TEST_F(AnswerAreaTest, ResetEmptiesTheArea)
{
    StartWith(CatalogueUltralight);
    Click(Form().MarkCurrAnswer);
    StartUnit(Meteorologie);
    Click(Form().AwA);
    // A changed exam length shows that the reset restores 30 minutes.
    Main::ExamMinutes(*FRiredudod) = 2;
    Main::ResetLearnView(*FRiredudod);
    EXPECT_EQ(Ticks(), std::vector<bool>(5, false));
    EXPECT_TRUE(Form().Frage->toPlainText().isEmpty());
    EXPECT_TRUE(Form().loesung->text().isEmpty());
    EXPECT_EQ(GridValue(3), QStringLiteral("0"));
    EXPECT_EQ(BoxOf(Form().AwA), Expected(Face));
    EXPECT_EQ(TextOf(Form().AwBField), QColor(Qt::black));
    EXPECT_EQ(Main::ExamMinutes(*FRiredudod), 30);
    EXPECT_EQ(Form().BRetry->text(), QStringLiteral("Wiederhol - Modus !"));
}

TEST_F(AnswerAreaTest, CounterGridCellsCannotBeSelected)
{
    StartWith(CatalogueUltralight);
    bool canSelect = true;
    // The grid's select handler sets canSelect to false for a counter cell.
    Main::LernGridSelectCell(*FRiredudod, Form().LernGrid, 1, 2, canSelect);
    EXPECT_FALSE(canSelect);
    Form().LernGrid->setCurrentCell(2, 1);
    // Selection is refused, so no row becomes current and currentRow stays -1.
    EXPECT_EQ(Form().LernGrid->currentRow(), -1);
}

// Attachments.

QSize PictureSize(const QString& work, const char* name)
{
    // Reads the size of the picture file in the work folder's gfx directory, so expectations
    // follow the demo files actually present.
    return QImage(work + QStringLiteral("/gfx/") + QString::fromLatin1(name) + QStringLiteral(".jpg")).size();
}

TEST_F(AnswerAreaTest, MeteorologiePictureShownHiddenAndLeftAsItWas)
{
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    ASSERT_TRUE(FMeteo->isVisible());
    const QSize m1 = PictureSize(work, "M1");
    ASSERT_TRUE(m1.isValid());
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).Image->pixmap().size(), m1);
    // The picture window is as wide as the picture and 30 pixels taller, both for its panel and
    // for its frame.
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).IPanel->size(), QSize(m1.width(), m1.height() + 30));
    EXPECT_EQ(FMeteo->frameGeometry().size(), QSize(m1.width(), m1.height() + 30));

    Step(2); // 6.3 shows M2
    EXPECT_TRUE(FMeteo->isVisible());
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).Image->pixmap().size(), PictureSize(work, "M2"));
    Step(3); // 6.6 has no attachment
    EXPECT_FALSE(FMeteo->isVisible());

    // Going back to 6.1 shows M1 again. A question from another subject then leaves the window and
    // its picture as they were, with no message raised.
    Step(-5);
    ASSERT_TRUE(FMeteo->isVisible());
    Main::Subject(*FRiredudod) = Luftrecht;
    Engine().SelectSubject(Luftrecht);
    Main::ShowQuestion(*FRiredudod, Engine().GetQuestion(1));
    EXPECT_TRUE(FMeteo->isVisible());
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).Image->pixmap().size(), m1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AnswerAreaTest, ClickOnThePictureHidesTheWindowUntilTheNextAttachment)
{
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    ASSERT_TRUE(FMeteo->isVisible());
    // A click on the picture hides the window until the next question that carries an attachment
    // shows it again.
    QTest::mouseClick(TFMeteo::Testing::Form(*FMeteo).Image, Qt::LeftButton);
    EXPECT_FALSE(FMeteo->isVisible());
    Step();
    EXPECT_TRUE(FMeteo->isVisible());
}

struct CatalogueAttachmentCase {
    const char* name;
    const char* catalogue;
    int32_t subject;
    const char* picture;
};

class CatalogueAttachmentTest : public AnswerAreaTest,
                                public ::testing::WithParamInterface<CatalogueAttachmentCase> {};

TEST_P(CatalogueAttachmentTest, FirstQuestionShowsItsPicture)
{
    const CatalogueAttachmentCase& c = GetParam();
    StartWith(c.catalogue);
    StartUnit(c.subject);
    ASSERT_TRUE(FMeteo->isVisible());
    const QSize size = PictureSize(work, c.picture);
    ASSERT_TRUE(size.isValid());
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).Image->pixmap().size(), size);
    EXPECT_EQ(FMeteo->frameGeometry().size(), QSize(size.width(), size.height() + 30));
    EXPECT_TRUE(platform.messages.empty());
}

// Each case starts its catalogue and subject, and the first question's picture decides the
// window's size.
INSTANTIATE_TEST_SUITE_P(Demo, CatalogueAttachmentTest,
                         ::testing::Values(CatalogueAttachmentCase{"Helicopter", "ulhu", Technik, "ULHU_A1"},
                                           CatalogueAttachmentCase{"ParamotorSketch", "mosh", Technik, "MOSH_A1"},
                                           CatalogueAttachmentCase{"ParamotorVibF", "mosh", Verhalten, "MOSH_V2"}),
                         [](const ::testing::TestParamInfo<CatalogueAttachmentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AnswerAreaTest, ParamotorNavigationTaskOffersTheAttachmentButton)
{
    StartWith(CatalogueParamotor);
    StartUnit(NavAufgabe);
    EXPECT_FALSE(Form().BMotoNavAnlagen->isHidden());
    // The button shows only where the task names an attachment: it is shown on 5.1, hidden on 5.8
    // and shown again on 5.12.
    Step(7); // 5.8 names no attachment
    EXPECT_TRUE(Form().BMotoNavAnlagen->isHidden());
    Step(4); // 5.12 "in der Anlage"
    EXPECT_FALSE(Form().BMotoNavAnlagen->isHidden());
}

TEST_F(AnswerAreaTest, NavigationTaskButtonStaysHiddenInOtherCatalogues)
{
    StartWith(CatalogueUltralight);
    StartUnit(NavAufgabe);
    // The same unit in the Ultralight catalogue never shows the button.
    EXPECT_TRUE(Form().BMotoNavAnlagen->isHidden());
}

TEST_F(AnswerAreaTest, MissingPictureIsReportedAndTheQuestionStillShows)
{
    // Removing M1 makes the first question's picture missing. That gives one error message naming
    // the full path, while the question text and counter still show.
    QFile::remove(work + QStringLiteral("/gfx/M1.jpg"));
    StartWith(CatalogueUltralight);
    StartUnit(Meteorologie);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(work + QStringLiteral("/gfx/M1.jpg")));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(FMeteo->isVisible());
    EXPECT_EQ(Form().FrageCount->text(), QStringLiteral("1"));
    EXPECT_FALSE(Form().Frage->toPlainText().isEmpty());
    // The next picture that exists is shown again.
    Step(2);
    EXPECT_TRUE(FMeteo->isVisible());
}

} // namespace
