#pragma once

#include <QByteArray>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavo {

// Raised by readers when the bytes do not hold what their format promises (truncated data,
// a count or offset past the end). Carries a message fit to show to the user.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends big-endian values, the byte order of every file the module loads.
class ByteWriter {
public:
    void u8(unsigned value) { m_bytes.append(char(value & 0xFF)); }
    void u16(unsigned value) {
        u8(value >> 8);
        u8(value);
    }
    void u32(std::uint32_t value) {
        u16(value >> 16);
        u16(value);
    }
    void zeros(qsizetype count) { m_bytes.append(count, '\0'); }
    void bytes(const QByteArray& data) { m_bytes.append(data); }
    // Pads with zero bytes up to the given total size (no-op when already there).
    void padTo(qsizetype size) {
        if (m_bytes.size() < size)
            zeros(size - m_bytes.size());
    }

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& data() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Reads big-endian values with every access checked against the end of the data.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& data, qsizetype offset = 0)
        : m_data(data), m_pos(offset) {}

    unsigned u8() {
        need(1);
        return std::uint8_t(m_data[m_pos++]);
    }
    unsigned u16() {
        unsigned high = u8();
        return (high << 8) | u8();
    }
    std::uint32_t u32() {
        std::uint32_t high = u16();
        return (high << 16) | u16();
    }
    QByteArray bytes(qsizetype count) {
        need(count);
        QByteArray result = m_data.mid(m_pos, count);
        m_pos += count;
        return result;
    }
    void skip(qsizetype count) {
        need(count);
        m_pos += count;
    }

    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }

private:
    void need(qsizetype count) const {
        if (count < 0 || count > m_data.size() - m_pos)
            throw FormatError("unexpected end of data at byte " + std::to_string(m_pos));
    }

    const QByteArray& m_data;
    qsizetype m_pos;
};

// A big-endian value of a memory image (such as the module's variable memory, which may come
// from a short or damaged file): bytes outside the image read as 0.
std::uint64_t readBigEndian(const QByteArray& image, qsizetype offset, int byteCount);

// Sum of all bytes as unsigned values, kept in 16 bits.
std::uint16_t byteSum(const QByteArray& data);

} // namespace tavo
