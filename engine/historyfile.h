#pragma once
#include "structs.h"

#include <cstddef>
#include <string>
#include <vector>

namespace riredudod {

// The bytes of a new profile file: the profile name and the date it was created, as the
// program stores them (Windows-1252). History blocks are appended behind them.
std::string BuildProfileHeader(const std::string& profileName, const std::string& dateText);

// Writes a new profile file at path, whole or not at all; a link to a profile file elsewhere
// stays a link. The profile's continuation file is removed, so that the last unit of an
// older history cannot be continued with the new one. False, after reporting it, when the
// file could not be written; the old file and its continuation file then stay as they were.
bool WriteNewProfileFile(const std::string& path, const std::string& profileName, const std::string& dateText);

// The bytes of one history block of a profile file: the date, k = number of subjects - 1,
// then the right and the wrong total of each subject.
std::string BuildHistoryBlock(const std::string& dateText, const std::vector<ANALYSE_STRUCT>& totals);

// Replaces name, date and history of save by the content of a whole profile file. The
// number of history lists stays as it is; pairs of subjects beyond it are read and dropped.
// A record is kept only when both of its numbers were read; a cut string reads as empty and
// ends the data, as does a negative k.
void ParseHistoryFile(const std::string& bytes, SAVEANALYSE_STRUCT& save);

// The length of the header and the complete history blocks at the start of a profile file.
// What follows them (a block cut by a killed save, or bytes that no block of ours can start
// with) would put every block appended behind it out of step. A file whose header cannot be
// read gives its whole length: there is nothing of ours to cut it back to.
std::size_t CompleteHistoryLength(const std::string& bytes);

} // namespace riredudod
