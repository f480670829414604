/*
 * Turns an arbitrarily split byte stream into frames, dropped bytes and bad-CRC frames, in stream
 * order. feed copies each arrival into the ring in pieces no larger than the free room and runs
 * extract after each piece. extract checks header bytes, LEN and instruction one byte at a time: a
 * mismatch drops the leading byte through dropInvalid, a shortage waits for more bytes, and a
 * complete frame is taken out and handed to checkFrame. m_head and m_count describe the waiting
 * bytes for every method.
 */
#include "framedecoder.h"

#include <algorithm>
#include <cstring>

namespace tavo {

QList<DecodedItem> FrameDecoder::feed(QByteArrayView bytes) {
    QList<DecodedItem> items;
    while (!bytes.isEmpty()) {
        // After each extract fewer than one frame's bytes wait, so the next piece always has room;
        // an arrival of 5000 bytes into an empty ring is stored as 4096, cut, then the remaining
        // 904.
        const qsizetype piece = std::min<qsizetype>(bytes.size(), kCapacity - m_count);
        store(bytes.first(piece));
        bytes = bytes.sliced(piece);
        extract(items);
    }
    return items;
}

QByteArray FrameDecoder::takePending() {
    return take(m_count);
}

void FrameDecoder::store(QByteArrayView bytes) {
    // The write position wraps at the ring's end; the copy is split in two at the end, and the
    // second part may be empty.
    const int tail = (m_head + m_count) % kCapacity;
    const int first = std::min<int>(int(bytes.size()), kCapacity - tail);
    std::memcpy(m_ring.data() + tail, bytes.data(), size_t(first));
    std::memcpy(m_ring.data(), bytes.data() + first, size_t(bytes.size() - first));
    m_count += int(bytes.size());
}

QByteArray FrameDecoder::take(int count) {
    QByteArray out(count, Qt::Uninitialized);
    // Reading is split at the ring's end the same way.
    const int first = std::min(count, kCapacity - m_head);
    std::memcpy(out.data(), m_ring.data() + m_head, size_t(first));
    std::memcpy(out.data() + first, m_ring.data(), size_t(count - first));
    m_head = (m_head + count) % kCapacity;
    m_count -= count;
    return out;
}

void FrameDecoder::extract(QList<DecodedItem>& items) {
    // Smallest LEN: the instruction byte, plus two CRC bytes when they are on.
    const int minLength = m_format.crc ? 3 : 1;
    while (m_count > 0) {
        if (at(0) != m_format.high) {
            dropInvalid(items);
            continue;
        }
        // Each test waits only for the byte it needs, so a bad byte is dropped as soon as it
        // arrives instead of after a whole frame's worth.
        if (m_count < 2)
            return;
        if (at(1) != m_format.low) {
            dropInvalid(items);
            continue;
        }
        if (m_count < 3)
            return;
        const int length = at(2);
        if (length < minLength) {
            dropInvalid(items);
            continue;
        }
        if (m_count < 4)
            return;
        if (!isInstruction(at(3))) {
            dropInvalid(items);
            continue;
        }
        // A frame is the two header bytes and LEN plus LEN more bytes.
        if (m_count < 3 + length)
            return;
        items.append(checkFrame(take(3 + length)));
    }
}

// Drops the first waiting byte; a run of such bytes is reported as one item.
void FrameDecoder::dropInvalid(QList<DecodedItem>& items) {
    // Runs merge only within one feed call's list, and a frame between two bad bytes splits the
    // run into two items.
    if (items.isEmpty() || items.last().kind != DecodedItem::Kind::Invalid)
        items.append({DecodedItem::Kind::Invalid, {}, {}});
    items.last().raw.append(char(at(0)));
    m_head = (m_head + 1) % kCapacity;
    --m_count;
}

DecodedItem FrameDecoder::checkFrame(QByteArray raw) const {
    const qsizetype crcSize = m_format.crc ? 2 : 0;
    if (m_format.crc) {
        // Skips header and LEN at the front and the two CRC bytes at the end.
        const std::uint16_t crc = crc16Modbus(QByteArrayView(raw).sliced(3, raw.size() - 5));
        const unsigned sent =
            std::uint8_t(raw[raw.size() - 2]) | (unsigned(std::uint8_t(raw[raw.size() - 1])) << 8);
        if (crc != sent)
            return {DecodedItem::Kind::BadCrc, raw, {}};
    }
    // The body starts after the instruction and stops before the CRC bytes.
    Frame frame{std::uint8_t(raw[3]), raw.sliced(4, raw.size() - 4 - crcSize)};
    return {DecodedItem::Kind::Frame, std::move(raw), std::move(frame)};
}

} // namespace tavo
