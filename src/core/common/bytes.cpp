/*
 * Reads big-endian values from memory images, counting bytes outside the image as zero (offset -1,
 * two bytes over {0x12} gives 0x0012), and sums bytes modulo 65536.
 */
#include "bytes.h"

namespace tavo {

std::uint64_t readBigEndian(const QByteArray& image, qsizetype offset, int byteCount) {
    std::uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i) {
        const qsizetype at = offset + i;
        const bool inside = at >= 0 && at < image.size();
        value = (value << 8) | (inside ? std::uint8_t(image[at]) : 0u);
    }
    return value;
}

std::uint16_t byteSum(const QByteArray& data) {
    std::uint32_t sum = 0;
    for (char c : data)
        sum += std::uint8_t(c);
    return std::uint16_t(sum);
}

} // namespace tavo
