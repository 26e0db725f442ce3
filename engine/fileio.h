#pragma once
#include <chrono>
#include <cstddef>
#include <string>

struct stat;

namespace riredudod {

// Closes the file descriptor it holds when it goes.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Whether two stats describe the same file.
bool SameFile(const struct stat& a, const struct stat& b);

// Reads the first bytes of the open file fd, at most `most`, into text; false on a read error.
bool ReadStart(int fd, std::size_t most, std::string& text);

// How long ago the file was last changed: now less its modification time, negative for a file
// dated ahead.
std::chrono::milliseconds ModifiedAgo(const struct stat& file);

// Opens path (flags: O_RDONLY, or O_WRONLY with or without O_APPEND) only when it names a
// regular file, links followed; -1 otherwise, errno ENOENT when nothing is there. A FIFO,
// device, socket or folder is refused at once, also one swapped in after the check, so no
// open can leave the program waiting for another process. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, int flags);

// True when path names a regular file that can be opened for reading.
bool CanOpenForReading(const std::string& path);

// True when a file could be written at path now: path names a regular file (links followed)
// that opens for writing, or nothing at all (not even a link that leads nowhere) in a folder
// where a new file can be made. It writes, cuts and creates nothing, and a FIFO, device,
// socket or folder at path is refused at once: a check before handing path to code that
// opens the file for writing itself.
bool CanWriteFile(const std::string& path);

// Replaces the file at path by bytes: writes a temporary file beside it, flushes it to disk
// and renames it over the old one, so a crash or a full disk never leaves a cut file and
// never loses the previous one. On failure the temporary file is removed and the old file
// stays as it was. The temporary file has a short name of its own, so any name that fits
// the folder can be replaced; what a killed save left in the folder is removed first.
// The new file has the group and permissions of the file it replaces. Where the user may not
// give it that group, it stays in the group it was made in, which gets no rights, and everyone
// else keeps only rights that the old group had too: it is never open to more people than the
// old file. A new file gets 0666 less the umask. A symbolic link to a regular file has that
// file replaced and stays a link. A link that leads nowhere, a folder, FIFO, device or socket
// at path fails and stays as it was.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// Removes the temporary files that saves into path's folder left when their process died.
// Files of processes that still run are left alone.
void RemoveLeftoverTemporaries(const std::string& path);

// Cuts the regular file at path to its first length bytes; false when that failed.
bool TruncateFile(const std::string& path, std::size_t length);

// Appends bytes to the regular file at path in one go; a missing file is created, but never
// through a link that leads nowhere. A failed or short write cuts the file back to its old
// size where possible, so no partial block stays.
bool AppendToFile(const std::string& path, const std::string& bytes);

} // namespace riredudod
