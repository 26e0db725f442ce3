#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace riredudod {

// What a lock file says of the process that wrote it, one line each, as QLockFile writes it: the
// process id, the file name of its program's executable, the host name, the machine's id and the
// id of the machine's current boot. The data folder's lock and Qt's lock beside the settings
// file are both written so.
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
// Nothing when the text names no process: an empty file, or one damaged within its process id.
// A later line that the file stops inside of, without its line end, is left empty: the writer
// was cut short there, and a part of a host name is none.
std::optional<LockOwner> ParseLockFile(const std::string& text);

// A lock file is a few lines; no more than this is read of one.
inline constexpr std::size_t LockFileMostRead = 4096;

// A writer creates its lock file empty and writes into it a moment later; an empty or damaged
// lock file younger than this may be one that a writer is still writing.
inline constexpr std::chrono::seconds LockFileWriteTime{5};

enum class LockVerdict {
    Held,      // a process holds the lock, or is taking it
    LeftOver,  // left by a process that no longer runs: it may be removed
    OtherHost, // written on another machine; whether its process runs cannot be seen from here
};

// Judges a lock file whose lock nobody holds at the moment (its flock is free): the owner
// it names, if any, its age (now minus its modification time), the owner this process would
// write, and whether a process runs on this machine under the owner's id and program name.
LockVerdict JudgeLockFile(const std::optional<LockOwner>& owner, std::chrono::milliseconds age,
                          const LockOwner& self, const std::function<bool(const LockOwner&)>& runs);

// What one look at the place of a lock file found.
enum class LockFileState {
    None,       // nothing stands there
    Gone,       // it went while it was looked at, or was left over and is removed now: look again
    Unseen,     // what stands there cannot be seen: a folder on the way cannot be searched
    Held,       // a process holds it, or is taking it
    OtherHost,  // written on another machine, where its process may still run
    NotAFile,   // something other than a regular file
    Unreadable, // cannot be opened or read; or left over, but its flock cannot be had to remove it
    LeftOver,   // left over, but it cannot be removed from its folder
};

struct LockFileLook {
    LockFileState state = LockFileState::None;
    int error = 0; // the system's error number behind LeftOver
    // For a held file that names no process yet: how long until it counts as left over.
    std::chrono::milliseconds leftOverIn{0};
};

// Looks once at the lock file at path, never waiting, and removes it when it is left over: when
// its flock is free and it is judged so, or, where given, when its flock is free and it is older
// than oldest, counted either way, whatever it says. Only the very file judged is removed, and
// only while this process holds its flock, so that a lock another process has made since stays.
LockFileLook LookAtLockFile(const std::string& path,
                            std::optional<std::chrono::milliseconds> oldest = std::nullopt);

} // namespace riredudod
