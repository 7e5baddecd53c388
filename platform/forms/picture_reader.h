// The reading of a picture from its bytes, for every picture a form or a help page shows.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace forms {

// The picture the bytes hold; a null image when they hold none that can be read. Bytes that hold
// a PNG image (a PNG file, or one within another, as an icon holds its pictures) one of whose
// chunks claims more bytes than the file has left are refused before they are decoded: the
// decoder would set aside what the chunk claims (up to 2 GB from a file of a few hundred bytes)
// before it found the file short.
QImage PictureFromBytes(QByteArrayView bytes);

}  // namespace forms
