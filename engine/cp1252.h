#pragma once
#include <string>

namespace riredudod {

// Conversions between the data files' Windows-1252 bytes and UTF-8.
std::string Cp1252ToUtf8(const std::string& bytes);
// False (out unspecified) when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot store.
bool Utf8ToCp1252(const std::string& utf8, std::string& out);

} // namespace riredudod
