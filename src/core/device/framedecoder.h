#pragma once

#include "device/framecodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <cstdint>

namespace tavo {

// One result of decoding, in stream order.
struct DecodedItem {
    enum class Kind {
        Frame,   // a complete frame; `frame` holds its instruction and body without CRC
        Invalid, // bytes that cannot start a frame, dropped
        BadCrc,  // a complete frame whose CRC does not match, dropped
    };
    Kind kind = Kind::Invalid;
    QByteArray raw; // the bytes as they arrived (a whole frame including header and CRC)
    Frame frame;
};

// Cuts frames out of a byte stream that arrives in arbitrary pieces. Bytes wait in a ring of
// 4096 bytes until their frame is complete; a byte that cannot start a frame (wrong header
// byte, LEN too small, unknown instruction) is dropped alone, so the stream resynchronises on
// the very next header. There is no frame time-out; a caller that wants one takes the pending
// bytes with takePending().
class FrameDecoder {
public:
    static constexpr int kCapacity = 4096;

    explicit FrameDecoder(const FrameFormat& format = {}) : m_format(format) {}

    // Takes one arrival of bytes and returns everything it completes. An arrival larger than
    // the free room is taken in pieces with frames cut out in between, so nothing is lost:
    // after cutting, less than one frame (at most 257 bytes) ever waits in the ring.
    QList<DecodedItem> feed(QByteArrayView bytes);

    int pending() const { return m_count; }
    // Removes and returns the bytes waiting for the rest of a frame.
    QByteArray takePending();

private:
    std::uint8_t at(int offset) const { return m_ring[(m_head + offset) % kCapacity]; }
    void store(QByteArrayView bytes);
    QByteArray take(int count);
    void extract(QList<DecodedItem>& items);
    void dropInvalid(QList<DecodedItem>& items);
    DecodedItem checkFrame(QByteArray raw) const;

    FrameFormat m_format;
    std::array<std::uint8_t, kCapacity> m_ring{};
    int m_head = 0;
    int m_count = 0;
};

} // namespace tavo
