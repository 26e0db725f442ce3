/*
 * Converts the engine's Windows-1252 byte strings to and from QString, going through UTF-8 both
 * ways.
 */
#include "textconversion.h"

#include "cp1252.h"

namespace riredudod {

QString FromCp1252(const std::string& bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

bool ToCp1252(const QString& text, std::string& bytes)
{
    return Utf8ToCp1252(text.toStdString(), bytes);
}

} // namespace riredudod
