#include "picturefile.h"

#include "scrambledstring.h"
#include "textconversion.h"

#include <QByteArrayView>

#include <string>

namespace riredudod {

QImage ReadPictureFile(const QString& path)
{
    std::string bytes;
    if (!ReadWholeFile(ToUtf8(path), bytes))
        return QImage();
    // The format comes from the content, as the file's ending may not name it.
    return QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace riredudod
