#pragma once
// Pictures stored as raw pixels (tools/rawpicture): width and height as 32-bit little-endian
// numbers, then the rows of 32-bit RGB pixels. Shown without decoding, for the first frame.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace riredudod {

// The picture held in the bytes; a null image when they are not a whole raw picture.
QImage RawPictureImage(const uchar* data, qint64 size);

// The raw picture stored in an uncompressed resource; a null pixmap when it is missing or damaged.
QPixmap RawPicture(const QString& resource);

} // namespace riredudod
