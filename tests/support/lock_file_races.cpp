// Loaded with LD_PRELOAD into a test's process: a lock file changes under the process at one
// step of its look, as it does when another program races it. Each acts once, on the path the
// test names in its environment when it is ready:
// RIREDUDOD_VANISH=path: the first lstat that finds the file at path removes it before it
// returns, as a writer that removes its lock file just after another process has seen it.
// RIREDUDOD_REPLACE=path, RIREDUDOD_REPLACE_WITH=other: the first read of the file at path
// renames other over it, as a process that makes a new lock file while another judges the old.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool Names(const char* variable, const char* path)
{
    const char* named = std::getenv(variable);
    return named && path && std::strcmp(named, path) == 0;
}

int AfterLstat(int result, const char* path)
{
    static std::atomic<bool> done{false};
    if (result == 0 && Names("RIREDUDOD_VANISH", path) && !done.exchange(true))
        ::unlink(path);
    return result;
}

void BeforeRead(int fd)
{
    static std::atomic<bool> done{false};
    const char* path = std::getenv("RIREDUDOD_REPLACE");
    const char* other = std::getenv("RIREDUDOD_REPLACE_WITH");
    struct stat read {};
    struct stat named {};
    if (!path || !other || done || ::fstat(fd, &read) != 0 || ::stat(path, &named) != 0 ||
        read.st_dev != named.st_dev || read.st_ino != named.st_ino || done.exchange(true))
        return;
    std::rename(other, path);
}

} // namespace

extern "C" {

int lstat(const char* path, struct stat* buffer)
{
    using Lstat = int (*)(const char*, struct stat*);
    static const Lstat next = Next<Lstat>("lstat");
    return AfterLstat(next(path, buffer), path);
}

int lstat64(const char* path, struct stat64* buffer)
{
    using Lstat = int (*)(const char*, struct stat64*);
    static const Lstat next = Next<Lstat>("lstat64");
    return AfterLstat(next(path, buffer), path);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    using Pread = ssize_t (*)(int, void*, size_t, off_t);
    static const Pread next = Next<Pread>("pread");
    BeforeRead(fd);
    return next(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset)
{
    using Pread = ssize_t (*)(int, void*, size_t, off64_t);
    static const Pread next = Next<Pread>("pread64");
    BeforeRead(fd);
    return next(fd, buffer, count, offset);
}

} // extern "C"
