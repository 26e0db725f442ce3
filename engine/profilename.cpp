#include "profilename.h"

#include "cp1252.h"

#include <QString>

namespace riredudod {

namespace {
// Leaves room for the longest file name made from it, the learning report's
// "-Lernverlauf.rtf", within 255 bytes, even when every character takes three bytes in UTF-8.
constexpr int MaxNameLength = 79;
} // namespace

std::string ProfileNameProblem(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return "Der Profil-Name darf nicht \".\" oder \"..\" lauten.";
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c))
            return "Der Profil-Name darf keine Steuerzeichen und keines der Zeichen \\ / : * ? \" < > | enthalten.";
    }
    if (text.size() > MaxNameLength)
        return "Der Profil-Name ist zu lang. Bitte verwenden Sie höchstens " + std::to_string(MaxNameLength) +
               " Zeichen.";
    std::string bytes;
    if (!Utf8ToCp1252(name, bytes))
        return "Der Profil-Name enthält Zeichen, die nicht gespeichert werden können. "
               "Bitte verwenden Sie nur Buchstaben, Ziffern und übliche Satzzeichen.";
    return std::string();
}

} // namespace riredudod
