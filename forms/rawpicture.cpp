#include "rawpicture.h"

#include <QResource>
#include <QtEndian>

#include <cstring>

namespace riredudod {

QImage RawPictureImage(const uchar* data, qint64 size)
{
    constexpr qint64 header = 8;
    if (!data || size < header)
        return {};
    const qint64 width = qFromLittleEndian<quint32>(data);
    const qint64 height = qFromLittleEndian<quint32>(data + 4);
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || size - header != width * height * 4)
        return {};
    const uchar* pixels = data + header;
    // Rows must start on 32-bit boundaries: bytes that do are shown where they lie, the others
    // are copied.
    if (reinterpret_cast<quintptr>(pixels) % 4 == 0)
        return QImage(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width * 4),
                      QImage::Format_RGB32);
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pixels + y * width * 4, static_cast<std::size_t>(width * 4));
    return image;
}

QPixmap RawPicture(const QString& resource)
{
    const QResource raw(resource);
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QPixmap::fromImage(RawPictureImage(raw.data(), raw.size()));
}

} // namespace riredudod
