#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace riredudod {

// The lock file's name in the data folder.
inline constexpr const char* LockFileName = "Riredudod.lock";

enum class FolderLockState {
    Taken,       // this copy of the program holds the folder
    InUse,       // another copy on this machine holds it, or is taking it at this moment
    Unavailable, // no lock file can be made there; nothing else can be written there either
    NotAFile,    // something other than a regular file stands at the lock file's place
    Unreadable,  // a lock file that cannot be read or removed: who holds it cannot be told
    OtherHost,   // a lock file written on another machine, where its copy may still run
    Leftover,    // a lock file left by a copy that no longer runs, which cannot be removed
};

// One copy of the program at a time works on a data folder: two would write the same profile,
// continuation and report files, the last save winning. The lock is held while the object
// lives. A lock left by a copy that crashed or was killed is taken over; one held by a copy
// that still runs is kept, however long that copy runs. Whatever the lock file's state, the
// constructor never waits.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    FolderLockState State() const { return state; }
    // The system's error number behind Unavailable (no lock file could be made or written) and
    // Leftover (the file could not be removed); 0 otherwise.
    int Error() const { return error; }

private:
    std::string path;
    int handle = -1; // the lock file, open and flocked while the lock is held
    FolderLockState state = FolderLockState::Unavailable;
    int error = 0;
};

// What a lock file says of the copy that wrote it, one line each, as QLockFile writes it: the
// process id, the program's file name, the host name, the machine's id and the id of the
// machine's current boot.
struct LockOwner {
    long long pid = 0;
    std::string program;
    std::string host;
    std::string machineId;
    std::string bootId;
};

// The owner this process writes into a lock file.
LockOwner OwnerOfThisProcess();

std::string BuildLockFile(const LockOwner& owner);
// Nothing when the text names no process: an empty file, or one cut short or damaged.
std::optional<LockOwner> ParseLockFile(const std::string& text);

// A lock file is a few lines; no more than this is read of one.
inline constexpr std::size_t LockFileMostRead = 4096;

// A copy creates its lock file empty and writes into it a moment later; an empty or damaged
// lock file younger than this may be one that a starting copy is still writing.
inline constexpr std::chrono::seconds LockFileWriteTime{5};

enum class LockVerdict {
    Held,      // a copy of the program holds the lock, or is taking it
    Stale,     // left by a copy that no longer runs: it may be removed
    OtherHost, // written on another machine; whether its copy runs cannot be seen from here
};

// Judges a lock file whose lock nobody holds at the moment (its flock is free): the owner
// it names, if any, its age (now minus its modification time), the owner this copy would
// write, and whether a process runs on this machine under the owner's id and program name.
LockVerdict JudgeLockFile(const std::optional<LockOwner>& owner, std::chrono::milliseconds age,
                          const LockOwner& self, const std::function<bool(const LockOwner&)>& runs);

} // namespace riredudod
