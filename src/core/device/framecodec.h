#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace tavo {

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR). Frames carry it low
// byte first.
std::uint16_t crc16Modbus(QByteArrayView bytes);

// Instruction codes of the module's command frames.
enum class Instruction : std::uint8_t {
    WriteRegister = 0x80,
    ReadRegister = 0x81,
    WriteVariable = 0x82,
    ReadVariable = 0x83,
    WriteCurve = 0x84,
};

inline bool isInstruction(unsigned code) {
    return code >= 0x80 && code <= 0x84;
}

// What a module is configured with: the two header bytes (registers R3 and RA) and whether
// every frame ends with a CRC.
struct FrameFormat {
    std::uint8_t high = 0xA5;
    std::uint8_t low = 0x5A;
    bool crc = false;
};

// LEN is one byte: at most this many bytes follow it.
inline constexpr int kMaxFrameLength = 255;

// Raised when a frame cannot be built; the message is fit to show to the user.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frame's instruction and body; header, LEN and CRC are the format's business.
struct Frame {
    std::uint8_t instruction = 0;
    QByteArray body;

    bool operator==(const Frame&) const = default;
};

// Header, LEN, instruction, body and (when the format says so) the CRC over instruction and
// body. Throws FrameError when LEN would exceed 255 instead of wrapping it.
QByteArray encodeFrame(const FrameFormat& format, const Frame& frame);

// Bodies of the five instructions; addresses and words are big-endian.
Frame writeRegisterFrame(std::uint8_t address, QByteArrayView data);
Frame readRegisterFrame(std::uint8_t address, std::uint8_t count);
Frame writeVariableFrame(std::uint16_t address, QByteArrayView data);
Frame readVariableFrame(std::uint16_t address, std::uint8_t count);
// samples: for each sample in turn one word per channel of the mask, in ascending channel order.
Frame writeCurveFrame(std::uint8_t channelMask, QByteArrayView samples);

// Words from address on as the module sends them, in answer to a read or as an upload: as many
// 0x83 frames as they need, each a complete answer of its part (the address of its first word,
// its count, its words), so a host collects them by address. No words give one frame of count 0.
QList<QByteArray> variableFrames(const FrameFormat& format, std::uint16_t address,
                                 const QList<std::uint16_t>& words);

// The answer a module gives to a read request: the request's address and count followed by
// the data read, in several frames (as variableFrames) when the data does not fit one.
// Register addresses wrap at 0xFF, as register writes do; a variable read ends at 0xFFFF, as
// writes do (its answer's count says how many words there were). A request of another instruction
// or with a malformed body gets no answer (no frames).
QList<QByteArray> answerRegisterRead(const FrameFormat& format, const Frame& request,
                                     const std::function<std::uint8_t(std::uint8_t)>& registerAt);
QList<QByteArray> answerVariableRead(const FrameFormat& format, const Frame& request,
                                     const std::function<std::uint16_t(std::uint16_t)>& wordAt);

} // namespace tavo
