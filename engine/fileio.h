#pragma once
#include <string>

namespace riredudod {

// Replaces the file at path by bytes: writes a temporary file beside it, flushes it to disk
// and renames it over the old one, so a crash or a full disk never leaves a cut file and
// never loses the previous one. On failure the temporary file is removed and the old file
// stays as it was.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// Appends bytes to the file at path (created when missing) in one go. A failed or short
// write cuts the file back to its old size where possible, so no partial block stays.
bool AppendToFile(const std::string& path, const std::string& bytes);

} // namespace riredudod
