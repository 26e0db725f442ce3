#pragma once
#include <QImage>
#include <QString>

namespace riredudod {

// Reads the picture in a plain file (links followed). A FIFO, device or folder in its place
// is refused at once instead of leaving the window waiting. Null when it cannot be read or
// decoded.
QImage ReadPictureFile(const QString& path);

} // namespace riredudod
