// The learning curves of the statistics window: tabs, the X-axis and value menus.
#include "statistik_fixture.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTabBar>
#include <QValueAxis>

using namespace testsupport;

namespace {

// Right and wrong of one subject in every block: block b gives subject s (s + b right, b wrong).
std::vector<std::pair<int32_t, int32_t>> Block(int32_t b)
{
    std::vector<std::pair<int32_t, int32_t>> rightWrong;
    // Nine subjects, one per entry of ExamCounts; subject 1 (Technik, on tab 2) thus gets 1 + b
    // right and b wrong.
    for (int32_t s = 0; s < 9; ++s)
        rightWrong.emplace_back(s + b, b);
    return rightWrong;
}

class StatistikCurvesTest : public StatistikFixture {
protected:
    StatistikCurvesTest()
    {
        // Two blocks share 01.03.2026 and one falls on 02.03.2026, so the day view merges blocks 1
        // and 2: Technik has 2 + 3 = 5 right and 1 + 2 = 3 wrong on the first day, and 4 right and
        // 3 wrong on the second.
        history = {{"01.03.2026", Block(1)}, {"01.03.2026", Block(2)}, {"02.03.2026", Block(3)}};
    }

    // Returns the y values only after checking that point i sits at x = i, so a curve thinned or
    // shifted along the X-axis fails here; the long-history test reads its points directly for
    // that reason.
    static std::vector<double> Values(const QLineSeries* series)
    {
        std::vector<double> values;
        const QList<QPointF> points = series->points();
        for (qsizetype x = 0; x < points.size(); ++x) {
            EXPECT_DOUBLE_EQ(points[x].x(), static_cast<double>(x));
            values.push_back(points[x].y());
        }
        return values;
    }

    QString Title() { return Form().SChart->chart()->title(); }
    double AxisMax() { return SChartLeftAxis()->max(); }
};

TEST_F(StatistikCurvesTest, CurvesFollowTheTabsAndTheMenus)
{
    FRiredudod->Lernkurve1Click();
    // Tab "Gesamt" by unit: each block summed over the nine subjects (36 + 9b right, 9b wrong).
    EXPECT_EQ(Title(), QStringLiteral("Lernkurve : Gesamt"));
    EXPECT_EQ(SChartBottomAxis()->titleText(), QStringLiteral("Lern-Einheit"));
    // The leading 0 is the point zero each curve starts with; then block 1 gives 36 + 9 = 45,
    // block 2 gives 54 and block 3 gives 63.
    EXPECT_EQ(Values(SChartCorrect()), (std::vector<double>{0, 45, 54, 63}));
    EXPECT_EQ(Values(SChartFalse()), (std::vector<double>{0, 9, 18, 27}));
    // 225 is the sum of ExamCounts, so the axis ends at the total question count plus one per
    // subject.
    EXPECT_DOUBLE_EQ(AxisMax(), 225 + 9);

    // Tab 0 is Gesamt and tab 1 is Flugfunk, so tab 2 is Technik; its 40 questions plus one give
    // the axis maximum of 41.
    Form().TTopics->setCurrentIndex(2);
    EXPECT_EQ(Title(), QStringLiteral("Lernkurve : Technik"));
    EXPECT_EQ(Values(SChartCorrect()), (std::vector<double>{0, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(AxisMax(), 41);

    Form().MTage->trigger();
    EXPECT_TRUE(Form().MTage->isChecked());
    EXPECT_FALSE(Form().MLernEinheiten->isChecked());
    EXPECT_EQ(SChartBottomAxis()->titleText(), QStringLiteral("Tag"));
    EXPECT_EQ(Values(SChartCorrect()), (std::vector<double>{0, 5, 4}));
    EXPECT_EQ(Values(SChartFalse()), (std::vector<double>{0, 3, 3}));

    // Relative mode shows SDiff in place of the two count curves, holding right answers as percent
    // of the subject's 40 questions: 5 right on day one give 12.5, and 4 give 10.
    Form().MRelativ->trigger();
    EXPECT_TRUE(Form().MRelativ->isChecked());
    EXPECT_FALSE(Form().MAbsolut->isChecked());
    EXPECT_TRUE(SDiff()->isVisible());
    EXPECT_FALSE(SChartCorrect()->isVisible());
    EXPECT_FALSE(SChartFalse()->isVisible());
    EXPECT_EQ(SChartLeftAxis()->titleText(), QStringLiteral("Fragen (Prozent)"));
    EXPECT_EQ(Values(SDiff()), (std::vector<double>{0, 5 * (100.0 / 40), 4 * (100.0 / 40)}));
    // A hidden curve is cut back to its point zero instead of keeping values from the other mode.
    EXPECT_EQ(Values(SChartCorrect()), std::vector<double>{0});
    EXPECT_DOUBLE_EQ(AxisMax(), 101);

    // Tab "Gesamt" in percent: the total counts one more per subject.
    Form().TTopics->setCurrentIndex(0);
    // 99 = 45 + 54 right on day one and 63 on day two, each taken against 234 = 225 + 9.
    EXPECT_EQ(Values(SDiff()), (std::vector<double>{0, 99 * (100.0 / 234), 63 * (100.0 / 234)}));

    // Going back to units and counts restores both count curves with the unit values and cuts
    // SDiff back to its point zero.
    Form().MLernEinheiten->trigger();
    Form().MAbsolut->trigger();
    EXPECT_TRUE(SChartCorrect()->isVisible());
    EXPECT_FALSE(SDiff()->isVisible());
    EXPECT_EQ(SChartLeftAxis()->titleText(), QStringLiteral("Fragen (Anzahl)"));
    EXPECT_EQ(Values(SChartCorrect()), (std::vector<double>{0, 45, 54, 63}));
    EXPECT_EQ(Values(SDiff()), std::vector<double>{0});

    // Showing again starts on tab "Gesamt" and keeps the menu choices.
    Form().TTopics->setCurrentIndex(5);
    Form().MTage->trigger();
    FPStatistik->close();
    FRiredudod->Lernkurve1Click();
    // Reopening resets the tab to Gesamt, while the day view stays chosen, so Gesamt shows the
    // per-day sums 99 and 63.
    EXPECT_EQ(Form().TTopics->currentIndex(), 0);
    EXPECT_EQ(Title(), QStringLiteral("Lernkurve : Gesamt"));
    EXPECT_EQ(Values(SChartCorrect()), (std::vector<double>{0, 99, 63}));
}

TEST_F(StatistikCurvesTest, AClickOnTheCheckedItemKeepsItChecked)
{
    FRiredudod->Lernkurve1Click();
    // QAction::trigger flips a checkable action, so triggering the items that are already checked
    // would uncheck them unless the window keeps the chosen item of each pair checked.
    Form().MLernEinheiten->trigger();
    Form().MAbsolut->trigger();
    EXPECT_TRUE(Form().MLernEinheiten->isChecked());
    EXPECT_FALSE(Form().MTage->isChecked());
    EXPECT_TRUE(Form().MAbsolut->isChecked());
    EXPECT_FALSE(Form().MRelativ->isChecked());
}

TEST_F(StatistikCurvesTest, AUnitJustEndedIsOnTheCurve)
{
    // A Technik unit of 7 right and 2 wrong becomes a fourth block; EndUnit reopens the curves,
    // which then end at 7.
    Engine().StartUnit(riredudod::ModeCatalogueOrder, 0);
    Answer(1, 7, 2);
    EndUnit(false);
    Form().TTopics->setCurrentIndex(2);
    EXPECT_EQ(Values(SChartCorrect()), (std::vector<double>{0, 2, 3, 4, 7}));
}

class StatistikEmptyCurvesTest : public StatistikFixture {};

TEST_F(StatistikEmptyCurvesTest, AProfileWithoutHistoryDrawsPointZero)
{
    FRiredudod->Lernkurve1Click();
    // With no history each curve still holds its point zero; the day view adds one more point, and
    // that point's percent value is 0.
    EXPECT_EQ(SChartCorrect()->count(), 1);
    EXPECT_EQ(SChartFalse()->count(), 1);
    Form().MTage->trigger();
    EXPECT_EQ(SChartCorrect()->count(), 2);
    Form().MRelativ->trigger();
    ASSERT_EQ(SDiff()->count(), 2);
    EXPECT_EQ(SDiff()->at(1).y(), 0);
}

TEST_F(StatistikEmptyCurvesTest, ALongHistoryIsDrawnToItsLastUnitWithFewerPoints)
{
    FRiredudod->Lernkurve1Click();
    SAVEANALYSE_STRUCT save;
    save.profileName = "Anna";
    // Nine subjects of 5000 empty blocks each; only the last block of subject 0 (Flugfunk, on tab
    // 1) has answers.
    save.history.assign(9, std::vector<SAVEDATA_STRUCT>(5000));
    save.history[0][4999].right = 17;
    FPStatistik->SetHistory(save);
    Form().TTopics->setCurrentIndex(1);
    const QList<QPointF> points = SChartCorrect()->points();
    // The curve is thinned below one point per block, but it still starts at the origin and ends
    // at the last unit's x value rather than its index.
    EXPECT_LT(points.size(), 5001);
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points.front(), QPointF(0, 0));
    EXPECT_EQ(points.back(), QPointF(5000, 17));
    EXPECT_DOUBLE_EQ(SChartBottomAxis()->max(), 5000);
}

} // namespace
