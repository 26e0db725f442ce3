#include "profilename.h"

#include "platform.h"

#include <string>

namespace riredudod {

namespace {
// Leaves room for the longest file name made from it, the learning report's
// "-Lernverlauf.rtf", within 255 bytes, even when every character takes three bytes in UTF-8.
constexpr int MaxNameLength = 79;
} // namespace

QString ProfileNameProblem(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Der Profil-Name darf nicht \".\" oder \"..\" lauten.");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c))
            return QStringLiteral("Der Profil-Name darf keine Steuerzeichen und keines der Zeichen "
                                  "\\ / : * ? \" < > | enthalten.");
    }
    if (name.size() > MaxNameLength)
        return QStringLiteral("Der Profil-Name ist zu lang. Bitte verwenden Sie höchstens %1 Zeichen.")
            .arg(MaxNameLength);
    std::string bytes;
    if (!ToCp1252(name, bytes))
        return QStringLiteral("Der Profil-Name enthält Zeichen, die nicht gespeichert werden können. "
                              "Bitte verwenden Sie nur Buchstaben, Ziffern und übliche Satzzeichen.");
    return QString();
}

} // namespace riredudod
