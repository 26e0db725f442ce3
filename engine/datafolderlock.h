#pragma once
#include "lockfile.h"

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
    LeftOver,    // a lock file left by a copy that no longer runs, which cannot be removed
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
    // LeftOver (the file could not be removed); 0 otherwise.
    int Error() const { return error; }

private:
    std::string path;
    int handle = -1; // the lock file, open and flocked while the lock is held
    FolderLockState state = FolderLockState::Unavailable;
    int error = 0;
};

} // namespace riredudod
