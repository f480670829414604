/*
 * The typed setters turn a value into bytes high byte first and pass them to setBytes, which
 * writes at twice the word address.
 */
#include "initialmemory.h"

namespace tavo {

void InitialMemory::setWord(std::uint16_t address, std::uint16_t value) {
    setBigEndian(address, value, 2);
}

void InitialMemory::setLong(std::uint16_t address, std::uint32_t value) {
    setBigEndian(address, value, 4);
}

void InitialMemory::setLongLong(std::uint16_t address, std::uint64_t value) {
    setBigEndian(address, value, 8);
}

void InitialMemory::setBigEndian(std::uint16_t address, std::uint64_t value, int byteCount) {
    QByteArray bytes(byteCount, '\0');
    // Filling from the last byte back, 0x1234 in two bytes gives 0x12 then 0x34.
    for (int i = byteCount - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    setBytes(address, bytes);
}

void InitialMemory::setBytesAt(qsizetype offset, const QByteArray& bytes) {
    if (offset < 0 || offset >= kSize)
        return;
    // setLongLong at 0xFFFF starts at byte 0x1FFFE, so only its two high bytes are kept.
    const qsizetype count = qMin(bytes.size(), kSize - offset);
    std::copy_n(bytes.constData(), count, m_bytes.data() + offset);
}

std::uint16_t InitialMemory::word(std::uint16_t address) const {
    const qsizetype at = qsizetype(address) * 2;
    return std::uint16_t((std::uint8_t(m_bytes[at]) << 8) | std::uint8_t(m_bytes[at + 1]));
}

} // namespace tavo
