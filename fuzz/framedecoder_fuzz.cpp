// The frame decoder of the serial line: bytes arriving in any pieces are all accounted for
// (every byte ends in exactly one decoded item or is still pending), a decoded frame encodes
// back to the bytes it came from, and no more than the ring's capacity ever waits.
//
// Input: byte 0 chooses the frame format (bit 0 CRC, bit 1 another header); then pieces, each
// a length byte and that many bytes.

#include "device/framecodec.h"
#include "device/framedecoder.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    if (size < 1)
        return 0;
    FrameFormat format;
    format.crc = data[0] & 1;
    if (data[0] & 2) {
        format.high = 0x52;
        format.low = 0x33;
    }
    FrameDecoder decoder(format);
    qsizetype fed = 0, decoded = 0;
    for (std::size_t at = 1; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const QByteArrayView piece(reinterpret_cast<const char*>(data + at + 1), qsizetype(length));
        at += 1 + length;
        fed += piece.size();
        for (const DecodedItem& item : decoder.feed(piece)) {
            decoded += item.raw.size();
            if (item.kind == DecodedItem::Kind::Frame &&
                encodeFrame(format, item.frame) != item.raw)
                fuzz::violated();
        }
        if (decoder.pending() > FrameDecoder::kCapacity || decoded + decoder.pending() != fed)
            fuzz::violated();
    }
    if (decoder.takePending().size() != fed - decoded || decoder.pending() != 0)
        fuzz::violated();
    return 0;
}
