#include "helpbrowser.h"

#include "scrambledstring.h"
#include "textconversion.h"

#include <string>

namespace riredudod {

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // A page's pictures come with names relative to the page.
    const QUrl url = source().resolved(name);
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    // Empty text is still an answer; without one the document would open the file itself.
    std::string bytes;
    ReadWholeFile(ToUtf8(url.toLocalFile()), bytes);
    return QByteArray::fromStdString(bytes);
}

} // namespace riredudod
