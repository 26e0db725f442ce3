// A learning unit and an exam on the main window, from the start button to the stop, over
// the demo catalogue.
#include "demo_fixture.h"

#include "historyfile.h"
#include "profile_testing.h"
#include "progressfile.h"
#include "qengine.h"
#include "riredudodmain_testing.h"
#include "statistik_testing.h"
#include "textconversion.h"
#include "unav.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
#include <grp.h>
#include <map>
#include <ostream>
#include <sys/stat.h>

using namespace testsupport;
using Main = TRiredudod::Testing;
using riredudod::MessageAnswer;

namespace {

// Compared as a std::string with history dates and passed to ProfileBytes, so it has to match the
// date the running window stamps into the files it writes.
const QString Today = QStringLiteral("07.03.2026"); // the scripted clock's date

// Shared base of every case below: it starts the main window on a demo catalogue, reaches the form
// widgets through the testing accessors, and reads back from disk the profile, continuation and
// report files that a unit writes.
class UnitControlTest : public DemoWindowFixture {
protected:
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // With the hint off, the first F8 raises no keyboard hint box, so platform.messages holds
        // only the boxes a case provokes; KeyboardHintOnTheFirstPressOnly writes an empty value
        // before Start to get the hint back.
        WriteSetting(riredudod::ValueHint, riredudod::HintOff);
    }

    void Start(const std::string& catalogue = riredudod::CatalogueUltralight)
    {
        StartWith(catalogue);
        // Boxes raised while the window starts are dropped here, so every later count of
        // platform.messages covers only what the case itself caused.
        platform.messages.clear();
    }

    Ui::TRiredudod& Form() { return Main::Form(*FRiredudod); }
    // The continuation file sits beside the profile file under the same name with a trailing 'c'.
    QString ProfileFile() { return ProfileFilePath(QStringLiteral("Max__ul")); }
    QString ContinuationFile() { return ProfileFile() + QLatin1Char('c'); }

    // Precondition: code is 1 to 4, with 1 giving AwA and 4 giving AwD; the array is indexed by
    // code - 1.
    QCheckBox* Box(int32_t code)
    {
        QCheckBox* boxes[] = {Form().AwA, Form().AwB, Form().AwC, Form().AwD};
        return boxes[code - 1];
    }

    // The solution of the question shown; the demo catalogue's "dtul" subjects have single keys.
    int32_t Solution()
    {
        // EXPECT rather than ASSERT, so a code outside 1 to 4 is reported with its value and the
        // case goes on.
        const int32_t code = Engine().GetSolutionCode(false);
        EXPECT_TRUE(code >= 1 && code <= 4) << "solution " << code;
        return code;
    }
    // Any code that is not the solution: a solution of 1 gives 2, and a solution of 2, 3 or 4
    // gives 1.
    int32_t WrongAnswer() { return Solution() == 1 ? 2 : 1; }

    // Ticks one box with the mouse; the answer stays pending until the unit moves on.
    void Answer(int32_t code) { Box(code)->click(); }

    void Key(Qt::Key key)
    {
        // The window is made active both through the widget and through QApplication before the
        // key is sent, so the F-key goes to the main window and not to a window opened earlier.
        FRiredudod->activateWindow();
        QApplication::setActiveWindow(FRiredudod);
        QTest::keyClick(FRiredudod, key);
    }
    // F8 steps forward and F7 back, the keys the keyboard hint lists.
    void Next() { Key(Qt::Key_F8); }
    void Back() { Key(Qt::Key_F7); }

    // The question number in FrageCount, which reads "0" while no unit runs.
    QString Shown() { return Form().FrageCount->text(); }
    // The control's own state; the stop disables the whole window under the statistics window.
    static bool OwnEnabled(const QWidget* w) { return w->isEnabledTo(w->parentWidget()); }
    // Column 1 of a LernGrid row as text; SolutionIsCountedOncePerShowing reads row 2 as the count
    // of solution look-ups.
    QString Counter(int row) { return Form().LernGrid->item(row, 1)->text(); }

    SAVEANALYSE_STRUCT History()
    {
        SAVEANALYSE_STRUCT save;
        // Sized to SubjectCount before parsing, so every subject index can be read even when the
        // file holds no entry for it.
        save.history.resize(riredudod::SubjectCount);
        riredudod::ParseHistoryFile(ReadBytes(ProfileFile()), save);
        return save;
    }

    // The continuation file as written; false when it is missing or does not fit.
    bool Continuation(riredudod::ProgressLists& lists)
    {
        // The parser is given the question count of each loaded subject, which it uses to judge
        // whether the file fits the catalogue.
        std::vector<int32_t> counts;
        for (const auto& subject : Engine().data->subjects)
            counts.push_back(static_cast<int32_t>(subject.size()));
        // The existence check comes first, so a missing file yields false without reading or
        // parsing anything.
        return QFileInfo::exists(ContinuationFile()) &&
               riredudod::ParseProgressFile(ReadBytes(ContinuationFile()), counts, lists);
    }

    std::vector<QAction*> ModeItems()
    {
        // The four mode entries that a running unit disables and that the stop enables again.
        return {Form().Prfung1, Form().Reihenfolge1, Form().Zufall1, Form().LearnContinue};
    }

    // A learning unit or an exam with one right answer, "Stop !" and "Beenden" on its result.
    void UnitToTheEnd(bool exam)
    {
        // Prfung1 is triggered before GO, so the unit starts as an exam rather than a learning
        // unit.
        if (exam)
            Form().Prfung1->trigger();
        Form().GO->click();
        Answer(Solution());
        // This second GO click is the stop; it commits the pending answer and opens the statistics
        // window.
        Form().GO->click();
        ASSERT_TRUE(FPStatistik->isVisible());
        // BClose closes the statistics window, and the assertion after it checks that it has gone.
        TFPStatistik::Testing::Form(*FPStatistik).BClose->click();
        ASSERT_FALSE(FPStatistik->isVisible());
    }

    // "Neues Profil" with the name of the profile in use, which makes its file afresh.
    void MakeProfileAfresh()
    {
        Main::NeuesProfil1Click(*FRiredudod);
        ASSERT_TRUE(FProfile->isVisible());
        // The queued Yes answers the box that reports that the profile already exists, which lets
        // the save go ahead and overwrite the file.
        platform.answers = {MessageAnswer::Yes};
        TFProfile::Testing::Form(*FProfile).EName->setText(QStringLiteral("Max"));
        TFProfile::Testing::Form(*FProfile).BSave->click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Das Profil Max existiert bereits.")));
        // The file now equals a freshly made profile dated today, so the history the earlier units
        // appended is gone.
        EXPECT_EQ(ReadBytes(ProfileFile()), ProfileBytes("Max", Today.toStdString()));
    }

    static struct stat Status(const QString& path)
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st;
    }
    // The permission bits as chmod writes them, "600".
    static QString Mode(const QString& path) { return QString::number(Status(path).st_mode & 07777, 8); }
    // A changed inode shows that a file was replaced by a new one, while an unchanged inode shows
    // it was written in place.
    static ino_t Inode(const QString& path) { return Status(path).st_ino; }
    QString LearningReport() { return ProfileFolder() + QStringLiteral("Max-Lernverlauf.rtf"); }
    QString ExamReport() { return ProfileFolder() + QStringLiteral("Max-Prüfung.rtf"); }
    // Both reports and the profile files live in this per-profile folder under the data folder.
    QString ProfileFolder() { return dataFolder + QStringLiteral("/profile/Max__ul/"); }
};

// A learning unit in catalogue and in random order: answers with the mouse and with the
// keys, steps with F7 and F8, and the stop with everything it hands on.
class LearningUnitTest : public UnitControlTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LearningUnitTest, FromStartToStop)
{
    // 0 runs the unit in catalogue order; 1 triggers Zufall1 for random order, which the stop
    // later saves as "rnd".
    const int32_t order = GetParam();
    Start();
    if (order == 1)
        Form().Zufall1->trigger();
    Form().GO->click();

    EXPECT_TRUE(FRiredudod->UnitRunning());
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Stop !"));
    EXPECT_TRUE(Form().ABox->isEnabled());
    EXPECT_TRUE(Form().QBox->isEnabled());
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    for (QAction* item : ModeItems())
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // A copy of the unit's question order, taken now because loading the continuation file later
    // replaces the engine's order.
    const std::vector<USER_STRUCT> unitOrder = Engine().order[0];

    const int32_t right = Solution();
    Answer(right);
    // F8 commits the pending right answer to question 1 and shows question 2.
    Next();
    EXPECT_EQ(Shown(), QStringLiteral("2"));
    const int32_t wrong = WrongAnswer();
    // When wrong is 1, one F1 ticks A; when wrong is 2, A is pressed a second time before F2, and
    // the assertion then requires box B to be ticked.
    Key(Qt::Key_F1);
    if (wrong != 1) {
        Key(Qt::Key_F1);
        Key(Qt::Key_F2);
    }
    ASSERT_TRUE(Box(wrong)->isChecked());
    Next();
    // F8 commits the wrong answer; F7 goes back to question 2 so the case can see whether that
    // answer is restored.
    Back();
    EXPECT_EQ(Shown(), QStringLiteral("2"));
    EXPECT_TRUE(Box(wrong)->isChecked()) << "the stored answer comes back";
    Next();
    EXPECT_EQ(Shown(), QStringLiteral("3"));
    // One wrong answer in the unit is enough to enable the repeat button.
    EXPECT_TRUE(Form().BRetry->isEnabled());
    // The stop commits the answer that is still pending.
    const int32_t third = Solution();
    Answer(third);
    // The stop, with the right answer to question 3 still pending.
    Form().GO->click();

    EXPECT_FALSE(FRiredudod->UnitRunning());
    EXPECT_EQ(Shown(), QStringLiteral("0"));
    // OwnEnabled is used because the statistics window disables the whole main window, which would
    // make isEnabled false whatever the stop did.
    EXPECT_FALSE(OwnEnabled(Form().ABox));
    EXPECT_FALSE(OwnEnabled(Form().QBox));
    // Position -1 means the engine holds no current question after the stop.
    EXPECT_EQ(Engine().position, -1);
    // The order chosen for the unit stays the window's mode after the stop.
    EXPECT_EQ(Main::Mode(*FRiredudod), order);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), order == 1 ? "rnd" : "seq");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Neue Lerneinheit Starten"));
    for (QAction* item : ModeItems())
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    EXPECT_TRUE(FPStatistik->isVisible());
    EXPECT_EQ(TFPStatistik::Testing::ShownResult(*FPStatistik), TFPStatistik::Testing::ResultKind::LearningUnit);
    // The main window stays disabled while the statistics window is shown.
    EXPECT_FALSE(FRiredudod->isEnabled());
    EXPECT_TRUE(platform.messages.empty());

    const SAVEANALYSE_STRUCT history = History();
    ASSERT_EQ(history.history[0].size(), 1u);
    EXPECT_EQ(history.history[0][0].date, Today.toStdString());
    // Right 2 counts questions 1 and 3, and wrong 1 counts question 2.
    EXPECT_EQ(history.history[0][0].right, 2);
    EXPECT_EQ(history.history[0][0].wrong, 1);
    // Subject 1 gets an entry too, but with no answers in it.
    EXPECT_EQ(history.history[1][0].right + history.history[1][0].wrong, 0);
    EXPECT_EQ(TFPStatistik::Testing::History(*FPStatistik)[0].size(), 1u);

    riredudod::ProgressLists saved;
    ASSERT_TRUE(Continuation(saved));
    EXPECT_EQ(saved.orderMode, order);
    ASSERT_EQ(saved.order[0].size(), unitOrder.size());
    for (std::size_t i = 0; i < unitOrder.size(); ++i)
        EXPECT_EQ(saved.order[0][i].questionIndex, unitOrder[i].questionIndex);
    EXPECT_EQ(saved.order[0][0].answerCode, right);
    EXPECT_EQ(saved.order[0][1].answerCode, wrong);
    // Each answer code is saved at its own position, including the one the stop committed.
    EXPECT_EQ(saved.order[0][2].answerCode, third);
    ASSERT_EQ(saved.retry[0].size(), 1u);
    // The repeat list holds only the wrongly answered question, at zero-based position 1.
    EXPECT_EQ(saved.retry[0][0].position, 1);

    // The file loads back as the next unit's starting point.
    FPStatistik->close();
    // The entry is enabled because the continuation file now exists.
    ASSERT_TRUE(Form().LearnContinue->isEnabled());
    Form().LearnContinue->trigger();
    EXPECT_TRUE(platform.messages.empty());
    // Loading the file restores the saved order mode, 0 or 1, as the unit order.
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), order);
    EXPECT_EQ(Engine().order[0][1].answerCode, wrong);
    // The stop ended the unit in the engine: the continued unit starts at the first question,
    // not where this one stopped.
    Form().GO->click();
    // The continued unit shows question 1 with its saved right answer ticked.
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    EXPECT_TRUE(Box(right)->isChecked());
}

// One instance for catalogue order (0) and one for random order (1).
INSTANTIATE_TEST_SUITE_P(Orders, LearningUnitTest, ::testing::Values(0, 1));

// The answer committed by the stop must not come back ticked in the idle window, after a
// learning unit as after an exam.
class StopViewTest : public UnitControlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StopViewTest, LeavesTheAnswerAreaEmpty)
{
    Start();
    // MarkCurrAnswer makes a solution text appear once an answer is ticked, so there is a text for
    // the stop to clear.
    Form().MarkCurrAnswer->click();
    if (GetParam())
        Form().Prfung1->trigger();
    Form().GO->click();
    Answer(Solution());
    // Checks that the solution text is there before the stop.
    ASSERT_FALSE(Form().loesung->text().isEmpty());
    // The stop; afterwards no box, not even AwNO, may be ticked and the solution label must be
    // empty.
    Form().GO->click();

    for (int32_t code = 1; code <= 4; ++code)
        EXPECT_FALSE(Box(code)->isChecked()) << "box " << code;
    EXPECT_FALSE(Form().AwNO->isChecked());
    EXPECT_EQ(Form().loesung->text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StopViewTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances after the kind of unit instead of a bare
                             // index.
                             return std::string(info.param ? "Exam" : "LearningUnit");
                         });

TEST_F(UnitControlTest, ContinuedUnitGoesOnFromTheSavedState)
{
    Start();
    Form().GO->click();
    const int32_t wrong = WrongAnswer();
    Answer(wrong);
    // The stop saves one wrong answer and a repeat list with it in the continuation file.
    Form().GO->click();
    FPStatistik->close();

    Form().LearnContinue->trigger();
    // After loading, GO offers to continue instead of starting anew.
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
    Form().GO->click();
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    EXPECT_TRUE(Box(wrong)->isChecked());
    // The repeat button is enabled straight away, before any new wrong answer in this unit.
    EXPECT_TRUE(Form().BRetry->isEnabled()) << "the restored repeat list is available at once";
    Next();
    const int32_t right = Solution();
    Answer(right);
    // F8 commits the right answer to question 2.
    Next();
    // Choosing the mode again during the unit would reload the file over this answer.
    Form().LearnContinue->trigger();
    // Triggering the mode entry during the unit leaves the engine's answer to question 2 and the
    // "Stop !" label as they were.
    EXPECT_EQ(Engine().order[0][1].answerCode, right);
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Stop !"));
    Form().GO->click();

    // The file just written is loaded again, so the next start continues from here.
    EXPECT_EQ(Main::Mode(*FRiredudod), 2);
    // Mode 2 shows as LearnContinue being checked and is saved as "cnt".
    EXPECT_TRUE(Form().LearnContinue->isChecked());
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "cnt");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
    EXPECT_EQ(Engine().order[0][0].answerCode, wrong);
    // Both answers are in the engine after the reload, so a new continued unit starts from them.
    EXPECT_EQ(Engine().order[0][1].answerCode, right);
    // Two history entries, one for each stop.
    EXPECT_EQ(History().history[0].size(), 2u);
}

struct FileRightsCase {
    const char* name;
    mode_t mode;
    // A null group means the case does not chown the files to any other group.
    const char* group; // none: the group the files are made in
};

// gtest prints the case by its name instead of dumping its bytes.
void PrintTo(const FileRightsCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileRightsTest : public UnitControlTest, public ::testing::WithParamInterface<FileRightsCase> {};

// Files the user made private, or shares with one group only such as adm, stay so when "Stop !"
// and "Beenden" of the statistics window write them again, and so does a profile file that
// "Neues Profil" overwrites.
TEST_P(FileRightsTest, StayWhenTheProgramWritesTheFilesAgain)
{
    const FileRightsCase& c = GetParam();
    // -1 passed to chown as the group leaves the file's group unchanged, which is what the private
    // case relies on.
    gid_t group = static_cast<gid_t>(-1);
    if (c.group) {
        const struct group* found = ::getgrnam(c.group);
        if (!found)
            GTEST_SKIP() << "This machine has no group " << c.group << " to give the files.";
        group = found->gr_gid;
    }
    // The octal text of the mode, such as "600", in the same form that Mode() returns.
    const QString mode = QString::number(c.mode, 8);
    Start();
    // The first unit and exam make the files; then the user sets their rights.
    UnitToTheEnd(false);
    // The first exam creates the exam report, so all four files exist before their rights are set.
    UnitToTheEnd(true);
    const QString files[] = {ProfileFile(), ContinuationFile(), LearningReport(), ExamReport()};
    std::map<QString, ino_t> before;
    for (const QString& file : files) {
        // With group -1 this call changes nothing; it fails only when the group cannot be given to
        // the file, and the case is then skipped.
        if (::chown(QFile::encodeName(file).constData(), static_cast<uid_t>(-1), group) != 0)
            GTEST_SKIP() << "Only root or a member of " << c.group << " can give a file that group.";
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0) << file.toStdString();
        // Inodes are taken after the change, so a later replacement shows as a new inode.
        before[file] = Inode(file);
    }
    // Read after the chown, so for the private case this is the group the file was created in.
    const gid_t expectedGroup = Status(ProfileFile()).st_gid;
    // The size before the second round, to show that the rewritten learning report holds more than
    // before.
    const qint64 reportSize = QFileInfo(LearningReport()).size();

    UnitToTheEnd(false);
    UnitToTheEnd(true);
    // Rewriting the files must not raise any box.
    EXPECT_TRUE(platform.messages.empty());
    for (const QString& file : files) {
        // Each of the four files keeps the mode and group set above, whether it was replaced or
        // appended to.
        EXPECT_EQ(Mode(file), mode) << file.toStdString();
        EXPECT_EQ(Status(file).st_gid, expectedGroup) << file.toStdString();
    }
    // The continuation file and the reports were replaced, the profile file was appended to.
    EXPECT_NE(Inode(ContinuationFile()), before[ContinuationFile()]);
    EXPECT_NE(Inode(ExamReport()), before[ExamReport()]);
    EXPECT_NE(Inode(LearningReport()), before[LearningReport()]);
    // The replaced learning report grows, so it carries the earlier content as well as the new
    // unit.
    EXPECT_GT(QFileInfo(LearningReport()).size(), reportSize);
    // Four entries: two learning units and two exams.
    EXPECT_EQ(History().history[0].size(), 4u);

    MakeProfileAfresh();
    // Overwriting the profile makes a new file, and it must still have the mode and group that
    // were set before.
    EXPECT_NE(Inode(ProfileFile()), before[ProfileFile()]);
    EXPECT_EQ(Mode(ProfileFile()), mode);
    EXPECT_EQ(Status(ProfileFile()).st_gid, expectedGroup);
}

INSTANTIATE_TEST_SUITE_P(Files, FileRightsTest,
                         ::testing::Values(FileRightsCase{"private", 0600, nullptr},
                                           FileRightsCase{"sharedWithAdm", 0640, "adm"}),
                         [](const ::testing::TestParamInfo<FileRightsCase>& info) { return info.param.name; });

TEST_F(UnitControlTest, RepeatModeWorksThroughTheWrongAnswersAndReturns)
{
    Start();
    Form().GO->click();
    // No wrong answer yet, so repeat mode is not available.
    EXPECT_FALSE(Form().BRetry->isEnabled());
    Answer(WrongAnswer());
    Next();
    Answer(WrongAnswer());
    Next();
    Answer(Solution());
    Next();
    // Two wrong answers and one right one leave the unit at question 4.
    ASSERT_EQ(Shown(), QStringLiteral("4"));
    ASSERT_TRUE(Form().BRetry->isEnabled());

    // The repeat list holds questions 1 and 2; the label shows the number of the repeated
    // question.
    Form().BRetry->click();
    EXPECT_TRUE(Main::RepeatMode(*FRiredudod));
    EXPECT_FALSE(Form().LWiederholung->isHidden());
    EXPECT_EQ(Form().BRetry->text(), QStringLiteral("Wiederholen Beenden"));
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    Next();
    EXPECT_EQ(Shown(), QStringLiteral("2"));
    Next();
    // F8 after the last repeat question wraps round to question 1.
    EXPECT_EQ(Shown(), QStringLiteral("1"));

    // Ending repeat mode hides LWiederholung and brings back the button's label.
    Form().BRetry->click();
    EXPECT_FALSE(Main::RepeatMode(*FRiredudod));
    EXPECT_TRUE(Form().LWiederholung->isHidden());
    EXPECT_EQ(Form().BRetry->text(), QStringLiteral("Wiederhol - Modus !"));
    // Ending repeat mode returns to the question where it began.
    EXPECT_EQ(Shown(), QStringLiteral("4")) << "back at the question where repeat mode began";

    // Stopping in repeat mode leaves it; the next unit's first press turns it on again.
    Form().BRetry->click();
    ASSERT_TRUE(Main::RepeatMode(*FRiredudod));
    // The stop clears repeat mode and the button label.
    Form().GO->click();
    EXPECT_FALSE(Main::RepeatMode(*FRiredudod));
    EXPECT_EQ(Form().BRetry->text(), QStringLiteral("Wiederhol - Modus !"));
    // Closing the statistics window allows the next GO to start a new unit.
    FPStatistik->close();
    Form().GO->click();
    Answer(WrongAnswer());
    Next();
    Form().BRetry->click();
    EXPECT_TRUE(Main::RepeatMode(*FRiredudod));
    // The new unit's own wrong answer to question 1 is shown first in repeat mode.
    EXPECT_EQ(Shown(), QStringLiteral("1"));
}

// The press commits the right answer to the last repeat question first: repeat mode cannot
// go on with an empty list, so the press ends it where it began.
TEST_F(UnitControlTest, RepeatButtonAfterTheLastRepeatAnswerEndsRepeatMode)
{
    Start();
    Form().GO->click();
    Answer(WrongAnswer());
    Next();
    // Question 2 is left unanswered, so the repeat list holds only question 1.
    Next();
    ASSERT_EQ(Shown(), QStringLiteral("3"));
    Form().BRetry->click();
    ASSERT_TRUE(Main::RepeatMode(*FRiredudod));
    ASSERT_EQ(Shown(), QStringLiteral("1"));

    Answer(Solution());
    // The right answer pending on question 1 is committed first; that empties the list, so the
    // press leaves repeat mode.
    Form().BRetry->click();
    EXPECT_FALSE(Engine().HasRepeatEntries());
    EXPECT_FALSE(Main::RepeatMode(*FRiredudod));
    EXPECT_FALSE(Engine().repeatMode);
    EXPECT_EQ(Shown(), QStringLiteral("3"));
    // Zero-based position 2 is question 3, shown as "3".
    EXPECT_EQ(Engine().position, 2);
    EXPECT_TRUE(Form().LWiederholung->isHidden());
    EXPECT_EQ(Form().BRetry->text(), QStringLiteral("Wiederhol - Modus !"));
    // The empty list leaves the button disabled.
    EXPECT_FALSE(Form().BRetry->isEnabled());
    // The next step goes on from there.
    Next();
    EXPECT_EQ(Shown(), QStringLiteral("4"));
}

TEST_F(UnitControlTest, AddedQuestionMakesRepeatModeAvailable)
{
    Start();
    Form().GO->click();
    Next();
    EXPECT_FALSE(Form().BRetry->isEnabled());
    // BAddRerty puts question 2 on the repeat list without a wrong answer.
    Form().BAddRerty->click();
    EXPECT_TRUE(Form().BRetry->isEnabled());
    Form().BRetry->click();
    // Repeat mode then shows that question, number 2.
    EXPECT_EQ(Shown(), QStringLiteral("2"));
}

TEST_F(UnitControlTest, SolutionIsCountedOncePerShowing)
{
    Start();
    Form().GO->click();
    // The solution code mapped to its letter: a solution of 3 gives 'A' + 2, which is 'C'.
    const QString letter = QString(QChar(u'A' + Solution() - 1));
    Form().BLoesung->click();
    // The second click while the text is shown adds nothing, so Counter(2) stays at 1.
    Form().BLoesung->click();
    EXPECT_EQ(Form().loesung->text(), letter + QStringLiteral(" ist die richtige Antwort !"));
    EXPECT_EQ(Counter(2), QStringLiteral("1"));

    // A new answer replaces the solution text, so the next look-up counts again.
    Answer(WrongAnswer());
    EXPECT_FALSE(Form().loesung->text().contains(QStringLiteral("richtige Antwort")));
    Form().BLoesung->click();
    // After the new answer replaced the text, a further look-up raises the count to 2, and the
    // subject's asked total is 2 as well.
    EXPECT_EQ(Counter(2), QStringLiteral("2"));
    EXPECT_EQ(Engine().GetSubjectTotals().asked, 2);
}

TEST_F(UnitControlTest, MarkAllSolutionsCountsTheQuestionsShownButNotTheStop)
{
    Start();
    // MarkAllRightAnswers shows the solution as each question appears, which counts it as asked.
    Form().MarkAllRightAnswers->click();
    Form().GO->click();
    EXPECT_TRUE(Form().loesung->text().endsWith(QStringLiteral(" ist die richtige Antwort !")));
    Next();
    // Questions 1 and 2 have been shown, so the asked total is 2.
    EXPECT_EQ(Engine().GetSubjectTotals().asked, 2);
    Form().GO->click();

    riredudod::ProgressLists saved;
    ASSERT_TRUE(Continuation(saved));
    int32_t asked = 0;
    // Sums the asked counts saved for subject 0 in the continuation file.
    for (const ANALYSE_STRUCT& state : saved.states[0])
        asked += state.asked;
    EXPECT_EQ(asked, 2) << "the stop shows no further question";
}

TEST_F(UnitControlTest, ExamShowsNoSolutionsWhateverTheHiddenMarkingHolds)
{
    Start();
    // The marking is switched on before the exam starts, yet the exam must ignore it.
    Form().MarkAllRightAnswers->click();
    Form().Prfung1->trigger();
    Form().GO->click();
    Next();
    Form().Technik->click();
    for (int32_t s : {0, 1}) {
        Engine().SelectSubject(s);
        // No question in either subject counts as asked, since no solution was shown.
        EXPECT_EQ(Engine().GetSubjectTotals().asked, 0) << "subject " << s;
    }
    EXPECT_FALSE(Form().loesung->text().contains(QStringLiteral("richtige Antwort")));
}

TEST_F(UnitControlTest, SubjectChangeCommitsToTheSubjectBeingLeft)
{
    Start();
    Form().GO->click();
    Next();
    const int32_t wrong = WrongAnswer();
    Answer(wrong);
    // The subject change commits the pending wrong answer to subject 0 before it switches to
    // Technik.
    Form().Technik->click();

    EXPECT_EQ(Main::Subject(*FRiredudod), 1);
    EXPECT_EQ(Engine().subject, 1);
    EXPECT_EQ(Engine().order[0][1].answerCode, wrong);
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    for (int32_t code = 1; code <= 4; ++code)
        EXPECT_FALSE(Box(code)->isChecked());
    // Subject 1 starts at question 1 with no answer and no repeat list.
    EXPECT_EQ(Engine().GetCurrentEntry().answerCode, 0);
    EXPECT_FALSE(Form().BRetry->isEnabled());

    // Back in Flugfunk the step lands on the last committed question, its answer ticked, and
    // the repeat list of the subject is offered again.
    Form().Flugfunk->click();
    // The return lands on question 2, the last one with a committed answer.
    EXPECT_EQ(Shown(), QStringLiteral("2"));
    EXPECT_TRUE(Box(wrong)->isChecked());
    EXPECT_TRUE(Form().BRetry->isEnabled());

    // The subject already selected changes nothing.
    Next();
    // Calling the handler with Flugfunk still selected leaves the unit at question 3.
    Main::TopicBoxClick(*FRiredudod);
    EXPECT_EQ(Shown(), QStringLiteral("3"));
}

TEST_F(UnitControlTest, PyrotechnikHasNoFourthAnswer)
{
    Start();
    Form().Pyrotechnik->click();
    // AwD is disabled as soon as the subject is chosen, before any unit runs.
    EXPECT_FALSE(OwnEnabled(Form().AwD));
    Form().GO->click();
    // Pyrotechnik is subject index 2.
    EXPECT_EQ(Engine().subject, 2);
    // F4 acts as a click on D, which cannot be clicked here.
    Key(Qt::Key_F4);
    EXPECT_FALSE(Form().AwD->isChecked());
    Next();
    // F8 then records 0 as the answer, so nothing was recorded for D.
    EXPECT_EQ(Engine().order[2][0].answerCode, 0) << "no answer D recorded";
    Form().Meteorologie->click();
    // Switching to Meteorologie enables AwD again, and F4 ticks it.
    EXPECT_TRUE(OwnEnabled(Form().AwD));
    Key(Qt::Key_F4);
    EXPECT_TRUE(Form().AwD->isChecked());
}

struct NavigationTaskCase {
    const char* catalogue;
    // True for the catalogues whose Nav-Aufgabe subject brings up the FNav window.
    bool shown; // the navigation-task window comes with Nav-Aufgabe
};

void PrintTo(const NavigationTaskCase& c, std::ostream* os)
{
    *os << c.catalogue;
}

class NavigationTaskTest : public UnitControlTest, public ::testing::WithParamInterface<NavigationTaskCase> {};

// The start on Nav-Aufgabe and the change to it during a unit show the window alike.
TEST_P(NavigationTaskTest, WindowFollowsTheSubject)
{
    const NavigationTaskCase c = GetParam();
    Start(c.catalogue);
    Form().NavAufgabe->click();
    // Selecting the subject before the start does not show the window.
    EXPECT_FALSE(FNav->isVisible()) << "only a running unit shows it";
    Form().GO->click();
    EXPECT_EQ(FNav->isVisible(), c.shown) << "at the start";
    Form().Navigation->click();
    EXPECT_FALSE(FNav->isVisible()) << "after a change to another subject";
    Form().NavAufgabe->click();
    EXPECT_EQ(FNav->isVisible(), c.shown) << "after a change to Nav-Aufgabe";
    Form().GO->click();
    // The stop hides the window.
    EXPECT_FALSE(FNav->isVisible()) << "after the stop";
}

INSTANTIATE_TEST_SUITE_P(Catalogues, NavigationTaskTest,
                         ::testing::Values(NavigationTaskCase{riredudod::CatalogueUltralight, true},
                                           NavigationTaskCase{riredudod::CatalogueHelicopter, true},
                                           NavigationTaskCase{riredudod::CatalogueParamotor, false}),
                         [](const ::testing::TestParamInfo<NavigationTaskCase>& info) {
                             return std::string(info.param.catalogue);
                         });

TEST_F(UnitControlTest, ExamStartedOnTechnikBeginsWithFlugfunk)
{
    Start();
    // Technik is chosen first, yet the exam starts on subject 0.
    Form().Technik->click();
    Form().Prfung1->trigger();
    Form().GO->click();

    EXPECT_TRUE(Form().Flugfunk->isChecked());
    EXPECT_EQ(Main::Subject(*FRiredudod), 0);
    EXPECT_EQ(Engine().subject, 0);
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    const QDATA_STRUCT& first = Engine().data->subjects[0][Engine().order[0][0].questionIndex];
    const QString text = riredudod::FromCp1252(first.question);
    // The question text is shown without its first word: everything up to and including the first
    // space is dropped.
    EXPECT_EQ(Form().Frage->toPlainText(), text.mid(text.indexOf(QLatin1Char(' ')) + 1));
    // The quota is the smaller of 40 and the subject's question count; a subject of 25 questions,
    // for example, gives 25.
    EXPECT_EQ(Engine().GetQuota(), std::min<int32_t>(40, Engine().data->subjects[0].size()));
    EXPECT_FALSE(Form().Pyrotechnik->isEnabled());
    EXPECT_FALSE(Form().BRetry->isEnabled());
    EXPECT_FALSE(Form().BAddRerty->isEnabled());
    // The exam clock runs from the start.
    EXPECT_TRUE(Main::timer(*FRiredudod).isActive());

    // A wrong exam answer keeps the repeat button off, also on the way back to its subject,
    // whose repeat list now holds it.
    Answer(WrongAnswer());
    Next();
    // In an exam the wrong answer goes onto the subject's repeat list, but the button stays off.
    EXPECT_FALSE(Form().BRetry->isEnabled());
    Form().Technik->click();
    EXPECT_FALSE(Form().BRetry->isEnabled());
    Form().Flugfunk->click();
    ASSERT_TRUE(Engine().HasRepeatEntries());
    EXPECT_FALSE(Form().BRetry->isEnabled());
}

// The clock label at the tick counts that matter, and the tick after 0:0:0 stops the exam
// exactly as the button does.
TEST_F(UnitControlTest, ExamClockCountsDownAndStopsTheExam)
{
    // The setting starts the window in random order.
    WriteSetting(riredudod::ValueMode, "rnd");
    Start();
    Form().Prfung1->trigger();
    Form().GO->click();
    // The answer is left pending, so the stop made by the clock has to commit it.
    Answer(Solution());

    // Tick 1 shows 3:30:0, which is 12600 seconds, and tick n shows 12601 - n seconds; tick 1801
    // therefore shows 10800 seconds, 3:0:0. The fields are not zero-padded.
    const std::map<int, QString> shown = {
        {1, QStringLiteral("3:30:0")}, {2, QStringLiteral("3:29:59")}, {1801, QStringLiteral("3:0:0")},
        {1802, QStringLiteral("2:59:59")}, {12601, QStringLiteral("0:0:0")}};
    for (int tick = 1; tick <= 12601; ++tick) {
        Main::timerTimer(*FRiredudod);
        if (const auto it = shown.find(tick); it != shown.end()) {
            EXPECT_EQ(Form().LTime->text(), it->second) << "tick " << tick;
        }
    }
    // At 0:0:0 the exam is still running.
    ASSERT_TRUE(FRiredudod->UnitRunning());
    // The tick after 0:0:0 ends the exam as the stop button would.
    Main::timerTimer(*FRiredudod);

    EXPECT_FALSE(FRiredudod->UnitRunning());
    EXPECT_FALSE(Main::timer(*FRiredudod).isActive());
    // After the stop the label shows the full time again and the clock timer is off.
    EXPECT_EQ(Form().LTime->text(), QStringLiteral("3:30:0"));
    EXPECT_EQ(TFPStatistik::Testing::ShownResult(*FPStatistik), TFPStatistik::Testing::ResultKind::Exam);
    EXPECT_TRUE(FPStatistik->isVisible());
    const SAVEANALYSE_STRUCT history = History();
    ASSERT_EQ(history.history[0].size(), 1u);
    // The pending answer counts as one right answer.
    EXPECT_EQ(history.history[0][0].right, 1) << "the pending answer was committed";
}

TEST_F(UnitControlTest, ExamStopReturnsToCatalogueOrder)
{
    WriteSetting(riredudod::ValueMode, "rnd");
    Start();
    // Mode 1 is random order, read from the setting.
    ASSERT_EQ(Main::Mode(*FRiredudod), 1);
    Form().Pyrotechnik->click();
    Form().Prfung1->trigger();
    Form().GO->click();
    for (QAction* item : ModeItems())
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    Form().GO->click();

    // An exam stop sets the mode to 0 and checks Reihenfolge1, whatever order was set before.
    EXPECT_EQ(Main::Mode(*FRiredudod), 0);
    EXPECT_TRUE(Form().Reihenfolge1->isChecked());
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "seq");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Neue Lerneinheit Starten"));
    // Pyrotechnik, which the exam had disabled, is enabled again.
    EXPECT_TRUE(OwnEnabled(Form().Pyrotechnik));
    for (QAction* item : ModeItems())
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(QFileInfo::exists(ContinuationFile())) << "an exam writes no continuation file";
    EXPECT_EQ(History().history[0].size(), 1u);
}

TEST_F(UnitControlTest, AutomaticNextStepsOnceAndNeverAfterTheStop)
{
    Start();
    // Automatic next arms NextQTimer once an answer is ticked.
    Form().NextQAtomaticON->trigger();
    Form().GO->click();
    Answer(Solution());
    ASSERT_TRUE(Main::NextQTimer(*FRiredudod).isActive());
    // The handler is called directly instead of waiting for the timer; it steps to question 2 and
    // does not re-arm.
    Main::nextQTimerEvent(*FRiredudod);
    EXPECT_EQ(Shown(), QStringLiteral("2"));
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());

    // A step back does not arm the timer.
    Back();
    EXPECT_EQ(Shown(), QStringLiteral("1"));
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive()) << "a step back arms nothing";
    Answer(WrongAnswer());
    // The stop comes before the handler runs, and the handler must then not show a question, so
    // the label stays at "0".
    Form().GO->click();
    Main::nextQTimerEvent(*FRiredudod);
    EXPECT_EQ(Shown(), QStringLiteral("0"));
    EXPECT_FALSE(Main::NextQTimer(*FRiredudod).isActive());
}

TEST_F(UnitControlTest, KeyboardHintOnTheFirstPressOnly)
{
    // An empty value makes the hint due again.
    WriteSetting(riredudod::ValueHint, "");
    Start();
    ASSERT_TRUE(Main::KeyboardHint(*FRiredudod));
    // F8 with no unit running still raises the hint box.
    Next(); // no unit runs
    ASSERT_EQ(platform.messages.size(), 1u);
    // The answer lines are padded with 53 spaces and the step lines with 60.
    const QString answers(53, QLatin1Char(' '));
    const QString steps(60, QLatin1Char(' '));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Im Optionsmenü können Sie die \"Nächste Frage Automatik\" aktivieren, wodurch nach "
                             "Beantwortung einer Frage automatisch zur nächsten Frage übergangenen wird. Das "
                             "Programm lässt sich zudem auch über die Tastatur steuern:\n\n") +
                  answers + QStringLiteral("Antwort A : F1\n") + answers + QStringLiteral("Antwort B : F2\n") +
                  answers + QStringLiteral("Antwort C : F3\n") + answers + QStringLiteral("Antwort D : F4\n\n") +
                  steps + QStringLiteral("Weiter : F8\n") + steps + QStringLiteral("Zurück : F7"));
    // The hint writes "off", so it does not come back after a restart.
    EXPECT_EQ(ReadSetting(riredudod::ValueHint), "off");

    Form().GO->click();
    // The next button steps on without a second hint.
    Form().next->click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(Shown(), QStringLiteral("2"));
}

TEST_F(UnitControlTest, MultiAnswerHintOncePerRunInTheParamotorCatalogue)
{
    Start(riredudod::CatalogueParamotor);
    Form().Luftrecht->click();
    // The first choice of Luftrecht raises the box about several answers.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("In diesem Fach sind Mehrfachantworten möglich!"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis!"));
    Form().Technik->click();
    Form().Luftrecht->click();
    // Choosing the subject again in the same run raises no second box.
    EXPECT_EQ(platform.messages.size(), 1u);
}

struct CloseCase {
    int32_t mode;
    // mode 0 is a learning unit and mode 4 an exam.
    MessageAnswer answer;
};

class CloseDuringUnitTest : public UnitControlTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing asks what to keep; the answer still pending is never recorded, and no tick runs
// under the question.
TEST_P(CloseDuringUnitTest, SavesOnYesOnly)
{
    const CloseCase c = GetParam();
    Start();
    Form().NextQAtomaticON->trigger();
    if (c.mode == 4)
        Form().Prfung1->trigger();
    Form().GO->click();
    const int32_t right = Solution();
    Answer(right);
    Next();
    Answer(WrongAnswer());
    // Automatic next is armed when the close begins.
    ASSERT_TRUE(Main::NextQTimer(*FRiredudod).isActive());

    platform.answers.push_back(c.answer);
    bool timersHeld = false;
    // Runs while the box is up and records whether both timers were stopped before the question
    // was asked.
    platform.whileShown = [&](const ShownMessage&) {
        timersHeld = !Main::timer(*FRiredudod).isActive() && !Main::NextQTimer(*FRiredudod).isActive();
    };
    // Closing the main window asks the save question.
    FRiredudod->close();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Sie haben die laufende Lerneinheit noch nicht beendet. Sollen die Ergebnisse vor dem "
                             "Schließen des Programms gespeichert werden ?"));
    // "Ja" saves, so Enter may press it.
    EXPECT_EQ(platform.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_TRUE(timersHeld);
    EXPECT_EQ(FRiredudod->Engine(), nullptr);
    // The close releases the engine and the settings.
    EXPECT_EQ(FRiredudod->Settings(), nullptr);
    EXPECT_FALSE(FPStatistik->isVisible());
    // ResultKind::None: the statistics window neither shows nor evaluates a result.
    EXPECT_EQ(TFPStatistik::Testing::ShownResult(*FPStatistik), TFPStatistik::Testing::ResultKind::None)
        << "the result is not evaluated";

    const bool yes = c.answer == MessageAnswer::Yes;
    const SAVEANALYSE_STRUCT history = History();
    // Only Yes saves a history entry, and the wrong answer pending at the close is not recorded in
    // it.
    ASSERT_EQ(history.history[0].size(), yes ? 1u : 0u);
    if (yes) {
        EXPECT_EQ(history.history[0][0].right, 1);
        EXPECT_EQ(history.history[0][0].wrong, 0);
    }
    // A continuation file is written only for a learning unit when the answer is Yes.
    EXPECT_EQ(QFileInfo::exists(ContinuationFile()), yes && c.mode == 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringUnitTest,
                         ::testing::Values(CloseCase{0, MessageAnswer::Yes}, CloseCase{0, MessageAnswer::No},
                                           CloseCase{4, MessageAnswer::Yes}, CloseCase{4, MessageAnswer::No}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             // Names each instance by unit kind and answer.
                             return std::string(info.param.mode == 4 ? "Exam" : "Learning") +
                                    (info.param.answer == MessageAnswer::Yes ? "Ja" : "Nein");
                         });

// Escape, or the box's own close, while the desktop asks whether to save the unit: the unit
// is neither dropped nor the program ended. Only "Ja" or "Nein" answers.
TEST_F(UnitControlTest, EscapeOnTheSaveQuestionDropsNothing)
{
    Start();
    Form().GO->click();
    Answer(Solution());
    Next();
    // With desktopBoxes set, a real QMessageBox is shown instead of the scripted answer.
    platform.desktopBoxes = true;

    int dismissalsWithstood = 0;
    // Runs once inside the modal box's event loop, after the box has appeared.
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        QApplication::processEvents();
        // Adds 1 when the box is still up and the engine still exists after Escape.
        dismissalsWithstood += box->isVisible() && FRiredudod->Engine() != nullptr;
        QCloseEvent close;
        QApplication::sendEvent(box, &close);
        QApplication::processEvents();
        // Adds 1 for the same check after a close event sent to the box.
        dismissalsWithstood += box->isVisible() && FRiredudod->Engine() != nullptr;
        // Yes is clicked so the close can finish and the unit is saved.
        if (box->isVisible())
            box->button(QMessageBox::Yes)->click();
    });
    FRiredudod->close();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(dismissalsWithstood, 2);
    const SAVEANALYSE_STRUCT history = History();
    ASSERT_EQ(history.history[0].size(), 1u);
    EXPECT_EQ(history.history[0][0].right, 1);
    EXPECT_TRUE(QFileInfo::exists(ContinuationFile()));
}

TEST_F(UnitControlTest, CloseWithoutUnitAsksNothing)
{
    Start();
    // With no unit running, the close asks nothing.
    FRiredudod->close();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(FRiredudod->Engine(), nullptr);
    // The profile file still equals the bytes it had at the start, so no history entry was
    // appended.
    EXPECT_EQ(ReadBytes(ProfileFile()), ProfileBytes("Max", "01.02.2026"));
}

} // namespace
