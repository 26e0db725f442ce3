#pragma once
// The learning curve of a profile's history: its points by learning unit or by day, for all
// subjects (tab 0) or one subject (tab k is subject k - 1), as totals or as a percentage.
#include "structs.h"

#include <cstdint>
#include <vector>

namespace riredudod {

using History = std::vector<std::vector<SAVEDATA_STRUCT>>;

struct CurvePoint {
    int32_t wrong = 0;
    int32_t right = 0;
};

// One point per history block (a learning unit or an exam).
std::vector<CurvePoint> CurvePointsByUnit(const History& history, int tab);
// One point per run of adjacent records with the same date text; no records give one empty point.
std::vector<CurvePoint> CurvePointsByDay(const History& history, int tab);

// The left axis' maximum before any point is added, and the question total a percentage refers to.
struct CurveScale {
    double maximum = 0;
    int32_t total = 0;
};
CurveScale CurveScaleOf(const std::vector<int32_t>& questionCounts, int tab, bool percent);

// right in percent of total, right limited to total; 0 when the total is not positive.
double PercentRight(int32_t right, int32_t total);

// The series as the chart shows them: each starts with 0 at x = 0, point n stands at x = n.
// Only the series of the chosen mode get the points; the others keep their 0.
struct LearningCurve {
    std::vector<double> wrong;
    std::vector<double> right;
    std::vector<double> percent;
    double maximum = 0;
};
LearningCurve BuildLearningCurve(const History& history, const std::vector<int32_t>& questionCounts, int tab,
                                 bool byDay, bool percent);

// The positions of a curve worth drawing when it has far more points than the chart has pixel
// columns: the values are cut into `columns` runs of neighbouring positions, and each run keeps
// its first, lowest, highest and last point, so the drawn line looks the same. A curve of at
// most four points per column keeps them all. Ascending positions.
std::vector<std::size_t> DrawnPositions(const std::vector<double>& values, std::size_t columns);

} // namespace riredudod
