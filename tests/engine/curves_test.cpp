/*
 * Exercises the learning-curve arithmetic on hand-built histories, where tab 0 means the sum over
 * all nine subjects and tab n means subject n-1. Records become points per unit or per run of
 * equal dates, and CurveScaleOf picks the axis top and question total. PercentRight gives a
 * clamped percentage, BuildLearningCurve joins these behind a leading zero point, and
 * DrawnPositions thins long curves to a few positions per screen column.
 */
#include "curves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace riredudod;

namespace {

SAVEDATA_STRUCT Record(const std::string& date, int32_t wrong, int32_t right)
{
    SAVEDATA_STRUCT r;
    r.date = date;
    r.wrong = wrong;
    r.right = right;
    return r;
}

// Nine subjects; each block gives subject s the values (wrong + s, right + s).
History Blocks(const std::vector<std::tuple<std::string, int32_t, int32_t>>& blocks)
{
    History history(9);
    for (const auto& [date, wrong, right] : blocks)
        for (int32_t s = 0; s < 9; ++s)
            history[static_cast<std::size_t>(s)].push_back(Record(date, wrong + s, right + s));
    return history;
}

std::vector<std::pair<int32_t, int32_t>> Pairs(const std::vector<CurvePoint>& points)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const CurvePoint& p : points)
        pairs.emplace_back(p.wrong, p.right);
    return pairs;
}

using PairList = std::vector<std::pair<int32_t, int32_t>>;

TEST(CurvePoints, SubjectTabByUnitTakesEachRecord)
{
    const History history = Blocks({{"01.03.2026", 1, 2}, {"01.03.2026", 3, 4}});
    // Tab 1 reads subject 0 unchanged; tab 9 reads subject 8, whose values carry an offset of 8,
    // so {1, 2} becomes {9, 10}.
    EXPECT_EQ(Pairs(CurvePointsByUnit(history, 1)), (PairList{{1, 2}, {3, 4}}));
    EXPECT_EQ(Pairs(CurvePointsByUnit(history, 9)), (PairList{{9, 10}, {11, 12}}));
}

TEST(CurvePoints, TotalTabByUnitSumsTheNineSubjectsOfEachUnit)
{
    // Unit 1 sums wrong 1 over nine subjects, giving 9, plus the 36 from the offsets, so 45; unit
    // 2 gives 2 × 9 + 36 = 54 right.
    const History history = Blocks({{"a", 0, 0}, {"a", 1, 0}, {"b", 0, 2}});
    // Subjects add 0 + 1 + ... + 8 = 36 to each sum.
    EXPECT_EQ(Pairs(CurvePointsByUnit(history, 0)), (PairList{{36, 36}, {45, 36}, {36, 54}}));
}

TEST(CurvePoints, ByDayGroupsAdjacentEqualDatesOnly)
{
    History history(9);
    history[3] = {Record("D1", 1, 10), Record("D1", 2, 20), Record("D2", 3, 30), Record("D3", 4, 40),
                  Record("D3", 5, 50), Record("D1", 6, 60)};
    // The two leading D1 records merge to {3, 30} and the two D3 records to {9, 90}; the last D1
    // follows D3, so it starts a new point {6, 60} instead of joining the first.
    EXPECT_EQ(Pairs(CurvePointsByDay(history, 4)), (PairList{{3, 30}, {3, 30}, {9, 90}, {6, 60}}));
}

TEST(CurvePoints, TotalTabByDaySumsWholeDays)
{
    const History history = Blocks({{"D1", 1, 1}, {"D1", 1, 1}, {"D2", 0, 5}});
    // Day D1 holds two units, so its wrong sum is 2 × (9 × 1 + 36) = 90; day D2 gives 0 + 36 wrong
    // and 9 × 5 + 36 = 81 right.
    EXPECT_EQ(Pairs(CurvePointsByDay(history, 0)), (PairList{{90, 90}, {36, 81}}));
}

TEST(CurvePoints, DatesCompareByteForByte)
{
    History history(9);
    history[0] = {Record("1.3.2026", 1, 1), Record("01.03.2026", 1, 1)};
    // The two strings differ as bytes, so they form two points although they write the same
    // calendar day.
    EXPECT_EQ(CurvePointsByDay(history, 1).size(), 2u);
}

TEST(CurvePoints, TotalTabSkipsSubjectsWithoutTheUnitAndStopsAtTheFirstList)
{
    History history(9);
    history[0] = {Record("a", 1, 1), Record("a", 2, 2)};
    history[4] = {Record("a", 10, 10)};
    history[8] = {Record("a", 5, 5), Record("a", 5, 5), Record("a", 7, 7)};
    // Unit 0 adds subjects 0, 4 and 8: 1 + 10 + 5 = 16; unit 1 skips subject 4, which has no
    // second record, giving 2 + 5 = 7. Subject 0's list holds two records, so subject 8's third
    // record makes no third point.
    EXPECT_EQ(Pairs(CurvePointsByUnit(history, 0)), (PairList{{16, 16}, {7, 7}}));
}

TEST(CurvePoints, EmptyHistoryGivesNoUnitAndOneEmptyDay)
{
    for (const History& history : {History{}, History(9)}) {
        for (int tab : {0, 1, 9}) {
            EXPECT_TRUE(CurvePointsByUnit(history, tab).empty()) << tab;
            EXPECT_EQ(Pairs(CurvePointsByDay(history, tab)), (PairList{{0, 0}})) << tab;
        }
    }
}

struct ScaleCase {
    std::string name;
    std::vector<int32_t> counts;
    int tab;
    bool percent;
    double maximum;
    int32_t total;
};

class CurveScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CurveScaleTable, AxisAndTotal)
{
    const ScaleCase& c = GetParam();
    const CurveScale scale = CurveScaleOf(c.counts, c.tab, c.percent);
    EXPECT_DOUBLE_EQ(scale.maximum, c.maximum);
    EXPECT_EQ(scale.total, c.total);
}

const std::vector<int32_t> Hundreds(9, 100);

// Total tab: 9 × 100 plus one per subject gives 909 for both axis and total. Tab 2 reads counts[1]
// = 30 and puts the axis at 31. Percent mode fixes the axis at 101 while the total still follows
// the tab. With no counts a subject tab gets axis 1, the total tab axis 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveScaleTable,
    ::testing::Values(ScaleCase{"totalCountsOneMorePerSubject", Hundreds, 0, false, 909, 909},
                      ScaleCase{"subjectAxisOneAboveItsCount", {40, 30}, 2, false, 31, 30},
                      ScaleCase{"percentAxisIs101", {40, 30}, 1, true, 101, 40},
                      ScaleCase{"percentTotalTab", Hundreds, 0, true, 101, 909},
                      ScaleCase{"noCountsYet", {}, 3, false, 1, 0},
                      ScaleCase{"noCountsTotalTab", {}, 0, false, 0, 0}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// Right answers above the total clamp to 100 and a zero total gives 0; other values come out as
// right × (100 / total).
TEST(PercentRight, LimitsAndZeroTotal)
{
    EXPECT_DOUBLE_EQ(PercentRight(1, 3), 100.0 / 3);
    EXPECT_DOUBLE_EQ(PercentRight(50, 40), 100);
    EXPECT_DOUBLE_EQ(PercentRight(909, 909), 100);
    EXPECT_DOUBLE_EQ(PercentRight(900, 909), 900 * (100.0 / 909));
    EXPECT_DOUBLE_EQ(PercentRight(5, 0), 0);
}

TEST(LearningCurve, StartsAtZeroAndRaisesTheAxisToTheLargerValue)
{
    // A subject of 40 questions, two units of 30 right on one day.
    History history(9);
    // By day both units join D1, giving right 60 and wrong 3 behind the leading zero, while the
    // percent line keeps only its zero outside percent mode. The axis starts at 40 + 1 = 41 and
    // rises to 60 because the day sum exceeds it; by unit each 30 stays below, so it remains 41.
    history[0] = {Record("D1", 2, 30), Record("D1", 1, 30)};
    const std::vector<int32_t> counts = {40, 1, 1, 1, 1, 1, 1, 1, 1};
    const LearningCurve byDay = BuildLearningCurve(history, counts, 1, true, false);
    EXPECT_EQ(byDay.right, (std::vector<double>{0, 60}));
    EXPECT_EQ(byDay.wrong, (std::vector<double>{0, 3}));
    EXPECT_EQ(byDay.percent, std::vector<double>{0});
    EXPECT_DOUBLE_EQ(byDay.maximum, 60);

    const LearningCurve byUnit = BuildLearningCurve(history, counts, 1, false, false);
    EXPECT_EQ(byUnit.right, (std::vector<double>{0, 30, 30}));
    EXPECT_DOUBLE_EQ(byUnit.maximum, 41);
}

TEST(LearningCurve, PercentModeFillsOnlyThePercentLine)
{
    History history(9);
    // Fifty right against 40 questions clamps to 100 percent; the wrong and right lines keep only
    // their zero and the axis is the fixed 101.
    history[0] = {Record("D1", 0, 25), Record("D1", 0, 25)};
    const std::vector<int32_t> counts = {40, 1, 1, 1, 1, 1, 1, 1, 1};
    const LearningCurve curve = BuildLearningCurve(history, counts, 1, true, true);
    EXPECT_EQ(curve.percent, (std::vector<double>{0, 100}));
    EXPECT_EQ(curve.wrong, std::vector<double>{0});
    EXPECT_EQ(curve.right, std::vector<double>{0});
    EXPECT_DOUBLE_EQ(curve.maximum, 101);
}

TEST(LearningCurve, EmptyProfile)
{
    // With no records the by-unit curve is only its leading zero, while by day the single empty
    // {0, 0} day adds a second zero percentage.
    const LearningCurve byUnit = BuildLearningCurve(History(9), std::vector<int32_t>(9, 5), 0, false, false);
    EXPECT_EQ(byUnit.right, std::vector<double>{0});
    const LearningCurve byDay = BuildLearningCurve(History(9), std::vector<int32_t>(9, 5), 0, true, true);
    EXPECT_EQ(byDay.percent, (std::vector<double>{0, 0}));
}

TEST(DrawnPositions, ShortCurvesKeepEveryPoint)
{
    // Each column keeps at most its two ends, its minimum and its maximum, so four values in one
    // column lose nothing; with zero columns every position is kept.
    EXPECT_EQ(DrawnPositions({}, 10), std::vector<std::size_t>{});
    EXPECT_EQ(DrawnPositions({5, 1, 7, 3}, 1), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(DrawnPositions({5, 1}, 0), (std::vector<std::size_t>{0, 1}));
}

TEST(DrawnPositions, LongCurvesKeepEachColumnsEndsAndExtremes)
{
    // Two columns of six values each.
    const std::vector<double> values = {3, 9, 4, 0, 5, 6, /**/ 2, 2, 8, 1, 7, 5};
    // Column one {3, 9, 4, 0, 5, 6} keeps ends 0 and 5, maximum at 1 and minimum at 3; column two
    // keeps ends 6 and 11, maximum at 8, minimum at 9. In the next call column one's maximum is
    // its start 0 and column two's minimum its end 9.
    EXPECT_EQ(DrawnPositions(values, 2), (std::vector<std::size_t>{0, 1, 3, 5, 6, 8, 9, 11}));
    // An end that is also an extreme is kept once.
    EXPECT_EQ(DrawnPositions({9, 1, 2, 3, 4, 5, 6, 7, 8, 0}, 2), (std::vector<std::size_t>{0, 1, 4, 5, 8, 9}));
}

TEST(DrawnPositions, TenThousandUnitsFitTheColumns)
{
    std::vector<double> values(10000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>((i * 7919) % 101);
    const std::vector<std::size_t> drawn = DrawnPositions(values, 700);
    // 700 columns of at most four kept positions each allow 2800.
    EXPECT_LE(drawn.size(), 2800u);
    EXPECT_EQ(drawn.front(), 0u);
    EXPECT_EQ(drawn.back(), 9999u);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
}

} // namespace
