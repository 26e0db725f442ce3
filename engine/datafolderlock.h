#pragma once
#include <memory>
#include <string>

class QLockFile;

namespace riredudod {

// The lock file's name in the data folder.
inline constexpr const char* LockFileName = "Riredudod.lock";

enum class FolderLockState {
    Taken,       // this copy of the program holds the folder
    InUse,       // another copy that still runs holds it
    Unavailable, // no lock file can be made there; nothing else can be written there either
};

// One copy of the program at a time works on a data folder: two would write the same profile,
// continuation and report files, the last save winning. The lock is held while the object
// lives. A lock left by a copy that crashed or was killed is taken over; one held by a copy
// that still runs is kept, however long that copy runs.
class DataFolderLock {
public:
    // Takes the lock at once if it can; never waits.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    FolderLockState State() const { return state; }

private:
    std::unique_ptr<QLockFile> lock;
    FolderLockState state = FolderLockState::Unavailable;
};

} // namespace riredudod
