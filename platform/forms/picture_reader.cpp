// The reading of a picture from its bytes, with the chunks of a PNG image held to the file.
#include "platform/forms/picture_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace forms {
namespace {

constexpr char kPngSignature[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr qsizetype kSignatureLength = sizeof kPngSignature;

std::uint32_t BigEndian32(const char* at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// True when every chunk of the PNG image the bytes start with (up to its end chunk) lies within
// the bytes. Each chunk is its length, its type, the data and a check sum.
bool ChunksWithin(QByteArrayView png) {
    const qsizetype size = png.size();
    qsizetype at = kSignatureLength;
    while (size - at >= 8) {
        const std::uint32_t length = BigEndian32(png.data() + at);
        const bool end = std::memcmp(png.data() + at + 4, "IEND", 4) == 0;
        at += 8;
        if (length > std::uint64_t(size - at))
            return false;
        if (end)
            return true;
        at += qsizetype(length);
        at += std::min<qsizetype>(4, size - at);
    }
    // Cut off between chunks: the decoder finds it short without setting anything aside.
    return true;
}

}  // namespace

QImage PictureFromBytes(QByteArrayView bytes) {
    const QByteArrayView signature(kPngSignature, kSignatureLength);
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
        if (!ChunksWithin(bytes.sliced(at)))
            return QImage();
    }
    return QImage::fromData(bytes);
}

}  // namespace forms
