#pragma once
// Test helpers: things that are not plain files, put where the program expects one, and a
// watchdog that keeps a FIFO from hanging the test run.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// What stands at the path in place of a file.
enum class OddFile { Fifo, Folder, DanglingLink, Device, Socket };

// Names the kind in test names and messages (::testing::PrintToStringParamName()).
inline void PrintTo(OddFile kind, std::ostream* out)
{
    switch (kind) {
    case OddFile::Fifo: *out << "Fifo"; return;
    case OddFile::Folder: *out << "Folder"; return;
    case OddFile::DanglingLink: *out << "DanglingLink"; return;
    case OddFile::Device: *out << "Device"; return;
    case OddFile::Socket: *out << "Socket"; return;
    }
}

// Where a dangling link made by MakeOddFile points: a file beside it that must never appear.
inline std::filesystem::path DanglingTarget(const std::filesystem::path& path)
{
    return path.parent_path() / "nowhere.target";
}

// Puts an odd file at path; false when that failed. The socket stays bound by nobody: a
// socket file whose listener is gone, as a crashed program leaves it.
inline bool MakeOddFile(OddFile kind, const std::filesystem::path& path)
{
    std::error_code error;
    switch (kind) {
    case OddFile::Fifo: return ::mkfifo(path.c_str(), 0666) == 0;
    case OddFile::Folder: return std::filesystem::create_directory(path, error);
    case OddFile::DanglingLink:
        std::filesystem::create_symlink(DanglingTarget(path), path, error);
        return !error;
    case OddFile::Device:
        // A null device of its own: code that wrongly replaced a device at path must never
        // reach one of the system's, such as /dev/null.
        return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case OddFile::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || path.native().size() >= sizeof address.sun_path)
            return false;
        std::strcpy(address.sun_path, path.c_str());
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    }
    return false;
}

// Every kind this process can make: a device node needs root, which the CI has.
inline std::vector<OddFile> OddFileKinds()
{
    std::vector<OddFile> kinds = {OddFile::Fifo, OddFile::Folder, OddFile::DanglingLink, OddFile::Socket};
    const std::filesystem::path probe =
        std::filesystem::temp_directory_path() / ("riredudod-device-probe-" + std::to_string(::getpid()));
    if (MakeOddFile(OddFile::Device, probe)) {
        kinds.push_back(OddFile::Device);
        ::unlink(probe.c_str());
    }
    return kinds;
}

// True while path still holds an odd file of that kind, untouched.
inline bool StillOddFile(OddFile kind, const std::filesystem::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    switch (kind) {
    case OddFile::Fifo: return S_ISFIFO(st.st_mode);
    case OddFile::Folder: return S_ISDIR(st.st_mode);
    case OddFile::DanglingLink:
        return S_ISLNK(st.st_mode) && !std::filesystem::exists(std::filesystem::symlink_status(DanglingTarget(path)));
    case OddFile::Device: return S_ISCHR(st.st_mode);
    case OddFile::Socket: return S_ISSOCK(st.st_mode);
    }
    return false;
}

// Opening a FIFO waits for its other end, so code that opens one blindly would hang the test
// run. After each deadline that passes while the watchdog lives, it opens the other end,
// swallows what is written for a moment and closes it again: a waiting open returns, a
// reader then meets the end of the file and a writer a broken pipe. The test goes on and
// fails on Fired().
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::filesystem::path path,
                          std::chrono::milliseconds deadline = std::chrono::milliseconds(2000))
        : path_(std::move(path)), deadline_(deadline), previousPipeHandler_(std::signal(SIGPIPE, SIG_IGN)),
          thread_([this] { Run(); })
    {
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        std::signal(SIGPIPE, previousPipeHandler_);
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // True when something waited on the FIFO until the watchdog freed it.
    bool Fired() const { return fired_; }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, deadline_, [this] { return stop_; })) {
            lock.unlock();
            Release();
            lock.lock();
        }
    }

    void Release()
    {
        // On Linux an open for reading and writing never waits, and counts as either end.
        const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode))
            fired_ = true;
        char buffer[4096];
        for (int round = 0; round < 20; ++round) {
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    }

    std::filesystem::path path_;
    std::chrono::milliseconds deadline_;
    void (*previousPipeHandler_)(int);
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// Some waits never end, whatever the watchdog does: a lock that is tried again and again. Left
// in time, the scope goes on; otherwise the test program ends with the reason, instead of
// holding the test run until its time-out.
class HangGuard {
public:
    HangGuard(std::string what, std::chrono::seconds limit = std::chrono::seconds(20))
        : what_(std::move(what)), limit_(limit), thread_([this] { Run(); })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!wake_.wait_for(lock, limit_, [this] { return done_; })) {
            std::fprintf(stderr, "Failure: %s, still after %lld seconds\n", what_.c_str(),
                         static_cast<long long>(limit_.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    std::string what_;
    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace testsupport
