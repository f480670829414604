#include "framecodec.h"

#include "common/bytes.h"
#include "common/strings.h"

#include <array>

namespace tavo {

namespace {

constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t value = std::uint16_t(i);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? std::uint16_t((value >> 1) ^ 0xA001) : std::uint16_t(value >> 1);
        table[i] = value;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

// Bytes of instruction and body, plus the two CRC bytes when the format has them.
int frameLength(const FrameFormat& format, const Frame& frame) {
    return 1 + int(frame.body.size()) + (format.crc ? 2 : 0);
}

// Largest count whose answer still fits one frame, each unit taking unitSize bytes.
unsigned fittingCount(const FrameFormat& format, const Frame& request, unsigned count,
                      int unitSize) {
    const int room = kMaxFrameLength - frameLength(format, request);
    return std::min(count, unsigned(room / unitSize));
}

} // namespace

std::uint16_t crc16Modbus(QByteArrayView bytes) {
    std::uint16_t crc = 0xFFFF;
    for (char byte : bytes)
        crc = std::uint16_t((crc >> 8) ^ kCrcTable[(crc ^ std::uint8_t(byte)) & 0xFF]);
    return crc;
}

QByteArray encodeFrame(const FrameFormat& format, const Frame& frame) {
    const int length = frameLength(format, frame);
    if (length > kMaxFrameLength)
        throw FrameError(strings::text(strings::FrameTooLong).arg(length).toStdString());
    ByteWriter w;
    w.u8(format.high);
    w.u8(format.low);
    w.u8(unsigned(length));
    w.u8(frame.instruction);
    w.bytes(frame.body);
    if (format.crc) {
        const std::uint16_t crc = crc16Modbus(QByteArrayView(w.data()).sliced(3));
        w.u8(crc & 0xFF);
        w.u8(crc >> 8);
    }
    return w.take();
}

Frame writeRegisterFrame(std::uint8_t address, QByteArrayView data) {
    ByteWriter w;
    w.u8(address);
    w.bytes(data.toByteArray());
    return {std::uint8_t(Instruction::WriteRegister), w.take()};
}

Frame readRegisterFrame(std::uint8_t address, std::uint8_t count) {
    ByteWriter w;
    w.u8(address);
    w.u8(count);
    return {std::uint8_t(Instruction::ReadRegister), w.take()};
}

Frame writeVariableFrame(std::uint16_t address, QByteArrayView data) {
    ByteWriter w;
    w.u16(address);
    w.bytes(data.toByteArray());
    return {std::uint8_t(Instruction::WriteVariable), w.take()};
}

Frame readVariableFrame(std::uint16_t address, std::uint8_t count) {
    ByteWriter w;
    w.u16(address);
    w.u8(count);
    return {std::uint8_t(Instruction::ReadVariable), w.take()};
}

Frame writeCurveFrame(std::uint8_t channelMask, QByteArrayView samples) {
    ByteWriter w;
    w.u8(channelMask);
    w.bytes(samples.toByteArray());
    return {std::uint8_t(Instruction::WriteCurve), w.take()};
}

QByteArray answerRegisterRead(const FrameFormat& format, const Frame& request,
                              const std::function<std::uint8_t(std::uint8_t)>& registerAt) {
    if (request.instruction != std::uint8_t(Instruction::ReadRegister) || request.body.size() != 2)
        return {};
    ByteReader r(request.body);
    const unsigned address = r.u8();
    const unsigned count = fittingCount(format, request, r.u8(), 1);
    Frame answer = readRegisterFrame(std::uint8_t(address), std::uint8_t(count));
    for (unsigned i = 0; i < count; ++i)
        answer.body.append(char(registerAt(std::uint8_t(address + i))));
    return encodeFrame(format, answer);
}

QByteArray answerVariableRead(const FrameFormat& format, const Frame& request,
                              const std::function<std::uint16_t(std::uint16_t)>& wordAt) {
    if (request.instruction != std::uint8_t(Instruction::ReadVariable) || request.body.size() != 3)
        return {};
    ByteReader r(request.body);
    const unsigned address = r.u16();
    const unsigned count = fittingCount(format, request, r.u8(), 2);
    ByteWriter data;
    for (unsigned i = 0; i < count; ++i)
        data.u16(wordAt(std::uint16_t(address + i)));
    Frame answer = readVariableFrame(std::uint16_t(address), std::uint8_t(count));
    answer.body.append(data.data());
    return encodeFrame(format, answer);
}

} // namespace tavo
