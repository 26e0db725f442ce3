#pragma once
#include <string>

namespace riredudod {

// Why a profile name cannot be used, as a German message for the user (UTF-8); empty when it
// can. A profile name becomes part of four folder names and of the report names, and is
// stored as Windows-1252 text, so it must make a valid folder name on Linux and Windows and
// fit that character set. The profile window checks a typed name with it and the profile
// file's reader a stored one, so a name read from a file never leads a path elsewhere.
std::string ProfileNameProblem(const std::string& name);

} // namespace riredudod
