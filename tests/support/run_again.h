#pragma once
// Test helper: runs the current test again in a new process of this test program, started by a
// command (such as setpriv) or with settings added to its environment, and takes that
// process's failures for the test's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// This test program's own file; empty where it cannot be found.
inline std::string ThisTestProgram()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
}

// Runs the current test again as the last words of command (empty: directly), with settings
// ("NAME=value") added to the environment; who says in a failure how it ran. Adds a failure
// unless that process ran the test and passed it.
inline void RunThisTestAgain(std::vector<std::string> command, const std::vector<std::string>& settings,
                             const std::string& who)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = ThisTestProgram();
    if (self.empty()) {
        ADD_FAILURE() << "the test program cannot be found again";
        return;
    }
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    command.insert(command.end(), {self, filter});
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> added = settings;
    std::vector<char*> environment;
    for (char** setting = environ; *setting; ++setting)
        environment.push_back(*setting);
    for (std::string& setting : added)
        environment.push_back(setting.data());
    environment.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the test's second process";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    // The test may have moved into a folder of its own that the new process cannot enter.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = -1;
    if (spawned == 0)
        ::waitpid(pid, &status, 0);
    // A process that ran no test passed nothing; one that skipped it says why in its output.
    EXPECT_TRUE(spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                (output.find("[  PASSED  ] 1 test.") != std::string::npos ||
                 output.find("[  SKIPPED ] 1 test") != std::string::npos))
        << "The test " << who << ":\n"
        << output;
}

// Set in the environment of a test that runs again through RunsWith.
inline constexpr const char* RunAgainMarker = "RIREDUDOD_TEST_RUNS_AGAIN";

// With the settings ("NAME=value") not in force yet: runs the current test again in a new process
// with them added to its environment, started by command where one is given (such as unshare),
// takes its failures for the test's own and returns false, and the test returns at once. In that
// process returns true and the test goes on. For what only a fresh process takes up, such as a
// library to preload:
//     if (!testsupport::RunsWith({std::string("LD_PRELOAD=") + NFS_FLOCK_LIBRARY}))
//         return;
inline bool RunsWith(std::vector<std::string> settings, const std::vector<std::string>& command = {})
{
    if (std::getenv(RunAgainMarker))
        return true;
    std::string described;
    for (const std::string& word : command)
        described += " " + word;
    for (const std::string& setting : settings)
        described += " " + setting;
    settings.push_back(std::string(RunAgainMarker) + "=1");
    RunThisTestAgain(command, settings, "run again with" + described);
    return false;
}

} // namespace testsupport
