#include "curves.h"

#include <algorithm>

namespace riredudod {

namespace {

// Calls visit(record) in the order a curve walks the records of a tab: the subject's list, or
// for tab 0 unit by unit and within a unit subject by subject.
template <typename Visit>
void WalkRecords(const History& history, int tab, Visit visit)
{
    if (tab > 0) {
        if (static_cast<std::size_t>(tab) <= history.size()) {
            for (const SAVEDATA_STRUCT& record : history[static_cast<std::size_t>(tab - 1)])
                visit(record, true);
        }
        return;
    }
    if (tab < 0 || history.empty())
        return;
    const std::size_t units = history[0].size();
    for (std::size_t u = 0; u < units; ++u) {
        bool first = true;
        for (const std::vector<SAVEDATA_STRUCT>& subject : history) {
            if (u < subject.size()) {
                visit(subject[u], first);
                first = false;
            }
        }
    }
}

} // namespace

std::vector<CurvePoint> CurvePointsByUnit(const History& history, int tab)
{
    std::vector<CurvePoint> points;
    WalkRecords(history, tab, [&](const SAVEDATA_STRUCT& record, bool startsUnit) {
        // In tab 0 the subjects of one unit add up to one point; a subject tab has one record per unit.
        if (startsUnit || tab > 0)
            points.emplace_back();
        points.back().wrong += record.wrong;
        points.back().right += record.right;
    });
    return points;
}

std::vector<CurvePoint> CurvePointsByDay(const History& history, int tab)
{
    std::vector<CurvePoint> points;
    CurvePoint sums;
    const std::string* day = nullptr;
    WalkRecords(history, tab, [&](const SAVEDATA_STRUCT& record, bool) {
        if (day && record.date != *day) {
            points.push_back(sums);
            sums = CurvePoint{};
        }
        day = &record.date;
        sums.wrong += record.wrong;
        sums.right += record.right;
    });
    points.push_back(sums);
    return points;
}

CurveScale CurveScaleOf(const std::vector<int32_t>& questionCounts, int tab, bool percent)
{
    CurveScale scale;
    if (tab == 0) {
        // The total counts one more per subject than there are questions, as the axis does.
        for (int32_t count : questionCounts)
            scale.maximum += static_cast<double>(count) + 1;
        scale.total = static_cast<int32_t>(scale.maximum);
    } else if (tab > 0 && static_cast<std::size_t>(tab) <= questionCounts.size()) {
        scale.total = questionCounts[static_cast<std::size_t>(tab - 1)];
        scale.maximum = static_cast<double>(scale.total) + 1;
    } else {
        // No count for this subject yet: the axis still needs a range.
        scale.maximum = 1;
    }
    if (percent)
        scale.maximum = 101;
    return scale;
}

double PercentRight(int32_t right, int32_t total)
{
    if (total <= 0)
        return 0;
    return static_cast<double>(std::min(right, total)) * (100.0 / total);
}

LearningCurve BuildLearningCurve(const History& history, const std::vector<int32_t>& questionCounts, int tab,
                                 bool byDay, bool percent)
{
    LearningCurve curve;
    curve.wrong.push_back(0);
    curve.right.push_back(0);
    curve.percent.push_back(0);
    const CurveScale scale = CurveScaleOf(questionCounts, tab, percent);
    curve.maximum = scale.maximum;
    const std::vector<CurvePoint> points = byDay ? CurvePointsByDay(history, tab) : CurvePointsByUnit(history, tab);
    if (percent) {
        curve.percent.reserve(points.size() + 1);
        for (const CurvePoint& point : points)
            curve.percent.push_back(PercentRight(point.right, scale.total));
        return curve;
    }
    curve.wrong.reserve(points.size() + 1);
    curve.right.reserve(points.size() + 1);
    for (const CurvePoint& point : points) {
        // The axis is only ever raised, to the larger of the two values, without headroom.
        if (point.wrong > curve.maximum || point.right > curve.maximum)
            curve.maximum = std::max(point.wrong, point.right);
        curve.wrong.push_back(point.wrong);
        curve.right.push_back(point.right);
    }
    return curve;
}

std::vector<std::size_t> DrawnPositions(const std::vector<double>& values, std::size_t columns)
{
    std::vector<std::size_t> positions;
    const std::size_t n = values.size();
    if (columns == 0 || n <= 4 * columns) {
        positions.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            positions[i] = i;
        return positions;
    }
    positions.reserve(4 * columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t first = c * n / columns;
        const std::size_t last = (c + 1) * n / columns - 1;
        std::size_t low = first;
        std::size_t high = first;
        for (std::size_t i = first + 1; i <= last; ++i) {
            if (values[i] < values[low])
                low = i;
            if (values[i] > values[high])
                high = i;
        }
        std::size_t kept[] = {first, std::min(low, high), std::max(low, high), last};
        for (std::size_t i : kept) {
            if (positions.empty() || positions.back() != i)
                positions.push_back(i);
        }
    }
    return positions;
}

} // namespace riredudod
