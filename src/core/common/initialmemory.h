#pragma once

#include <QByteArray>

#include <cstdint>

namespace tavo {

// The module's variable memory as it starts: 65536 words of 16 bits, each stored high byte
// first, so word n occupies bytes 2n and 2n + 1. Written as "ConfigInitial.bin" / "22.bin".
class InitialMemory {
public:
    static constexpr qsizetype kWords = 0x10000;
    static constexpr qsizetype kSize = kWords * 2;

    InitialMemory() : m_bytes(kSize, '\0') {}

    // Each setter writes big-endian at byte offset 2 × address; bytes that would fall beyond
    // the end of the memory are dropped, as the file is cut to its fixed length.
    void setWord(std::uint16_t address, std::uint16_t value);
    void setLong(std::uint16_t address, std::uint32_t value);
    void setLongLong(std::uint16_t address, std::uint64_t value);
    void setBytes(std::uint16_t address, const QByteArray& bytes) {
        setBytesAt(qsizetype(address) * 2, bytes);
    }
    // Writes at a byte offset; the high and low byte of a word are reached this way.
    void setBytesAt(qsizetype offset, const QByteArray& bytes);

    std::uint16_t word(std::uint16_t address) const;
    const QByteArray& bytes() const { return m_bytes; }

private:
    void setBigEndian(std::uint16_t address, std::uint64_t value, int byteCount);

    QByteArray m_bytes;
};

} // namespace tavo
