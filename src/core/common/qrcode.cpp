/*
 * Encodes bytes into a QR symbol with libqrencode and copies the encoder's matrix into a QrSymbol
 * that holds one byte per module.
 */
#include "qrcode.h"

#include <qrencode.h>

#include <memory>

namespace tavo {

QrSymbol encodeQrCode(const QByteArray& data) {
    if (data.isEmpty())
        return {};
    // The deleter frees the encoder's result on every return. Version 0 lets the library choose
    // the smallest version, and a null result means the data could not be encoded.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    QrSymbol symbol;
    symbol.size = code->width;
    const qsizetype count = qsizetype(code->width) * code->width;
    symbol.modules.resize(count);
    // Bit 0 of each byte of the encoder's matrix tells a dark module.
    for (qsizetype i = 0; i < count; ++i)
        symbol.modules[i] = char(code->data[i] & 1);
    return symbol;
}

} // namespace tavo
