/*
 * Turns a block of raw pixel bytes into an image after checking its header against its length;
 * RawPicture feeds it the bytes of an uncompressed Qt resource and wraps the result as a pixmap.
 */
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
    // The pixels must fill the rest exactly: a 2 by 3 picture needs 8 + 2*3*4 = 32 bytes, no more
    // and no fewer.
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || size - header != width * height * 4)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Row by row: the resource's bytes need not be aligned as QImage rows must be.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + header + y * width * 4, static_cast<std::size_t>(width * 4));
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
