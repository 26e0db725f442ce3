// The program's start-up, from launching the process to the first paint of its first window,
// beside a bare Qt window with a menu bar started the same way. Both run offscreen unless
// QT_QPA_PLATFORM names another platform (xcb on a display, say). The program starts on the
// demo catalogue with a profile of 200 saved units, so no box opens. The counter "ratio" is
// the program's time over the bare window's; it should stay within 1.3. "ready_ms" is the time
// until the program's message loop starts, every window built: work moved behind the first
// paint still shows there.
#include "catalogue_fixture.h"
#include "constants.h"
#include "scrambledstring.h"
#include "temp_folder.h"
#include "uregistry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class StartFolders {
public:
    StartFolders()
    {
        const fs::path work = folder.Path() / "work";
        fs::create_directories(work);
        fs::copy(RIREDUDOD_DEMO_WORK, work, fs::copy_options::recursive);
        const fs::path appData = folder.Path() / "appdata";
        setenv("APPDATA", appData.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        RegistryAccess(riredudod::RegistryKey).WriteValue(riredudod::ValueProfile, "Bench");
        std::string profile;
        riredudod::AppendScrambledString(profile, "Bench");
        riredudod::AppendScrambledString(profile, "01.03.2026");
        for (int unit = 0; unit < 200; ++unit) {
            riredudod::AppendScrambledString(profile, "0" + std::to_string(unit % 9 + 1) + ".03.2026");
            riredudod::AppendInt32(profile, 8);
            for (int s = 0; s < 9; ++s) {
                riredudod::AppendInt32(profile, 10 + unit % 20);
                riredudod::AppendInt32(profile, unit % 7);
            }
        }
        testsupport::WriteBytes(appData / "Riredudod/profile/Bench__ul/Bench__ul.pfl", profile);
        fs::current_path(work);
    }

    testsupport::TempFolder folder;
};

// Nanoseconds from launching a probe to its first paint (or the moment the argument names);
// -1 when it did not get there.
double LaunchToFirstPaint(const char* path, const char* argument = nullptr)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string probe = path;
    std::string until = argument ? argument : "";
    char* argv[] = {probe.data(), argument ? until.data() : nullptr, nullptr};
    const auto launch = std::chrono::steady_clock::now().time_since_epoch();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, probe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char text[64] = {};
    const ssize_t read = ::read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (read <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const long long painted = std::atoll(text);
    return static_cast<double>(painted - std::chrono::duration_cast<std::chrono::nanoseconds>(launch).count());
}

// Program and bare window in turn, so both see the same load of the machine.
void BM_StartUpToFirstPaint(benchmark::State& state)
{
    static StartFolders folders;
    double program = 0;
    double bare = 0;
    double ready = 0;
    for (auto _ : state) {
        const double p = LaunchToFirstPaint(RIREDUDOD_STARTUP_PROBE);
        const double b = LaunchToFirstPaint(RIREDUDOD_BARE_WINDOW_PROBE);
        const double r = LaunchToFirstPaint(RIREDUDOD_STARTUP_PROBE, "ready");
        if (p < 0 || b < 0 || r < 0) {
            state.SkipWithError("the probe did not paint");
            return;
        }
        program += p;
        bare += b;
        ready += r;
        state.SetIterationTime(p / 1e9);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["program_ms"] = program / n / 1e6;
    state.counters["bare_ms"] = bare / n / 1e6;
    state.counters["ratio"] = program / bare;
    state.counters["ready_ms"] = ready / n / 1e6;
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
