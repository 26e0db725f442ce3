#pragma once
// Texts of the data files are Windows-1252 and paths and settings values UTF-8 in the engine;
// the windows work in QString.
#include <QString>

#include <string>

namespace riredudod {

QString FromCp1252(const std::string& bytes);
bool ToCp1252(const QString& text, std::string& bytes);
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }
inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace riredudod
