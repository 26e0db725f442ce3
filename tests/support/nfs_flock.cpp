// Loaded into a process with LD_PRELOAD: flock as Linux's NFS client has it. There flock is
// emulated with a byte-range lock over the whole file, and an exclusive one needs a file
// opened for writing: on a descriptor opened for reading only it fails with EBADF.
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

extern "C" int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const Flock next = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    if (operation & LOCK_EX) {
        const int mode = ::fcntl(fd, F_GETFL);
        if (mode >= 0 && (mode & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
    }
    return next(fd, operation);
}
