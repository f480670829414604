#include "bytes.h"

namespace tavo {

std::uint16_t byteSum(const QByteArray& data) {
    std::uint32_t sum = 0;
    for (char c : data)
        sum += std::uint8_t(c);
    return std::uint16_t(sum);
}

} // namespace tavo
