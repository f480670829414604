#pragma once

#include <QColor>

#include <cstdint>

namespace tavo {

// Entities keep 24-bit colours with red in the low byte (0x00BBGGRR).
using ColorRef = std::uint32_t;

constexpr ColorRef makeColorRef(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned redOf(ColorRef c) {
    return c & 0xFF;
}
constexpr unsigned greenOf(ColorRef c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned blueOf(ColorRef c) {
    return (c >> 16) & 0xFF;
}

// Reduces a colour to RGB 5-6-5 by truncation.
constexpr std::uint16_t rgb565(unsigned r, unsigned g, unsigned b) {
    return std::uint16_t(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
}
constexpr std::uint16_t toRgb565(ColorRef c) {
    return rgb565(redOf(c), greenOf(c), blueOf(c));
}

// Widens RGB 5-6-5 by shifting, without rounding or bit replication.
constexpr ColorRef fromRgb565(std::uint16_t v) {
    return makeColorRef((v >> 11) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
}

// The colour for drawing.
inline QColor toQColor(ColorRef c, int alpha = 255) {
    return QColor(int(redOf(c)), int(greenOf(c)), int(blueOf(c)), alpha);
}

} // namespace tavo
