/*
 * Builds the bytes the serial assistant sends from its form fields, as text or as hexadecimal, and
 * builds a clock-setting frame from a given time. Helpers throw Refusal for any field they cannot
 * use. buildAssistantFrame and buildClockFrame catch it and return a result holding only the
 * error, with no bytes. Successful results carry the bytes, the log text and any warnings.
 */
#include "assistantframe.h"

#include "common/gbk.h"
#include "common/strings.h"
#include "common/translations.h"
#include "device/framecodec.h"
#include "device/hextext.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <optional>

namespace tavo {

namespace {

// Thrown inside the builder; its text becomes the result's error.
struct Refusal {
    QString message;
};

unsigned hexField(const QString& text, unsigned max) {
    const std::optional<unsigned> value = readHexNumber(text, max);
    if (!value)
        throw Refusal{
            // The message shows the field's text and the largest value allowed, in upper-case
            // hexadecimal.
            strings::text(strings::HexFieldInvalid).arg(text, QString::number(max, 16).toUpper())};
    return *value;
}

// The bytes of a field of hexadecimal pairs, separated by spaces or commas if at all. Text that
// is not whole pairs is refused rather than cut short at the first wrong character, which would
// send a shorter frame than typed.
QByteArray hexData(const QString& text) {
    // Commas are turned into spaces first, so both separators are read alike.
    const HexText hex = readHexText(QString(text).replace(u',', u' '));
    if (!hex.complete)
        throw Refusal{strings::text(strings::ComDataNotHex).arg(text)};
    return hex.bytes;
}

FrameFormat formatOf(const AssistantFields& fields) {
    // The two header bytes are each checked against 0xFF, and the CRC flag is taken as set.
    return {std::uint8_t(hexField(fields.headerHigh, 0xFF)),
            std::uint8_t(hexField(fields.headerLow, 0xFF)), fields.crc};
}

// The log shows a sent frame as hexadecimal pairs, each followed by a space.
AssistantFrame sent(const QByteArray& bytes, const QStringList& warnings = {}) {
    return {bytes, toHexPairs(bytes) + u' ', warnings, {}};
}

QByteArray encodeOrRefuse(const FrameFormat& format, const Frame& frame) {
    try {
        return encodeFrame(format, frame);
    } catch (const FrameError& e) {
        throw Refusal{QString::fromStdString(e.what())};
    }
}

// Interleaves the enabled channels' words sample by sample.
Frame curveFrame(const AssistantFields& fields, QStringList& warnings) {
    // Bit i of the mask marks channel i as present, so channels 0 and 2 give 0b101.
    std::uint8_t mask = 0;
    QList<QByteArray> channels;
    for (int i = 0; i < kCurveChannels; ++i) {
        if (!fields.channelEnabled[i])
            continue;
        mask |= std::uint8_t(1u << i);
        channels.append(hexData(fields.channelData[i]));
    }
    // The sample count is the smallest whole-word count over the enabled channels, and bytes
    // beyond it are dropped. With channel 0 holding 00 01 00 02 and channel 2 holding 00 03, one
    // sample is sent: 00 01 00 03.
    qsizetype samples = channels.isEmpty() ? 0 : channels.first().size() / 2;
    bool uneven = false;
    for (const QByteArray& channel : channels) {
        // Each odd-length channel adds the warning; mismatched lengths add it only when nothing
        // was warned yet.
        if (channel.size() % 2 != 0)
            warnings.append(strings::text(strings::CurveChannelInvalid));
        uneven |= channel.size() != channels.first().size();
        samples = std::min(samples, channel.size() / 2);
    }
    if (uneven && warnings.isEmpty())
        warnings.append(strings::text(strings::CurveChannelInvalid));
    QByteArray data;
    for (qsizetype s = 0; s < samples; ++s)
        for (const QByteArray& channel : channels)
            data.append(channel.sliced(2 * s, 2));
    return writeCurveFrame(mask, data);
}

// The typed frame; with CRC on, its LEN grows by two and the CRC of what follows LEN is added.
QByteArray ownFrame(const AssistantFields& fields) {
    QByteArray bytes = hexData(fields.frameText);
    if (!fields.crc)
        return bytes;
    if (bytes.size() < 3)
        throw Refusal{strings::text(strings::FrameTooShort)};
    // LEN grows by the two CRC bytes, so a typed LEN of 04 becomes 06; the new length is checked
    // against kMaxFrameLength.
    const int length = std::uint8_t(bytes[2]) + 2;
    if (length > kMaxFrameLength)
        throw Refusal{strings::text(strings::FrameTooLong).arg(length)};
    bytes[2] = char(length);
    // The CRC covers the bytes after LEN, taken once LEN is rewritten, and is appended low byte
    // first.
    const std::uint16_t crc = crc16Modbus(QByteArrayView(bytes).sliced(3));
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    return bytes;
}

AssistantFrame textModeFrame(const AssistantFields& fields) {
    switch (fields.instruction) {
    case AssistantInstruction::WriteVariable: {
        const auto address = std::uint16_t(hexField(fields.variableAddress, 0xFFFF));
        return sent(
            encodeOrRefuse(formatOf(fields), writeVariableFrame(address, toGbk(fields.data))));
    }
    case AssistantInstruction::OwnFrame:
        // In text mode the typed frame goes out as its GBK bytes with no header or CRC, and the
        // log shows the text as typed.
        return {toGbk(fields.frameText), fields.frameText, {}, {}};
    default:
        throw Refusal{strings::text(strings::TextModeNeedsWriteVariable)};
    }
}

AssistantFrame hexModeFrame(const AssistantFields& fields) {
    // The lambdas parse fields only when the chosen instruction needs them, so an unused field
    // with bad text never causes a refusal.
    const auto data = [&] { return hexData(fields.data); };
    const auto byteField = [](const QString& text) { return std::uint8_t(hexField(text, 0xFF)); };
    const auto address = [&] { return std::uint16_t(hexField(fields.variableAddress, 0xFFFF)); };
    QStringList warnings;
    Frame frame;
    switch (fields.instruction) {
    case AssistantInstruction::WriteRegister:
        frame = writeRegisterFrame(byteField(fields.startRegister), data());
        break;
    case AssistantInstruction::ReadRegister:
        frame = readRegisterFrame(byteField(fields.startRegister), byteField(fields.dataLength));
        break;
    case AssistantInstruction::WriteVariable:
        frame = writeVariableFrame(address(), data());
        break;
    case AssistantInstruction::ReadVariable:
        frame = readVariableFrame(address(), byteField(fields.dataLength));
        break;
    case AssistantInstruction::WriteCurve:
        frame = curveFrame(fields, warnings);
        break;
    case AssistantInstruction::OwnFrame:
        // The own frame bypasses encodeOrRefuse and the header fields.
        return sent(ownFrame(fields));
    }
    return sent(encodeOrRefuse(formatOf(fields), frame), warnings);
}

std::uint8_t bcd(int value) {
    // Packs two decimal digits into one byte: 23 gives 0x23. Hundreds are dropped, so 123 also
    // gives 0x23.
    return std::uint8_t((value / 10 % 10) << 4 | value % 10);
}

} // namespace

AssistantFrame buildAssistantFrame(const AssistantFields& fields) {
    try {
        return fields.hexSend ? hexModeFrame(fields) : textModeFrame(fields);
    } catch (const Refusal& refusal) {
        return {{}, {}, {}, refusal.message};
    }
}

AssistantFrame buildClockFrame(const AssistantFields& fields, const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    QByteArray clock(1, char(0x5A));
    // Qt numbers weekdays from Monday 1 to Sunday 7, so % 7 + 1 turns Sunday into 1 and Monday
    // into 2, up to Saturday 7. The year keeps its last two digits.
    for (int field : {date.year() % 100, date.month(), date.day(), date.dayOfWeek() % 7 + 1,
                      time.hour(), time.minute(), time.second()})
        clock.append(char(bcd(field)));
    try {
        // Writes 0x5A and the seven BCD fields as one block to register 0x1F.
        return sent(encodeOrRefuse(formatOf(fields), writeRegisterFrame(0x1F, clock)));
    } catch (const Refusal& refusal) {
        return {{}, {}, {}, refusal.message};
    }
}

} // namespace tavo
