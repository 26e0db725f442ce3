#pragma once
// Test helper: permissions do not stop root, so a test whose case needs a file or folder that
// cannot be read or written runs again without root's rights: as the unprivileged user nobody
// or, where nobody cannot reach the test program (a checkout inside a private folder), as root
// without its capabilities, whom the permission bits stop as they stop any user.
#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// Whether this process passes permission checks: a capability such as CAP_DAC_OVERRIDE is in
// effect, as it is for root.
inline bool HasPrivileges()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("CapEff:", 0) == 0)
            return std::stoull(line.substr(7), nullptr, 16) != 0;
    }
    return ::geteuid() == 0;
}

// Whether a user who is neither owner nor in the group can enter every folder above path.
inline bool OthersCanReach(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        struct stat folder {};
        if (::stat(path.substr(0, slash).c_str(), &folder) != 0 || (folder.st_mode & S_IXOTH) == 0)
            return false;
    }
    return true;
}

// With root's rights: runs the current test again in a new process of this test program
// without them (through setpriv), takes that process's failures for the test's own and returns
// false, and the test returns at once. In that process, and when the tests run without root's
// rights, returns true and the test goes on.
//     if (!testsupport::RunsUnprivileged())
//         return;
// The new process belongs to no group besides its own (nobody's nogroup, or root's groups
// without capabilities) unless groups names the ones it should belong to as well, for a case
// that needs a user of two groups.
inline bool RunsUnprivileged(const std::vector<gid_t>& groups = {})
{
    if (!HasPrivileges())
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "the test program cannot be found again";
        return false;
    }
    self[length] = '\0';
    // The build and the source tree must be readable: a checkout in a folder that only root
    // may enter keeps root's id and drops every capability instead.
    const bool asNobody = OthersCanReach(self);
    std::vector<std::string> words = {"setpriv"};
    if (asNobody)
        words.insert(words.end(), {"--reuid=65534", "--regid=65534"});
    else
        words.insert(words.end(), {"--inh-caps=-all", "--bounding-set=-all"});
    if (!groups.empty()) {
        std::string list;
        for (const gid_t group : groups)
            list += (list.empty() ? "" : ",") + std::to_string(group);
        words.push_back("--groups=" + list);
    } else if (asNobody) {
        words.push_back("--clear-groups");
    }
    words.insert(words.end(),
                 {"--", self, std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()});
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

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
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
        << (asNobody ? "The test as user nobody:\n" : "The test as root without capabilities:\n")
        << output;
    return false;
}

} // namespace testsupport
