#pragma once
#include <QString>

namespace riredudod {

// Why a profile name cannot be used, as a German message for the user; empty when it can.
// A profile name becomes part of four folder names and is stored as Windows-1252 text, so
// it must make a valid folder name on Linux and Windows and fit that character set.
QString ProfileNameProblem(const QString& name);

} // namespace riredudod
