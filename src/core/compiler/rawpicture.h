#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tavo {

// The module's raw picture (".IMG"): the pixels top row first, left to right, each an RGB 5-6-5
// word stored low byte first, followed by the 16-bit byte sum of the pixel bytes, also low byte
// first. There is no header; the reader must know the screen size.

// Converts the bytes of a BMP file (1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed, with bit
// fields or run-length compressed, bottom-up or top-down) into a raw picture. Throws FormatError
// when the bytes are not such a BMP or their header does not fit the file.
QByteArray bmpToRawPicture(const QByteArray& bmp);
// The same into raw, whose storage is reused when it is large enough (one buffer per worker
// converts any number of pictures without allocating). raw holds no picture after a throw.
void bmpToRawPicture(const QByteArray& bmp, QByteArray& raw);

enum class RawByteOrder { LowFirst, HighFirst };

// Reads a raw picture of the given size back as a 32-bit picture, each component widened by
// shifting (red and blue by 3, green by 2, no rounding). Throws FormatError when the length does
// not match the size or the byte sum does not match the pixels.
QImage rawPictureToImage(const QByteArray& raw, int width, int height,
                         RawByteOrder order = RawByteOrder::LowFirst);

// Reads a module picture file ".IMG": a raw picture of the screen size or, because BMP pages
// are also kept in the module's folder as byte copies under that name, a BMP, which is shown
// in the colours the module can show. Throws FormatError as the two readers do.
QImage readModulePicture(const QByteArray& data, int width, int height,
                         RawByteOrder order = RawByteOrder::LowFirst);

// Converts a BMP file into a raw picture file, written atomically. Answers false with a message
// when the source cannot be read or converted (the target is then left as it was) or the target
// cannot be written.
bool convertBmpFileToRaw(const QString& bmpPath, const QString& rawPath, QString* error);

} // namespace tavo
