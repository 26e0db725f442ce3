#include "datafolderlock.h"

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
    // This copy holds no lock file but its own, and that one it holds open: a file naming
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

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// What became of a look at the lock file or of taking it, with the system's error number where
// one says why.
struct Outcome {
    FolderLockState state;
    int error = 0;
};

// Holds the lock file this copy has just created and writes its owner into it. A full disk
// often lets the empty file be made and refuses its first bytes.
Outcome Hold(int fd, const std::string& path)
{
    // The flock keeps other copies from removing the file. One that looks at the file at this
    // moment holds the flock for a few microseconds, and never removes a file this young.
    for (int tries = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && tries < 100; ++tries)
        ::usleep(1000);
    if (!WriteAll(fd, BuildLockFile(OwnerOfThisProcess()))) {
        const int failure = errno != 0 ? errno : ENOSPC;
        ::unlink(path.c_str());
        return {FolderLockState::Unavailable, failure};
    }
    ::fdatasync(fd);
    return {FolderLockState::Taken};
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

// Looks at the lock file another copy made and removes it when it is stale. Nothing when the
// file is gone now: the lock may be taken again.
std::optional<Outcome> LookAt(const std::string& path)
{
    using State = FolderLockState;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return errno == ENOENT ? std::nullopt : std::optional<Outcome>({State::Unreadable});
    // Opening a FIFO waits for its other end, and no copy makes a folder, link or device there.
    if (!S_ISREG(named.st_mode))
        return Outcome{State::NotAFile};
    const FileHandle file(OpenToLookAt(path));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return Outcome{errno == ELOOP || errno == ENXIO ? State::NotAFile : State::Unreadable};
    }
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0)
        return Outcome{State::Unreadable};
    if (!S_ISREG(opened.st_mode))
        return Outcome{State::NotAFile};

    // A copy holds its lock file's flock as long as it runs.
    const bool flocked = ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0;
    if (!flocked && errno == EWOULDBLOCK)
        return Outcome{State::InUse};
    std::string text;
    if (!ReadStart(file.Get(), LockFileMostRead, text) || ::fstat(file.Get(), &opened) != 0)
        return Outcome{State::Unreadable};
    switch (JudgeLockFile(ParseLockFile(text), ModifiedAgo(opened), OwnerOfThisProcess(), Runs)) {
    case LockVerdict::Held: return Outcome{State::InUse};
    case LockVerdict::OtherHost: return Outcome{State::OtherHost};
    case LockVerdict::Stale: break;
    }
    // Only the file judged stale is removed, and only while this copy holds its flock: a copy
    // that removes a stale file and makes its own must not lose the new one to another copy
    // that judged the old one. Without a flock that cannot be made sure of.
    if (!flocked)
        return Outcome{State::Unreadable};
    if (::lstat(path.c_str(), &named) != 0)
        return errno == ENOENT ? std::nullopt : std::optional<Outcome>({State::Unreadable});
    if (!SameFile(named, opened))
        return std::nullopt;
    // Stale, but here to stay: the folder takes no change, so no other copy can work in it either.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Outcome{State::Leftover, errno};
    return std::nullopt;
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& folder) : path(folder + '/' + LockFileName)
{
    // Another copy may take the lock between a stale file's removal and this copy's next try,
    // and a file may be replaced while it is looked at: then it is looked at again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const Outcome held = Hold(fd, path);
            state = held.state;
            error = held.error;
            if (state == FolderLockState::Taken)
                handle = fd;
            else
                ::close(fd);
            return;
        }
        if (errno != EEXIST) {
            state = FolderLockState::Unavailable;
            error = errno;
            return;
        }
        if (const std::optional<Outcome> found = LookAt(path)) {
            state = found->state;
            error = found->error;
            return;
        }
    }
    state = FolderLockState::InUse;
}

DataFolderLock::~DataFolderLock()
{
    if (handle < 0)
        return;
    // Removed while it is still this copy's file and its flock is held, as stale files are.
    struct stat mine {};
    struct stat named {};
    if (::fstat(handle, &mine) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(mine, named))
        ::unlink(path.c_str());
    ::close(handle);
}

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
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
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
        return std::chrono::abs(age) < LockFileWriteTime ? LockVerdict::Held : LockVerdict::Stale;
    const auto differs = [](const std::string& theirs, const std::string& ours) {
        return !theirs.empty() && !ours.empty() && theirs != ours;
    };
    if (differs(owner->host, self.host) || differs(owner->machineId, self.machineId))
        return LockVerdict::OtherHost;
    // No process outlives the machine's start.
    if (differs(owner->bootId, self.bootId))
        return LockVerdict::Stale;
    return runs(*owner) ? LockVerdict::Held : LockVerdict::Stale;
}

} // namespace riredudod
