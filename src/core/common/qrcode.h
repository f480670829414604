#pragma once

#include <QByteArray>

namespace tavo {

// A QR Code symbol (ISO/IEC 18004): its modules row by row, without the quiet zone.
struct QrSymbol {
    int size = 0;       // modules per side; 0 when nothing could be encoded
    QByteArray modules; // size x size bytes, non-zero for a dark module

    bool isValid() const { return size > 0; }
    bool dark(int x, int y) const { return modules[qsizetype(y) * size + x] != 0; }
};

// Encodes the bytes in 8-bit mode with error correction level M, in the smallest version that
// holds them and with the mask chosen by the standard's penalty rules. An empty text or one too
// long for version 40 (2331 bytes) gives an invalid symbol.
QrSymbol encodeQrCode(const QByteArray& data);

} // namespace tavo
