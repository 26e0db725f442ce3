#pragma once
#include <cstddef>
#include <string>

namespace riredudod {

// Replaces the file at path by bytes: writes a temporary file beside it, flushes it to disk
// and renames it over the old one, so a crash or a full disk never leaves a cut file and
// never loses the previous one. On failure the temporary file is removed and the old file
// stays as it was. The temporary file has a short name of its own, so any name that fits
// the folder can be replaced; what a killed save left in the folder is removed first.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// Removes the temporary files that saves into path's folder left when their process died.
// Files of processes that still run are left alone.
void RemoveLeftoverTemporaries(const std::string& path);

// Cuts the file at path to its first length bytes; false when that failed.
bool TruncateFile(const std::string& path, std::size_t length);

// Appends bytes to the file at path (created when missing) in one go. A failed or short
// write cuts the file back to its old size where possible, so no partial block stays.
bool AppendToFile(const std::string& path, const std::string& bytes);

} // namespace riredudod
