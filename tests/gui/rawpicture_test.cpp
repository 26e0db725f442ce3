// The start picture's raw form: the build's tool writes it, the main window reads it back.
#include "rawpicture.h"
#include "temp_folder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

using riredudod::RawPictureImage;

namespace {

// Lays out a raw picture: width and height as 32-bit little-endian values in the first 8 bytes,
// then pixelBytes filler bytes. The 2 by 2 picture is accepted with 16 pixel bytes but refused
// with 15 or 17, so the reader expects 4 bytes per pixel: 8 + 16 = 24 bytes in all.
QByteArray RawBytes(quint32 width, quint32 height, qsizetype pixelBytes)
{
    QByteArray bytes(8 + pixelBytes, '\x7f');
    qToLittleEndian(width, bytes.data());
    qToLittleEndian(height, bytes.data() + 4);
    return bytes;
}

QImage FromBytes(const QByteArray& bytes)
{
    // RawPictureImage reads from a pointer and a length, so every case below passes its byte count
    // explicitly.
    return RawPictureImage(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

TEST(RawPicture, ToolOutputReadsBackPixelForPixel)
{
    testsupport::TempFolder folder;
    // An odd width and distinct pixels show a swapped row, column or colour channel.
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(10 + x, 100 + y, 200 + x * y));
    }
    const QString source = QString::fromStdString((folder.Path() / "picture.png").string());
    const QString raw = QString::fromStdString((folder.Path() / "picture.rgb").string());
    ASSERT_TRUE(picture.save(source));
    // The build's tool turns the saved PNG into the raw file, and the test requires exit code 0. A
    // missing tool or a failed conversion stops the test here, before the file is read.
    ASSERT_EQ(QProcess::execute(QStringLiteral(RAWPICTURE_TOOL), {source, raw}), 0);

    QFile file(raw);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromBytes(file.readAll()), picture);
}

TEST(RawPicture, DamagedBytesGiveNoPicture)
{
    // 40000 by 1 with 160000 bytes matches 4 bytes per pixel, so only a limit on the width can
    // reject it. 0x80000000 times 2 is 2^32, which does not fit in 32 bits.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"header cut short", RawBytes(2, 2, 16).left(7)},
        {"one pixel byte missing", RawBytes(2, 2, 15)},
        {"one byte too many", RawBytes(2, 2, 17)},
        {"no width", RawBytes(0, 2, 0)},
        {"no height", RawBytes(2, 0, 0)},
        {"wider than any picture", RawBytes(40000, 1, 160000)},
        {"size overflowing 32 bits", RawBytes(0x80000000u, 2, 16)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_TRUE(FromBytes(bytes).isNull()) << name;
    // A well-formed 2 by 2 input does give a picture, so the rejections above are not from a
    // reader that fails on every input.
    EXPECT_FALSE(FromBytes(RawBytes(2, 2, 16)).isNull());
}

TEST(RawPicture, MissingResourceGivesNoPixmap)
{
    // A resource path with no file behind it yields a null result rather than an error.
    EXPECT_TRUE(riredudod::RawPicture(QStringLiteral(":/pictures/none.rgb")).isNull());
}

} // namespace
