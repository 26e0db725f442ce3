#pragma once
// Test helper: permissions do not stop root, so a test whose case needs a file or folder that
// cannot be read or written runs again without root's rights: as the unprivileged user nobody
// or, where nobody cannot reach the test program (a checkout inside a private folder), as root
// without its capabilities, whom the permission bits stop as they stop any user.
#include "run_again.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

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

// The command that runs a program without root's rights: as the unprivileged user nobody or,
// where nobody cannot reach the program, as root without its capabilities. The program and its
// arguments follow. The process belongs to no group besides its own (nobody's nogroup, or root's
// groups without capabilities) unless groups names the ones it should belong to as well.
inline std::vector<std::string> UnprivilegedCommand(const std::string& program, const std::vector<gid_t>& groups = {})
{
    const bool asNobody = OthersCanReach(program);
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
    words.push_back("--");
    return words;
}

// The user id a program runs under through UnprivilegedCommand.
inline uid_t UnprivilegedUser(const std::string& program)
{
    return OthersCanReach(program) ? 65534 : 0;
}

// With root's rights: runs the current test again in a new process of this test program
// without them (through UnprivilegedCommand), takes that process's failures for the test's own
// and returns false, and the test returns at once. In that process, and when the tests run
// without root's rights, returns true and the test goes on.
//     if (!testsupport::RunsUnprivileged())
//         return;
// For a case that needs a user of two groups, groups names the ones the process belongs to.
inline bool RunsUnprivileged(const std::vector<gid_t>& groups = {})
{
    if (!HasPrivileges())
        return true;
    // The build and the source tree must be readable: a checkout in a folder that only root
    // may enter keeps root's id and drops every capability instead.
    const std::string self = ThisTestProgram();
    RunThisTestAgain(UnprivilegedCommand(self, groups), {},
                     UnprivilegedUser(self) != 0 ? "as user nobody" : "as root without capabilities");
    return false;
}

} // namespace testsupport
