// Learning mode selection on the main window.
#include "window_fixture.h"

#include "qengine.h"
#include "riredudodmain.h"
#include "ui_riredudodmain.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace testsupport;

namespace {

class ModeSelectionTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        WriteSetting(riredudod::ValueProfile, "Max");
        WriteProfile(QStringLiteral("Max__ul"), ProfileBytes("Max", "01.02.2026"));
        riredudod::StartUp();
        ASSERT_TRUE(FRiredudod->ProfileLoaded);
    }

    Ui::TRiredudod& Form() { return *FRiredudod->ui; }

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
        QEngine& engine = *FRiredudod->Engine();
        engine.StartUnit(order, 0);
        engine.GetQuestion(1);
        engine.SaveProgress(FRiredudod->ProfileFile().toStdString(), order);
        engine.ResetUnit();
    }
};

TEST_F(ModeSelectionTest, RandomOrder)
{
    Form().Zufall1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Zufall1);
    EXPECT_EQ(FRiredudod->Mode, 1);
    EXPECT_EQ(FRiredudod->UnitOrder, 1);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "rnd");
    EXPECT_EQ(Form().LModus->text(), QStringLiteral("-Zufallsmodus-"));
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Neue Lerneinheit Starten"));
    EXPECT_TRUE(LearningViewShown());
}

TEST_F(ModeSelectionTest, ExamKeepsOrderAndSettingAndShowsTheClock)
{
    FRiredudod->Zufall1Click();
    Form().Prfung1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Prfung1);
    EXPECT_EQ(FRiredudod->Mode, 4);
    EXPECT_EQ(FRiredudod->UnitOrder, 1);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "rnd");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Prüfung Starten"));
    EXPECT_EQ(Form().LTime->text(), QStringLiteral("3:30:0"));
    EXPECT_FALSE(LearningViewShown());
    // Hidden marking options keep their state.
    EXPECT_TRUE(Form().NoMark->isChecked());
}

TEST_F(ModeSelectionTest, ExamClockCoversTheCounterLegend)
{
    FRiredudod->Prfung1Click();
    QLabel* legend = Form().LRichtig;
    const QImage picture = Form().BoxLernen->grab().toImage();
    const QPoint centre = legend->geometry().center();
    EXPECT_NE(picture.pixelColor(centre).rgb(), qRgb(0, 128, 0));
}

TEST_F(ModeSelectionTest, CatalogueOrderAfterExamReturnsToTheLearningView)
{
    FRiredudod->Zufall1Click();
    FRiredudod->Prfung1Click();
    Form().Reihenfolge1->trigger();
    EXPECT_EQ(CheckedModeItem(), Form().Reihenfolge1);
    EXPECT_EQ(FRiredudod->Mode, 0);
    EXPECT_EQ(FRiredudod->UnitOrder, 0);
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
    EXPECT_EQ(FRiredudod->Mode, 0);
}

class ContinueOrderTest : public ModeSelectionTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ContinueOrderTest, ContinueTakesTheOrderOfTheSavedUnit)
{
    const int32_t order = GetParam();
    SaveUnit(order);
    FRiredudod->Prfung1Click();
    // The end of a unit enables the item; the profile start found no file yet.
    Form().LearnContinue->setEnabled(true);
    Form().LearnContinue->trigger();

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(CheckedModeItem(), Form().LearnContinue);
    EXPECT_EQ(FRiredudod->Mode, 2);
    EXPECT_EQ(FRiredudod->UnitOrder, order);
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "cnt");
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
    EXPECT_EQ(Form().LModus->text(), order == 1 ? QStringLiteral("-Zufallsmodus-") : QStringLiteral("- Reihenfolge -"));
    EXPECT_TRUE(LearningViewShown());
}

INSTANTIATE_TEST_SUITE_P(Orders, ContinueOrderTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string(info.param == 1 ? "randomOrder" : "catalogueOrder");
                         });

TEST_F(ModeSelectionTest, ContinueWithoutContinuationFileReportsAndStillSetsTheMode)
{
    FRiredudod->Zufall1Click();
    FRiredudod->LearnContinueClick();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral(" nicht öffnen!")));
    EXPECT_EQ(FRiredudod->Mode, 2);
    EXPECT_EQ(FRiredudod->UnitOrder, 0);
    EXPECT_EQ(Form().LModus->text(), QStringLiteral("- Reihenfolge -"));
    EXPECT_EQ(Form().GO->text(), QStringLiteral("Lerneinheit Fortsetzen"));
    EXPECT_EQ(ReadSetting(riredudod::ValueMode), "cnt");
}

} // namespace
