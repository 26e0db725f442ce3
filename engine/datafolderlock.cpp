#include "datafolderlock.h"

#include "fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace riredudod {

namespace {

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

// The folder's state after a look at the lock file another copy made; nothing when no file
// stands there now, and the lock may be taken again. A lock is kept however old it is: a copy
// holds its folder as long as it runs.
std::optional<Outcome> LookAt(const std::string& path)
{
    const LockFileLook look = LookAtLockFile(path);
    switch (look.state) {
    case LockFileState::None:
    case LockFileState::Gone: return std::nullopt;
    case LockFileState::Held: return Outcome{FolderLockState::InUse};
    case LockFileState::OtherHost: return Outcome{FolderLockState::OtherHost};
    case LockFileState::NotAFile: return Outcome{FolderLockState::NotAFile};
    case LockFileState::LeftOver: return Outcome{FolderLockState::LeftOver, look.error};
    case LockFileState::Unseen:
    case LockFileState::Unreadable: break;
    }
    return Outcome{FolderLockState::Unreadable};
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& folder) : path(folder + '/' + LockFileName)
{
    // Another copy may take the lock between a left-over file's removal and this copy's next
    // try, and a file may be replaced while it is looked at: then it is looked at again.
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
    // Removed while it is still this copy's file and its flock is held, as left-over files are.
    struct stat mine {};
    struct stat named {};
    if (::fstat(handle, &mine) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(mine, named))
        ::unlink(path.c_str());
    ::close(handle);
}

} // namespace riredudod
