#include "lockfile.h"

#include "fileio.h"

#include <QByteArray>
#include <QString>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace riredudod {

namespace {

// A process's program as QLockFile names it: the file name of its executable.
std::string ProgramOf(long long pid)
{
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    if (length <= 0)
        return {};
    std::string program(target, static_cast<std::size_t>(length));
    const std::string deleted = " (deleted)";
    if (program.size() > deleted.size() && program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0)
        program.resize(program.size() - deleted.size());
    return program.substr(program.rfind('/') + 1);
}

// Whether the owner's process still runs the owner's program on this machine.
bool Runs(const LockOwner& owner)
{
    // This process never looks at a lock file while it holds that lock itself: a file naming
    // this process is left from before, by a process that had the same id.
    if (owner.pid == ::getpid())
        return false;
    if (::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH)
        return false;
    // Process ids are used again; a process whose program cannot be seen counts as the owner.
    const std::string program = ProgramOf(owner.pid);
    if (program.empty() || owner.program.empty())
        return true;
    return program == owner.program.substr(owner.program.rfind('/') + 1);
}

// Opens an existing lock file to look at it, for reading and writing where that is allowed:
// the NFS client emulates flock with a byte-range lock, and an exclusive one needs a file
// opened for writing. Never waits: a FIFO put there since the check opens at once.
int OpenToLookAt(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY))
        return fd;
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

LockOwner OwnerOfThisProcess()
{
    LockOwner self;
    self.pid = ::getpid();
    self.program = ProgramOf(self.pid);
    self.host = QSysInfo::machineHostName().toStdString();
    self.machineId = QSysInfo::machineUniqueId().toStdString();
    self.bootId = QSysInfo::bootUniqueId().toStdString();
    return self;
}

std::string BuildLockFile(const LockOwner& owner)
{
    return std::to_string(owner.pid) + '\n' + owner.program + '\n' + owner.host + '\n' + owner.machineId + '\n' +
           owner.bootId + '\n';
}

std::optional<LockOwner> ParseLockFile(const std::string& text)
{
    std::string lines[5];
    std::size_t start = 0;
    for (std::string& line : lines) {
        if (start >= text.size())
            break;
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // Only the process id counts without its line end; it is all the file says then.
            if (&line == &lines[0])
                line = text.substr(start);
            break;
        }
        line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
    }
    const std::string& pid = lines[0];
    if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    LockOwner owner;
    owner.pid = std::stoll(pid);
    if (owner.pid <= 0 || owner.pid > INT_MAX)
        return std::nullopt;
    owner.program = lines[1];
    owner.host = lines[2];
    owner.machineId = lines[3];
    owner.bootId = lines[4];
    return owner;
}

LockVerdict JudgeLockFile(const std::optional<LockOwner>& owner, std::chrono::milliseconds age,
                          const LockOwner& self, const std::function<bool(const LockOwner&)>& runs)
{
    // An empty or damaged file is judged by its age alone, counted either way: a file dated
    // ahead (the clock set back since, or a shared folder's clock running ahead) must not stay
    // young for good.
    if (!owner)
        return std::chrono::abs(age) < LockFileWriteTime ? LockVerdict::Held : LockVerdict::LeftOver;
    const auto differs = [](const std::string& theirs, const std::string& ours) {
        return !theirs.empty() && !ours.empty() && theirs != ours;
    };
    if (differs(owner->host, self.host) || differs(owner->machineId, self.machineId))
        return LockVerdict::OtherHost;
    // No process outlives the machine's start.
    if (differs(owner->bootId, self.bootId))
        return LockVerdict::LeftOver;
    return runs(*owner) ? LockVerdict::Held : LockVerdict::LeftOver;
}

LockFileLook LookAtLockFile(const std::string& path, std::optional<std::chrono::milliseconds> oldest)
{
    using State = LockFileState;
    // A file that goes at any step was removed by its writer or by another look: look again.
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return {errno == ENOENT ? State::None : State::Unseen};
    // Opening a FIFO waits for its other end, and no writer makes a folder, link or device there.
    if (!S_ISREG(named.st_mode))
        return {State::NotAFile};
    const FileHandle file(OpenToLookAt(path));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return {State::Gone};
        return {errno == ELOOP || errno == ENXIO ? State::NotAFile : State::Unreadable};
    }
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0)
        return {State::Unreadable};
    if (!S_ISREG(opened.st_mode))
        return {State::NotAFile};

    // A writer holds its lock file's flock from a moment after it makes the file until just
    // before it removes the file.
    const bool flocked = ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0;
    if (!flocked && errno == EWOULDBLOCK)
        return {State::Held};
    std::string text;
    if (!ReadStart(file.Get(), LockFileMostRead, text) || ::fstat(file.Get(), &opened) != 0)
        return {State::Unreadable};
    const std::chrono::milliseconds age = ModifiedAgo(opened);
    const std::optional<LockOwner> owner = ParseLockFile(text);
    const LockVerdict verdict = flocked && oldest && std::chrono::abs(age) > *oldest
                                    ? LockVerdict::LeftOver
                                    : JudgeLockFile(owner, age, OwnerOfThisProcess(), Runs);
    switch (verdict) {
    case LockVerdict::Held:
        return {State::Held, 0, owner ? std::chrono::milliseconds(0) : LockFileWriteTime - age};
    case LockVerdict::OtherHost: return {State::OtherHost};
    case LockVerdict::LeftOver: break;
    }
    // Removed only while this process holds the flock: a process that removes a left-over file
    // and makes its own must not lose the new one to another that judged the old one. Without a
    // flock that cannot be made sure of.
    if (!flocked)
        return {State::Unreadable};
    if (::lstat(path.c_str(), &named) != 0)
        return {errno == ENOENT ? State::Gone : State::Unreadable};
    if (!SameFile(named, opened))
        return {State::Gone};
    // Left over, but here to stay: the folder takes no change.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return {State::LeftOver, errno};
    return {State::Gone};
}

} // namespace riredudod
