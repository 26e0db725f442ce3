// The program's end on SIGTERM (a logout or shutdown) with a running unit and a learning
// history of 3,000 units: the time from the signal until the process has ended, the unit saved.
// The desktop gives a program a few seconds before it kills it; this should stay well under 2 s.
// The real program runs offscreen, a scripted user preloaded into it starts the unit.
#include "historyfile.h"
#include "program_run.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>

namespace {

void BM_EndOnSignalWith3000Units(benchmark::State& state)
{
    for (auto _ : state) {
        testsupport::ProgramRun run;
        std::string profile = riredudod::BuildProfileHeader("Max", "01.02.2026");
        for (int unit = 0; unit < 3000; ++unit) {
            std::vector<ANALYSE_STRUCT> totals(riredudod::SubjectCount);
            for (ANALYSE_STRUCT& subject : totals) {
                subject.right = 10 + unit % 20;
                subject.wrong = unit % 7;
            }
            profile += riredudod::BuildHistoryBlock("0" + std::to_string(unit % 9 + 1) + ".03.2026", totals);
        }
        testsupport::ProgramRun::WriteFile(run.ProfileFile(), profile);
        if (!run.StartScene(QStringLiteral("unit"))) {
            state.SkipWithError("the unit did not start");
            return;
        }
        const auto signalled = std::chrono::steady_clock::now();
        run.Signal(SIGTERM);
        const int status = run.ExitStatus();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - signalled;
        if (status != 0) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
        state.SetIterationTime(took.count());
        state.counters["end_ms"] = took.count() * 1000;
    }
}
BENCHMARK(BM_EndOnSignalWith3000Units)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
