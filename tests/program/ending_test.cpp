// The program's end when nobody closes it: a logout or shutdown (SIGTERM), a closing terminal
// (SIGHUP) or Ctrl+C (SIGINT). It ends as closing its main window does, every box taking the
// answer that keeps the data, so a running unit is saved as "Ja" saves it. Each case runs the
// real program twice: once closed by the user who answers "Ja", once ended by the signal.
#include "historyfile.h"
#include "program_run.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using testsupport::ProgramRun;

// The unit's files as the user's own close leaves them after "Ja".
std::map<std::string, std::string> SavedByJa(const char* scene)
{
    ProgramRun user;
    EXPECT_TRUE(user.Start(QString::fromLatin1(scene)));
    EXPECT_EQ(user.ExitStatus(), 0) << user.errors.toStdString();
    return user.UnitFiles();
}

// A profile file's units as dates and, per subject, how many answers were recorded: an exam
// draws its questions at random, so which of them were right differs from run to run.
std::vector<std::pair<std::string, std::vector<int32_t>>> AnswersRecorded(const std::string& profile)
{
    SAVEANALYSE_STRUCT save;
    save.history.resize(riredudod::SubjectCount);
    riredudod::ParseHistoryFile(profile, save);
    std::vector<std::pair<std::string, std::vector<int32_t>>> units(save.history[0].size());
    for (std::size_t unit = 0; unit < units.size(); ++unit) {
        units[unit].first = save.history[0][unit].date;
        for (const auto& subject : save.history)
            units[unit].second.push_back(unit < subject.size() ? subject[unit].right + subject[unit].wrong : -1);
    }
    return units;
}

struct SignalCase {
    int signal;
    const char* scene;     // the unit on the screen when the signal comes
    const char* savedByJa; // the same unit closed by the user with "Ja"
    bool exam;             // questions drawn at random: the same answers recorded, not the same verdicts
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SignalEndTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalEndTest, EndsAsTheCloseDoesAndSavesTheUnitAsJaSavesIt)
{
    const SignalCase& c = GetParam();
    const auto expected = SavedByJa(c.savedByJa);
    ProgramRun run;
    const std::string untouched = ProgramRun::Read(run.ProfileFile());
    ASSERT_TRUE(run.StartScene(QString::fromLatin1(c.scene))) << run.Story();
    run.Signal(c.signal);
    EXPECT_EQ(run.ExitStatus(), 0) << "the program did not end by itself, or said that not all was saved";
    EXPECT_NE(expected.at("profile"), untouched) << "the close with Ja saved no unit to compare with";
    if (c.exam) {
        EXPECT_EQ(AnswersRecorded(ProgramRun::Read(run.ProfileFile())), AnswersRecorded(expected.at("profile")));
        EXPECT_EQ(ProgramRun::Read(run.ContinuationFile()), expected.at("continuation"));
    } else {
        EXPECT_EQ(run.UnitFiles(), expected);
    }
    EXPECT_FALSE(QFileInfo::exists(run.LockFile())) << "the data folder's lock file stayed behind";
    QDirIterator printed(run.temp.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(printed.hasNext()) << "something was printed: " << printed.next().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalEndTest,
    ::testing::Values(SignalCase{SIGTERM, "unit", "unit-close-yes", false, "logoutDuringAUnit"},
                      SignalCase{SIGHUP, "unit", "unit-close-yes", false, "closedTerminalDuringAUnit"},
                      SignalCase{SIGINT, "unit", "unit-close-yes", false, "ctrlCDuringAUnit"},
                      SignalCase{SIGTERM, "exam", "exam-close-yes", true, "logoutDuringAnExam"},
                      // The user had closed the window, and the question whether to save is open.
                      SignalCase{SIGTERM, "unit-close", "unit-close-yes", false, "logoutWhileTheSaveQuestionIsOpen"},
                      // The printer set-up dialog is open over the print window: nothing is printed.
                      SignalCase{SIGHUP, "print-dialog", "unit-close-yes", false,
                                 "closedTerminalWhileThePrintDialogIsOpen"}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// Another SIGTERM while the unit is being written (the desktop repeats its request, or the user
// presses Ctrl+C again) does not cut the save short.
TEST(SignalEnd, ASecondSignalDuringTheSaveDoesNotCutItShort)
{
    const auto expected = SavedByJa("unit-close-yes");
    ProgramRun run;
    ASSERT_TRUE(run.StartScene(QStringLiteral("unit"), {QStringLiteral("RIREDUDOD_USER_SIGNAL_IN_SAVE=1")}))
        << run.Story();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.ExitStatus(), 0);
    EXPECT_TRUE(run.lines.contains(QStringLiteral("signalled in save"))) << "no second signal came during the save";
    EXPECT_EQ(run.UnitFiles(), expected);
    EXPECT_FALSE(QFileInfo::exists(run.LockFile()));
}

// Started with nohup, the program outlives the terminal it was started from; a logout still ends it.
TEST(SignalEnd, AHangUpIgnoredAtTheStartStaysIgnored)
{
    const auto expected = SavedByJa("unit-close-yes");
    ProgramRun run;
    run.ignoreHangUp = true;
    ASSERT_TRUE(run.StartScene(QStringLiteral("unit"))) << run.Story();
    run.Signal(SIGHUP);
    // The end of a unit takes a few milliseconds; a program that took the hang-up is gone by then.
    EXPECT_FALSE(run.process.waitForFinished(1000)) << "the program ended on a hang-up it was told to ignore";
    run.Signal(SIGTERM);
    EXPECT_EQ(run.ExitStatus(), 0);
    EXPECT_EQ(run.UnitFiles(), expected);
}

// At the first start the profile window is open, and nothing is there to save.
TEST(SignalEnd, WithTheProfileWindowOpenTheProgramEndsAndMakesNoProfile)
{
    ProgramRun run(false);
    ASSERT_TRUE(run.StartScene(QStringLiteral("profile-window"))) << run.Story();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.ExitStatus(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LockFile()));
    EXPECT_TRUE(QDir(run.dataFolder + QStringLiteral("/profile")).isEmpty());
}

// A "Fehler!" box is open: the unit's stop could not write the continuation file. The box is
// answered, the stop finishes, and the exit status tells that not everything was saved.
TEST(SignalEnd, WithAnErrorBoxOpenTheProgramEndsAndSaysNotAllWasSaved)
{
    ProgramRun run;
    // A folder in the continuation file's place: it cannot be written, whoever runs the test.
    QDir().mkpath(run.ContinuationFile());
    const std::string untouched = ProgramRun::Read(run.ProfileFile());
    ASSERT_TRUE(run.StartScene(QStringLiteral("stop-error"))) << run.Story();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_NE(ProgramRun::Read(run.ProfileFile()), untouched) << "the stop's block went missing";
    EXPECT_TRUE(QFileInfo(run.ContinuationFile()).isDir());
    EXPECT_FALSE(QFileInfo::exists(run.LockFile()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
