#include "fileio.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace riredudod {

namespace {

// Writes all bytes, going on after partial writes; false on the first error.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// "<prefix><pid>-<counter><suffix>": the temporary names of ReplaceFileAtomically.
constexpr const char* TempPrefix = ".riredudod-";
constexpr const char* TempSuffix = ".tmp";

// The process id in a temporary file's name, or 0 when the name is not one of ours: either
// the present form, or the older one (the target's name, ".tmp", pid, "-", counter), which
// could grow too long for the file system but may still lie about from earlier runs.
pid_t TempOwner(const std::string& name, const std::string& targetName)
{
    std::string middle;
    const std::string prefix = TempPrefix;
    const std::string suffix = TempSuffix;
    const std::string oldPrefix = targetName + ".tmp";
    if (name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0
        && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    else if (!targetName.empty() && name.size() > oldPrefix.size() && name.compare(0, oldPrefix.size(), oldPrefix) == 0)
        middle = name.substr(oldPrefix.size());
    else
        return 0;

    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == middle.size())
        return 0;
    for (std::size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9'))
            return 0;
    return static_cast<pid_t>(std::atol(middle.substr(0, dash).c_str()));
}

bool ProcessRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool ClearNonBlocking(int fd)
{
    const int status = ::fcntl(fd, F_GETFL);
    return status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0;
}

// Opens the regular file at path for appending, or creates it when nothing is there.
int OpenForAppending(const std::string& path)
{
    // Two rounds: a file that another process creates between the two opens is opened as well.
    for (int round = 0; round < 2; ++round) {
        const int fd = OpenRegularFile(path, O_WRONLY | O_APPEND);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        // O_EXCL never follows a link, so a link that leads nowhere creates no file where it points.
        const int created = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created >= 0 || errno != EEXIST)
            return created;
    }
    return -1;
}

// The file a replacement writes: path itself, or the regular file a link at path leads to,
// so that the link stays. Empty when path names anything else or a link that leads nowhere.
std::string ReplacementTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return path; // nothing there yet: a new file, or a missing folder that the open reports
    if (!S_ISLNK(st.st_mode))
        return {};
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string target = resolved;
    std::free(resolved);
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return target;
}

// Gives the open file fd the group of the file old describes. The new file starts in the
// user's own group, or in the folder's with setgid, and the user may set only a group of
// their own; false when the group stays another.
bool KeepGroup(int fd, const struct stat& old)
{
    struct stat fresh {};
    if (::fstat(fd, &fresh) == 0 && fresh.st_gid == old.st_gid)
        return true;
    return ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// The mode for a file that could not keep its group: its group gets no rights, and everyone
// outside it only those that both the old group and everyone else had, since members of
// the old group now count as everyone else. So no one may read the file who could not before.
mode_t WithoutGroupRights(mode_t mode)
{
    const mode_t groupRights = (mode & S_IRWXG) >> 3;
    return (mode & S_IRWXU) | (mode & S_IRWXO & groupRights);
}

// Makes the rename itself durable; a failure here does not undo the new file.
void SyncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileHandle::~FileHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ReadStart(int fd, std::size_t most, std::string& text)
{
    std::string buffer(most, '\0');
    std::size_t have = 0;
    while (have < most) {
        const ssize_t got = ::pread(fd, &buffer[have], most - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    buffer.resize(have);
    text = std::move(buffer);
    return true;
}

std::chrono::milliseconds ModifiedAgo(const struct stat& file)
{
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(file.st_mtim.tv_sec) + std::chrono::nanoseconds(file.st_mtim.tv_nsec)));
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - modified);
}

int OpenRegularFile(const std::string& path, int flags)
{
    struct stat st {};
    // Checked first, so that no device is ever opened: opening some has effects of its own.
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    // Without O_NONBLOCK, opening a FIFO put here since the check would wait for its other end.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ClearNonBlocking(fd)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    return fd;
}

bool CanOpenForReading(const std::string& path)
{
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool CanWriteFile(const std::string& path)
{
    // Opened without O_TRUNC, so the file stays as it is.
    const int fd = OpenRegularFile(path, O_WRONLY);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != ENOENT)
        return false;
    struct stat st {};
    // A link that leads nowhere would have a file created where it points.
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT)
        return false;
    return ::faccessat(AT_FDCWD, DirectoryOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void RemoveLeftoverTemporaries(const std::string& path)
{
    const std::string dir = DirectoryOf(path);
    const std::string targetName = NameOf(path);
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TempOwner(entry->d_name, targetName);
        // Our own saves run one at a time and remove their file, so a name of ours is never
        // in use here; another process's file goes only once that process has ended.
        if (owner > 0 && owner != ::getpid() && !ProcessRuns(owner))
            leftovers.push_back(dir + "/" + entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& file : leftovers)
        ::unlink(file.c_str());
}

bool TruncateFile(const std::string& path, std::size_t length)
{
    const int fd = OpenRegularFile(path, O_WRONLY);
    if (fd < 0)
        return false;
    bool ok = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    static std::atomic<unsigned> counter{0};
    // Anything but a regular file in the way must fail here, not be replaced by rename.
    const std::string target = ReplacementTarget(path);
    if (target.empty())
        return false;

    RemoveLeftoverTemporaries(target);
    // The new file takes the group and permissions of the one it replaces, so a file the user
    // made private, or shared with one group only, stays so; until they are set it is readable
    // by its owner alone. A new file gets the usual ones, 0666 less the umask.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // A short name: the target's own name may already take nearly all the file system allows.
    const std::string dir = DirectoryOf(target);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + "/" + TempPrefix + std::to_string(::getpid()) + "-" + std::to_string(counter++) + TempSuffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // Group first, then the mode, and both before any byte is written. On a file system
    // without owners or permissions the file stays private, which is no reason to fail.
    if (replacing)
        (void)::fchmod(fd, KeepGroup(fd, old) ? old.st_mode & 0777 : WithoutGroupRights(old.st_mode & 0777));

    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

bool AppendToFile(const std::string& path, const std::string& bytes)
{
    const int fd = OpenForAppending(path);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    bool ok = sized && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok && sized) {
        if (::ftruncate(fd, st.st_size) != 0) {
            // Nothing more we can do; the caller reports the failed write.
        }
    }
    // After a good fsync the bytes are on disk; close cannot lose them any more.
    ::close(fd);
    return ok;
}

} // namespace riredudod
