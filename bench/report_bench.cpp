// "Beenden" after a learning unit: one block appended to a learning report that holds 3,000
// units already. The whole report is read, scanned and written again, so the cost grows
// with the bytes a block takes. The report is put back before each round, untimed.
#include "catalogue.h"
#include "reportfile.h"
#include "reporttext.h"
#include "rtf.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace riredudod;

// A unit's block as the statistics window writes it: values of one to three digits.
ReportBlock Block(int seed)
{
    std::vector<ReportColumn> subjects;
    int sums[4] = {};
    for (int s = 0; s < SubjectCount; ++s) {
        ReportColumn column{QString::fromUtf8(Subjects()[static_cast<std::size_t>(s)].gridHeading), {}};
        for (int row = 0; row < 4; ++row) {
            const int value = (seed * (s + 3) * (row + 7)) % (row == 3 ? 300 : 120);
            column.values[static_cast<std::size_t>(row)] = QString::number(value);
            sums[row] += value;
        }
        subjects.push_back(column);
    }
    ReportColumn total{QStringLiteral("Summe"), {}};
    for (int row = 0; row < 4; ++row)
        total.values[static_cast<std::size_t>(row)] = QString::number(sums[row]);
    return LearningReportBlock(QStringLiteral("09.03.2026"), QStringLiteral("10:15:00"), subjects, total);
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        std::abort();
}

// The bytes that appending the block adds to a report.
std::string Appended(const ReportBlock& block)
{
    const std::string empty = BuildRtf({});
    std::string grown = empty;
    AppendToRtf(grown, block.paragraphs, block.tabStops);
    return grown.substr(empty.rfind('}'), grown.size() - empty.size());
}

// A report of the given number of units, as appending them one by one leaves it, without
// scanning it anew for each.
std::string Report(int units)
{
    const ReportBlock first = Block(1);
    std::string report = BuildRtf(first.paragraphs, first.tabStops);
    const std::size_t end = report.rfind('}');
    std::string blocks;
    for (int unit = 2; unit <= units; ++unit)
        blocks += Appended(Block(unit));
    report.insert(end, blocks);
    return report;
}

void BM_AppendLearningReport(benchmark::State& state)
{
    const auto units = static_cast<int>(state.range(0));
    const std::string report = Report(units);
    testsupport::TempFolder folder;
    const QString path = QString::fromStdString((folder.Path() / "Anna-Lernverlauf.rtf").string());
    const ReportBlock next = Block(units + 1);
    for (auto _ : state) {
        state.PauseTiming();
        WriteBytes(path, report);
        state.ResumeTiming();
        if (AppendLearningReport(path, next.paragraphs, next.tabStops) != ReportStatus::Written)
            state.SkipWithError("the report was not written");
    }
    state.counters["block_bytes"] = static_cast<double>(Appended(next).size());
    state.counters["report_bytes"] = static_cast<double>(report.size());
}
BENCHMARK(BM_AppendLearningReport)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
