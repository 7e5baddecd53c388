// Pictures read from their bytes: a PNG image whose chunk claims more than the file holds is
// refused at once, wherever the image stands (a file of its own or within an icon), and every
// other picture reads as before.
#include "platform/forms/picture_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

QByteArray Saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

QImage Blue() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

QByteArray BigEndian(std::uint32_t value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The signature and the header chunk of a PNG file (8 + 25 bytes), then a text chunk that claims
// 1,768,831,525 bytes, filled up to 264 bytes.
QByteArray ClaimingText(const QByteArray& png) {
    QByteArray bytes = png.left(33) + BigEndian(1768831525) + "tEXtComment" + '\0';
    return bytes + QByteArray(264 - bytes.size(), 'x');
}

// An icon of one picture, the picture stored as the PNG file given.
QByteArray IconHolding(const QByteArray& png) {
    const char header[] = {0, 0, 1, 0, 1, 0};
    const char entry[] = {4, 4, 0, 0, 1, 0, 32, 0};
    QByteArray icon = QByteArray(header, 6) + QByteArray(entry, 8);
    const std::uint32_t size = std::uint32_t(png.size());
    const std::uint32_t offset = 6 + 16;
    for (std::uint32_t value : {size, offset}) {
        for (int shift = 0; shift < 32; shift += 8)
            icon += char(value >> shift);
    }
    return icon + png;
}

TEST(PictureFromBytes, APngChunkClaimingMoreThanTheFileIsRefusedAtOnce) {
    QImage texted = Blue();
    texted.setText("Comment", QString(5000, u'c'));
    const QByteArray png = Saved(Blue(), "PNG");
    const QByteArray pngWithText = Saved(texted, "PNG");
    const QByteArray afterImage = png.left(png.size() - 12) + BigEndian(1768831525) + "tEXt" +
                                  QByteArray(100, 'x');
    // The end chunk claims its check sum and one byte more.
    QByteArray endOverClaimed = png;
    endOverClaimed.replace(png.size() - 12, 4, BigEndian(5));
    struct Case {
        const char* name;
        QByteArray bytes;
        bool shown;
    } cases[] = {
        {"a PNG picture", png, true},
        {"a PNG picture with a text of 5000 characters", pngWithText, true},
        {"a JPEG picture", Saved(Blue(), "JPG"), true},
        {"a bitmap", Saved(Blue(), "BMP"), true},
        {"an icon holding a PNG picture", IconHolding(png), true},
        {"264 bytes whose text chunk claims 1,768,831,525", ClaimingText(png), false},
        {"a text chunk claiming 1,768,831,525 bytes after the image", afterImage, false},
        {"an end chunk claiming a byte more than the file has", endOverClaimed, false},
        {"an icon holding the 264 bytes", IconHolding(ClaimingText(png)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const QImage picture = forms::PictureFromBytes(c.bytes);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(picture.isNull(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(picture.size(), QSize(4, 4));
        }
        // Setting aside and filling the claimed 1.7 GB takes seconds.
        EXPECT_LT(took, std::chrono::seconds(2));
    }
}

}  // namespace
