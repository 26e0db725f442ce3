// A learning unit and an exam on the main window, from the start button to the stop, over
// the demo catalogue.
#include "window_fixture.h"

#include "historyfile.h"
#include "progressfile.h"
#include "qengine.h"
#include "riredudodmain.h"
#include "statistik.h"
#include "ui_riredudodmain.h"
#include "unav.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include <filesystem>
#include <map>

using namespace testsupport;
using riredudod::MessageAnswer;

namespace {

const QString Today = QStringLiteral("07.03.2026"); // the scripted clock's date

class UnitControlTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The demo catalogue and its pictures in place of the fixture's small one.
        std::filesystem::copy(DEMO_WORK_DIR, work.toStdString(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        WriteSetting(riredudod::ValueProfile, "Max");
        WriteSetting(riredudod::ValueHint, riredudod::HintOff);
        WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.02.2026"));
    }

    void Start()
    {
        riredudod::StartUp();
        ASSERT_TRUE(FRiredudod->ProfileLoaded);
        platform.messages.clear();
    }

    Ui::TRiredudod& Form() { return *FRiredudod->ui; }
    QEngine& Engine() { return *FRiredudod->Engine; }
    QString ProfileFile() { return ProfileFilePath(QStringLiteral("Max__ul")); }
    QString ContinuationFile() { return ProfileFile() + QLatin1Char('c'); }

    QCheckBox* Box(int32_t code)
    {
        QCheckBox* boxes[] = {Form().AwA, Form().AwB, Form().AwC, Form().AwD};
        return boxes[code - 1];
    }

    // The solution of the question shown; the demo catalogue's "dtul" subjects have single keys.
    int32_t Solution()
    {
        const int32_t code = Engine().GetSolutionCode(false);
        EXPECT_TRUE(code >= 1 && code <= 4) << "solution " << code;
        return code;
    }
    int32_t WrongAnswer() { return Solution() == 1 ? 2 : 1; }

    // Ticks one box with the mouse; the answer stays pending until the unit moves on.
    void Answer(int32_t code) { Box(code)->click(); }

    void Next() { Form().TNEXT1->trigger(); } // F8
    void Back() { Form().TBACK1->trigger(); } // F7

    QString Shown() { return Form().FrageCount->text(); }
    QString Counter(int row) { return Form().LernGrid->item(row, 1)->text(); }

    SAVEANALYSE_STRUCT History()
    {
        SAVEANALYSE_STRUCT save;
        save.history.resize(riredudod::SubjectCount);
        riredudod::ParseHistoryFile(ReadBytes(ProfileFile()), save);
        return save;
    }

    // The continuation file as written; false when it is missing or does not fit.
    bool Continuation(riredudod::ProgressLists& lists)
    {
        std::vector<int32_t> counts;
        for (const auto& subject : Engine().data->subjects)
            counts.push_back(static_cast<int32_t>(subject.size()));
        return QFileInfo::exists(ContinuationFile()) &&
               riredudod::ParseProgressFile(ReadBytes(ContinuationFile()), counts, lists);
    }

    std::vector<QAction*> ModeItems()
    {
        return {Form().Prfung1, Form().Reihenfolge1, Form().Zufall1, Form().LearnContinue};
    }
};

struct CloseCase {
    int32_t mode;
    MessageAnswer answer;
};

class CloseDuringUnitTest : public UnitControlTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing asks what to keep; the answer still pending is never recorded, and no tick runs
// under the question.
TEST_P(CloseDuringUnitTest, SavesOnYesOnly)
{
    const CloseCase c = GetParam();
    Start();
    if (c.mode == 4)
        Form().Prfung1->trigger();
    FRiredudod->UnitRunning = true;
    Engine().StartUnit(c.mode, 0);
    Engine().GetQuestion(+1);
    Engine().CheckAnswer(Solution());
    Engine().GetQuestion(+1);
    Answer(WrongAnswer());
    FRiredudod->timer.start();
    FRiredudod->NextQTimer.start();

    platform.answers.push_back(c.answer);
    bool timersHeld = false;
    platform.whileShown = [&](const ShownMessage&) {
        timersHeld = !FRiredudod->timer.isActive() && !FRiredudod->NextQTimer.isActive();
    };
    FRiredudod->close();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Hinweis !"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Sie haben die laufende Lerneinheit noch nicht beendet. Sollen die Ergebnisse vor dem "
                             "Schließen des Programms gespeichert werden ?"));
    EXPECT_TRUE(timersHeld);
    EXPECT_EQ(FRiredudod->Engine, nullptr);
    EXPECT_EQ(FRiredudod->Settings, nullptr);
    EXPECT_FALSE(FPStatistik->isVisible());

    const bool yes = c.answer == MessageAnswer::Yes;
    const SAVEANALYSE_STRUCT history = History();
    ASSERT_EQ(history.history[0].size(), yes ? 1u : 0u);
    if (yes) {
        EXPECT_EQ(history.history[0][0].right, 1);
        EXPECT_EQ(history.history[0][0].wrong, 0);
    }
    EXPECT_EQ(QFileInfo::exists(ContinuationFile()), yes && c.mode == 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringUnitTest,
                         ::testing::Values(CloseCase{0, MessageAnswer::Yes}, CloseCase{0, MessageAnswer::No},
                                           CloseCase{4, MessageAnswer::Yes}, CloseCase{4, MessageAnswer::No}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.mode == 4 ? "Exam" : "Learning") +
                                    (info.param.answer == MessageAnswer::Yes ? "Ja" : "Nein");
                         });

TEST_F(UnitControlTest, CloseWithoutUnitAsksNothing)
{
    Start();
    FRiredudod->close();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(FRiredudod->Engine, nullptr);
    EXPECT_EQ(ReadBytes(ProfileFile()), ProfileBytes("Max", "01.02.2026"));
}

} // namespace
