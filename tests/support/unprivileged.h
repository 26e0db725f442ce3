#pragma once
// Test helper: permissions do not stop root, so a test whose case needs a file or folder that
// cannot be read or written runs as the unprivileged user nobody, in a copy of the test program.
#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

// Under root: runs the current test again in a copy of this test program as nobody (through
// setpriv), takes that copy's failures for the test's own and returns false, and the test
// returns at once. In that copy, and when the tests do not run as root, returns true and the
// test goes on.
//     if (!testsupport::RunsUnprivileged())
//         return;
inline bool RunsUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "the test program cannot be found again";
        return false;
    }
    self[length] = '\0';
    std::string setpriv = "setpriv";
    std::string user = "--reuid=65534";
    std::string group = "--regid=65534";
    std::string groups = "--clear-groups";
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char* argv[] = {setpriv.data(), user.data(), group.data(), groups.data(), self, filter.data(), nullptr};

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the unprivileged copy";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    // The test may have moved into a folder of its own that nobody cannot enter.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, setpriv.c_str(), &actions, nullptr, argv, environ);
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
    // A copy that ran no test passed nothing.
    EXPECT_TRUE(spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                output.find("[  PASSED  ] 1 test.") != std::string::npos)
        << "The test as user nobody:\n"
        << output;
    return false;
}

} // namespace testsupport
