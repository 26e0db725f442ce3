/*
 * Makes Qt draw the Windows font name in Liberation Sans.
 */
#include "windowsfonts.h"

#include <QFont>
#include <QString>

namespace riredudod {

void SubstituteWindowsFonts()
{
    QFont::insertSubstitution(QString::fromLatin1(WindowsSansSerif), QStringLiteral("Liberation Sans"));
}

} // namespace riredudod
