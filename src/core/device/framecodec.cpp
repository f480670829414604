/*
 * Builds the module's command frames and the answers a module gives to read requests. The five
 * instruction helpers only fill a Frame's body; encodeFrame adds the header bytes, LEN and, when
 * the format asks for it, a CRC-16/MODBUS taken from a table computed at compile time.
 * readAnswerFrames splits a run of bytes or words into frames that each fit the one-byte LEN, and
 * variableFrames and both answer functions rely on it. The answer functions parse a request's body
 * and fetch each unit through the caller's callback.
 */
#include "framecodec.h"

#include "common/bytes.h"
#include "common/strings.h"

#include <array>

namespace tavo {

namespace {

// Each entry is the remainder of one byte value after its eight bit steps with the reflected
// polynomial, so crc16Modbus needs one lookup per input byte instead of eight shifts.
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

// constexpr, so the table is filled at compile time and never at run time.
constexpr auto kCrcTable = makeCrcTable();

// Bytes of instruction and body, plus the two CRC bytes when the format has them.
int frameLength(const FrameFormat& format, const Frame& frame) {
    // LEN counts every byte after itself; a body of 3 bytes with CRC gives 1 + 3 + 2 = 6.
    return 1 + int(frame.body.size()) + (format.crc ? 2 : 0);
}

std::uint8_t highByte(std::uint16_t value) {
    return std::uint8_t(value >> 8);
}
std::uint8_t lowByte(std::uint16_t value) {
    return std::uint8_t(value & 0xFF);
}

// An instruction whose body is a few address and count bytes followed by data.
Frame frameOf(Instruction instruction, std::initializer_list<std::uint8_t> head,
              QByteArrayView data = {}) {
    QByteArray body;
    body.reserve(qsizetype(head.size()) + data.size());
    for (std::uint8_t byte : head)
        body.append(char(byte));
    body.append(data);
    // The body is the head bytes in the order given, then the data.
    return {std::uint8_t(instruction), body};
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
    // Checked before anything is written, so an oversized frame yields an exception and no bytes.
    if (length > kMaxFrameLength)
        throw FrameError(strings::text(strings::FrameTooLong).arg(length).toStdString());
    ByteWriter w;
    w.u8(format.high);
    w.u8(format.low);
    w.u8(unsigned(length));
    w.u8(frame.instruction);
    w.bytes(frame.body);
    if (format.crc) {
        // sliced(3) skips the two header bytes and LEN, so the CRC covers instruction and body
        // only, the same span FrameDecoder::checkFrame checks.
        const std::uint16_t crc = crc16Modbus(QByteArrayView(w.data()).sliced(3));
        // Low byte first, then high byte.
        w.u8(lowByte(crc));
        w.u8(highByte(crc));
    }
    return w.take();
}

Frame writeRegisterFrame(std::uint8_t address, QByteArrayView data) {
    return frameOf(Instruction::WriteRegister, {address}, data);
}

Frame readRegisterFrame(std::uint8_t address, std::uint8_t count) {
    return frameOf(Instruction::ReadRegister, {address, count});
}

Frame writeVariableFrame(std::uint16_t address, QByteArrayView data) {
    // Big-endian address: high byte first.
    return frameOf(Instruction::WriteVariable, {highByte(address), lowByte(address)}, data);
}

Frame readVariableFrame(std::uint16_t address, std::uint8_t count) {
    return frameOf(Instruction::ReadVariable, {highByte(address), lowByte(address), count});
}

Frame writeCurveFrame(std::uint8_t channelMask, QByteArrayView samples) {
    return frameOf(Instruction::WriteCurve, {channelMask}, samples);
}

namespace {

// Consecutive units (bytes or big-endian words) from address on, in as many frames as they need,
// each a complete read answer of its part: the address of its first unit, its count, its data.
// No units still give one frame, the answer to a read of nothing.
template <class Unit, class Address>
QList<QByteArray> readAnswerFrames(const FrameFormat& format, Frame (*head)(Address, std::uint8_t),
                                   Address address, const QList<Unit>& units) {
    constexpr int unitSize = int(sizeof(Unit));
    const Frame empty = head(address, 0);
    // Room per frame follows from the frame of count 0: a variable read with CRC has LEN 1 + 3 + 2
    // = 6, leaving (255 - 6) / 2 = 124 words; without CRC 125 words; a register read with CRC
    // leaves 250 bytes, which still fits the count byte.
    const int perFrame = (kMaxFrameLength - frameLength(format, empty)) / unitSize;
    QList<QByteArray> frames;
    qsizetype first = 0;
    // do-while, so an empty list still gives one frame, with count 0.
    do {
        const qsizetype count = std::min<qsizetype>(perFrame, units.size() - first);
        ByteWriter data;
        for (qsizetype i = first; i < first + count; ++i) {
            if constexpr (unitSize == 2)
                data.u16(units[i]);
            else
                data.u8(units[i]);
        }
        // Each part starts at address + first, cast back to Address so register addresses wrap at
        // 0xFF. For 300 words at 0x1000 without CRC: 125 at 0x1000, 125 at 0x107D, 50 at 0x10FA.
        Frame frame = head(Address(address + first), std::uint8_t(count));
        frame.body.append(data.data());
        // perFrame keeps every LEN within kMaxFrameLength, so encodeFrame does not throw here.
        frames << encodeFrame(format, frame);
        first += count;
    } while (first < units.size());
    return frames;
}

} // namespace

QList<QByteArray> variableFrames(const FrameFormat& format, std::uint16_t address,
                                 const QList<std::uint16_t>& words) {
    return readAnswerFrames(format, readVariableFrame, address, words);
}

QList<QByteArray> answerRegisterRead(const FrameFormat& format, const Frame& request,
                                     const std::function<std::uint8_t(std::uint8_t)>& registerAt) {
    // A register read body is exactly address and count; anything else yields no frames.
    if (request.instruction != std::uint8_t(Instruction::ReadRegister) || request.body.size() != 2)
        return {};
    ByteReader r(request.body);
    const unsigned address = r.u8();
    const unsigned count = r.u8();
    QList<std::uint8_t> bytes;
    // address + i is cast to one byte, so a read of 3 from 0xFE asks for FE, FF and 00.
    for (unsigned i = 0; i < count; ++i)
        bytes << registerAt(std::uint8_t(address + i));
    return readAnswerFrames(format, readRegisterFrame, std::uint8_t(address), bytes);
}

QList<QByteArray> answerVariableRead(const FrameFormat& format, const Frame& request,
                                     const std::function<std::uint16_t(std::uint16_t)>& wordAt) {
    if (request.instruction != std::uint8_t(Instruction::ReadVariable) || request.body.size() != 3)
        return {};
    ByteReader r(request.body);
    const unsigned address = r.u16();
    // Words past 0xFFFF do not exist: the answer's count says how many did.
    const unsigned count = std::min(unsigned(r.u8()), 0x10000 - address);
    QList<std::uint16_t> words;
    // A read of 5 words at 0xFFFE is cut to 2, and the answer's count says 2.
    for (unsigned i = 0; i < count; ++i)
        words << wordAt(std::uint16_t(address + i));
    return variableFrames(format, std::uint16_t(address), words);
}

} // namespace tavo
