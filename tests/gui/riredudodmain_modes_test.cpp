// Learning mode selection on the main window.
#include "window_fixture.h"

#include "qengine.h"
#include "riredudodmain_testing.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace testsupport;
using Main = TRiredudod::Testing;

namespace {

// Fixture whose SetUp leaves a started main window with a loaded profile, so each test begins in
// catalogue order with the learning view shown.
class ModeSelectionTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The profile setting has to exist before StartUp reads it, and the file written under
        // that name with the "__ul" suffix gives the setting a profile to load.
        WriteSetting(riredudod::ValueProfile, "Max");
        WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.02.2026"));
        riredudod::StartUp();
        // An ASSERT in SetUp ends the test before its body, so no test runs against a window that
        // fell back to the welcome box.
        ASSERT_TRUE(Main::ProfileLoaded(*FRiredudod));
    }

    Ui::TRiredudod& Form() { return Main::Form(*FRiredudod); }

    // Returns the checked one of the four mode items, or nullptr when none is checked; a second
    // checked item is recorded as a failure and the later one is returned.
    QAction* CheckedModeItem()
    {
        QAction* checked = nullptr;
        for (QAction* item : {Form().Reihenfolge1, Form().Zufall1, Form().LearnContinue, Form().Prfung1}) {
            if (item->isChecked()) {
                EXPECT_EQ(checked, nullptr) << "two mode items checked";
                checked = item;
            }
        }
        return checked;
    }

    // The grid's visibility decides which view counts as shown; each listed control must follow it
    // and the exam time panel must do the opposite, so a half-switched view fails here.
    bool LearningViewShown()
    {
        Ui::TRiredudod& f = Form();
        const bool learning = !f.LernGrid->isHidden();
        for (QWidget* w : std::initializer_list<QWidget*>{f.NoMark, f.MarkAllRightAnswers, f.MarkCurrAnswer,
                                                          f.BLoesung, f.LModus})
            EXPECT_EQ(!w->isHidden(), learning) << w->objectName().toStdString();
        EXPECT_EQ(f.PExamTime->isHidden(), learning);
        return learning;
    }

    // A continuation file for the profile, written by a unit in the given order.
    void SaveUnit(int32_t order)
    {
        // The unit runs on the window's own engine, so the file is written where that window's
        // continue item looks for it.
        QEngine& engine = *FRiredudod->Engine();
        engine.StartUnit(order, 0);
        // One question is fetched so the saved unit holds some progress.
        engine.GetQuestion(1);
        engine.SaveProgress(FRiredudod->ProfileFile().toStdString(), order);
        // After the save the engine has no running unit, while the file stays on disk for the
        // continue item.
        engine.ResetUnit();
    }
};

TEST_F(ModeSelectionTest, RandomOrder)
{
    Form().Zufall1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Zufall1);
    // Random order sets mode 1 and unit order 1 together and stores "rnd".
    EXPECT_EQ(Main::Mode(*FRiredudod), 1);
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), 1);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "rnd");
    EXPECT_EQ(Form().LModus->text(), QStringLiteral("-Zufallsmodus-"));
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Neue Lerneinheit Starten"));
    EXPECT_TRUE(LearningViewShown());
}

TEST_F(ModeSelectionTest, ExamKeepsOrderAndSettingAndShowsTheClock)
{
    // The random click first sets unit order 1, so the exam can be seen to keep that order and the
    // "rnd" setting while the mode becomes 4.
    Main::Zufall1Click(*FRiredudod);
    Form().Prfung1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Prfung1);
    EXPECT_EQ(Main::Mode(*FRiredudod), 4);
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), 1);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "rnd");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Prüfung Starten"));
    EXPECT_EQ(Form().LTime->text(), QStringLiteral("3:30:0"));
    EXPECT_FALSE(LearningViewShown());
    // Hidden marking options keep their state.
    EXPECT_TRUE(Form().NoMark->isChecked());
}

TEST_F(ModeSelectionTest, ExamClockCoversTheCounterLegend)
{
    Main::Prfung1Click(*FRiredudod);
    QLabel* legend = Form().LRichtig;
    const QImage picture = Form().BoxLernen->grab().toImage();
    const QPoint centre = legend->geometry().center();
    // The pixel at the legend's centre is not the legend's green, so the exam clock is drawn over
    // the counter legend.
    EXPECT_NE(picture.pixelColor(centre).rgb(), qRgb(0, 128, 0));
}

TEST_F(ModeSelectionTest, CatalogueOrderAfterExamReturnsToTheLearningView)
{
    Main::Zufall1Click(*FRiredudod);
    Main::Prfung1Click(*FRiredudod);
    // After random and exam, catalogue order sets mode and order back to 0 and writes "seq" over
    // "rnd".
    Form().Reihenfolge1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Reihenfolge1);
    EXPECT_EQ(Main::Mode(*FRiredudod), 0);
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), 0);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "seq");
    EXPECT_EQ(Form().LModus->text(), QStringLiteral("- Reihenfolge -"));
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Neue Lerneinheit Starten"));
    EXPECT_TRUE(LearningViewShown());
}

TEST_F(ModeSelectionTest, ChoosingTheCheckedItemAgainKeepsIt)
{
    ASSERT_TRUE(Form().Reihenfolge1->isChecked());
    Form().Reihenfolge1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Reihenfolge1);
    EXPECT_EQ(Main::Mode(*FRiredudod), 0);
}

class ContinueOrderTest : public ModeSelectionTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ContinueOrderTest, ContinueTakesTheOrderOfTheSavedUnit)
{
    const int32_t order = GetParam();
    SaveUnit(order);
    // The exam is chosen first, so continuing has to move the mode from 4 to 2 and take its order
    // from the file.
    Main::Prfung1Click(*FRiredudod);
    // The end of a unit enables the item; the profile start found no file yet.
    Form().LearnContinue->setEnabled(true);
    Form().LearnContinue->trigger();

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(CheckedModeItem(), Form().LearnContinue);
    EXPECT_EQ(Main::Mode(*FRiredudod), 2);
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), order);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "cnt");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
    // The mode label follows the order read from the file: 1 gives the random label, 0 the
    // catalogue one.
    EXPECT_EQ(Form().LModus->text(), order == 1 ? QStringLiteral("-Zufallsmodus-") : QStringLiteral("- Reihenfolge -"));
    EXPECT_TRUE(LearningViewShown());
}

INSTANTIATE_TEST_SUITE_P(Orders, ContinueOrderTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string(info.param == 1 ? "randomOrder" : "catalogueOrder");
                         });

TEST_F(ModeSelectionTest, ContinueWithoutContinuationFileReportsAndStillSetsTheMode)
{
    // The random click sets order 1; with no file to read, the order falls back to 0 while mode,
    // GO caption and setting still switch to continuing.
    Main::Zufall1Click(*FRiredudod);
    Main::LearnContinueClick(*FRiredudod);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral(" nicht öffnen!")));
    EXPECT_EQ(Main::Mode(*FRiredudod), 2);
    EXPECT_EQ(Main::UnitOrder(*FRiredudod), 0);
    EXPECT_EQ(Form().LModus->text(), QStringLiteral("- Reihenfolge -"));
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "cnt");
}

} // namespace
