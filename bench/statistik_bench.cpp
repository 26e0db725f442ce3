// The statistics window over a long history: building the learning curves of a profile of
// 10,000 saved units, and switching between two tabs as the user sees it (curve rebuilt and
// the chart painted). Switching should stay well under 50 ms.
#include "application.h"
#include "catalogue_fixture.h"
#include "constants.h"
#include "deferredchartview.h"
#include "globalwindows.h"
#include "riredudodmain.h"
#include "scrambledstring.h"
#include "scripted_platform.h"
#include "statistik_testing.h"
#include "uregistry.h"

#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <QDir>
#include <QEvent>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Units = 10000;
// 10,000 units at 25 per day span 400 days.
constexpr int UnitsPerDay = 25;

// A profile of 10,000 units over 400 days, started once for all benchmarks.
class LongHistory {
public:
    // The settings path, APPDATA, the registry profile name and the working directory are all set
    // before StartUp, so the program reads the temporary catalogue and profile; the learning curve
    // window is then opened and its pending events handled.
    LongHistory()
    {
        work = temp.filePath(QStringLiteral("work"));
        const QString data = temp.filePath(QStringLiteral("appdata")) + QStringLiteral("/Riredudod");
        QDir().mkpath(work);
        qputenv("APPDATA", temp.filePath(QStringLiteral("appdata")).toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.filePath(QStringLiteral("settings")));
        std::vector<std::vector<QDATA_STRUCT>> subjects;
        for (int count : {100, 150, 30, 60, 12, 120, 140, 50, 60})
            subjects.push_back(testsupport::Questions(count));
        testsupport::WriteCatalogue(work.toStdString(), riredudod::CatalogueUltralight, subjects);
        RegistryAccess(riredudod::RegistryKey).WriteValue(riredudod::ValueProfile, "Lang");
        testsupport::WriteBytes((data + QStringLiteral("/profile/Lang__ul/Lang__ul.pfl")).toStdString(), Profile());
        cwd = std::make_unique<testsupport::ScopedWorkingDirectory>(work.toStdString());
        riredudod::StartUp();
        FRiredudod->Lernkurve1Click();
        QApplication::processEvents();
    }
    ~LongHistory() { riredudod::DestroyWindows(); }

    // Name, start date, then for each unit a date, the value 8 and nine pairs of counts, the
    // second one a quarter of a draw, so 0 to 10.
    static std::string Profile()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> answers(0, 40);
        std::string bytes;
        riredudod::AppendScrambledString(bytes, "Lang");
        riredudod::AppendScrambledString(bytes, "01.01.2025");
        for (int unit = 0; unit < Units; ++unit) {
            const int day = unit / UnitsPerDay;
            char date[16];
            // Only days 1 to 28 and 12 months of 28 days (336 per year) are used, so every date is
            // valid; unit 9000 gives day 360, which becomes "25.01.2026".
            std::snprintf(date, sizeof date, "%02d.%02d.%04d", day % 28 + 1, day / 28 % 12 + 1, 2025 + day / 336);
            riredudod::AppendScrambledString(bytes, date);
            riredudod::AppendInt32(bytes, 8);
            for (int s = 0; s < 9; ++s) {
                riredudod::AppendInt32(bytes, answers(random));
                riredudod::AppendInt32(bytes, answers(random) / 4);
            }
        }
        return bytes;
    }

    // temp is destroyed last, after cwd has restored the working directory.
    QTemporaryDir temp;
    QString work;
    testsupport::ScriptedPlatform platform;
    std::unique_ptr<testsupport::ScopedWorkingDirectory> cwd;
};

// Made at the first benchmark and ended before the application object, which its windows need.
std::unique_ptr<LongHistory>& HistoryHolder()
{
    static std::unique_ptr<LongHistory> history;
    return history;
}

LongHistory& History()
{
    // Created on first use; main resets it before the application object is destroyed.
    if (!HistoryHolder())
        HistoryHolder() = std::make_unique<LongHistory>();
    return *HistoryHolder();
}

// state.range(0): 0 by unit, 1 by day; state.range(1): 0 absolute, 1 percent.
void BM_CurveOf10000Units(benchmark::State& state)
{
    History();
    Ui::TFPStatistik& form = TFPStatistik::Testing::Form(*FPStatistik);
    (state.range(0) ? form.MTage : form.MLernEinheiten)->trigger();
    (state.range(1) ? form.MRelativ : form.MAbsolut)->trigger();
    for (auto _ : state)
        TFPStatistik::Testing::Redraw(*FPStatistik);
    // The larger point count of the two series.
    const int drawn = std::max(TFPStatistik::Testing::SChartCorrect(*FPStatistik)->count(),
                               TFPStatistik::Testing::SDiff(*FPStatistik)->count());
    state.counters["drawnPoints"] = static_cast<double>(drawn);
}
BENCHMARK(BM_CurveOf10000Units)->ArgNames({"byDay", "percent"})->Args({0, 0})->Args({1, 0})->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // The widget must outlive the counter, whose destructor removes the filter.
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets each paint still reach the widget.
        return false;
    }
    int paints = 0;

private:
    QWidget* widget_;
};

// A tab change as the user sees it: the curve rebuilt, then the events that follow, the
// chart's repaint among them.
void BM_SwitchTabs(benchmark::State& state)
{
    History();
    Ui::TFPStatistik& form = TFPStatistik::Testing::Form(*FPStatistik);
    form.MLernEinheiten->trigger();
    form.MAbsolut->trigger();
    // Handles the events from the menu changes before counting starts, so their paints are not
    // counted.
    QApplication::processEvents();
    PaintCounter counter(form.SChart->view()->viewport());
    int tab = 0;
    for (auto _ : state) {
        // Alternates between tabs 0 and 1, so every round is a real change.
        tab = tab == 0 ? 1 : 0;
        form.TTopics->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    state.counters["paintsPerSwitch"] = static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SwitchTabs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    riredudod::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Windows are destroyed while the application object still exists.
    HistoryHolder().reset();
    benchmark::Shutdown();
    return 0;
}
