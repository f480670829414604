/*
 * Tests buildAssistantFrame and buildClockFrame, which turn the assistant's typed fields into one
 * serial frame: two header bytes, a length byte, an instruction byte and its operands, with an
 * optional CRC. Results are compared as spaced hex pairs from toHexPairs. A refusal comes back as
 * the frame's error text with no bytes. CRC frames are checked against crc16Modbus computed in the
 * test over the same bytes, and strings::text supplies the expected messages.
 */
#include "common/strings.h"
#include "common/translations.h"
#include "device/assistantframe.h"
#include "device/framecodec.h"
#include "device/hextext.h"

#include <gtest/gtest.h>

using namespace tavo;
using Ins = AssistantInstruction;

namespace {

// Starts from the default fields, so each case sets only what it tests. The results show the
// defaults: header A5 5A, hex sending on and CRC off.
AssistantFields fields(Ins instruction) {
    AssistantFields f;
    f.instruction = instruction;
    return f;
}

// Enables each listed channel and gives it its hex data. Channels not listed stay disabled.
AssistantFields curve(std::initializer_list<std::pair<int, const char*>> channels) {
    AssistantFields f = fields(Ins::WriteCurve);
    for (const auto& [channel, data] : channels) {
        f.channelEnabled[channel] = true;
        f.channelData[channel] = QString::fromLatin1(data);
    }
    return f;
}

// Records a failure when the frame has an error, yet still returns the hex of whatever bytes came
// back.
QString built(const AssistantFields& f) {
    const AssistantFrame frame = buildAssistantFrame(f);
    EXPECT_TRUE(frame.error.isEmpty()) << frame.error.toStdString();
    return toHexPairs(frame.bytes);
}

} // namespace

TEST(AssistantFrame, BuildsEveryInstruction) {
    AssistantFields writeVp = fields(Ins::WriteVariable);
    writeVp.variableAddress = "0010";
    writeVp.data = "00 01";
    AssistantFields readVp = fields(Ins::ReadVariable);
    readVp.variableAddress = "1000";
    readVp.dataLength = "02";
    AssistantFields writeReg = fields(Ins::WriteRegister);
    writeReg.startRegister = "fe";
    writeReg.data = "0102 03";
    AssistantFields readReg = fields(Ins::ReadRegister);
    readReg.startRegister = "1F";
    readReg.dataLength = "08";
    AssistantFields own = fields(Ins::OwnFrame);
    own.frameText = "A5 5A 05 82 00 10 00 01";
    AssistantFields textVp = writeVp;
    textVp.hexSend = false;
    textVp.data = "AB";
    AssistantFields otherHeader = readReg;
    otherHeader.headerHigh = "12";
    otherHeader.headerLow = "3";

    // LEN counts the instruction byte and what follows it, so writeVp gives 1 + 2 address + 2 data
    // = 05. Text mode sends data AB as its ASCII bytes 41 42, and header parts 12 and 3 give 12
    // 03. A curve frame puts a channel bit mask after 84: channels 0 and 2 give 05 and channel 7
    // gives 80.
    struct Case {
        AssistantFields f;
        const char* plain;
        const char* withCrc;
    } cases[] = {
        {writeVp, "A5 5A 05 82 00 10 00 01", "A5 5A 07 82 00 10 00 01 9C 1B"},
        {readVp, "A5 5A 04 83 10 00 02", nullptr},
        {writeReg, "A5 5A 05 80 FE 01 02 03", nullptr},
        {readReg, "A5 5A 03 81 1F 08", nullptr},
        {own, "A5 5A 05 82 00 10 00 01", "A5 5A 07 82 00 10 00 01 9C 1B"},
        {textVp, "A5 5A 05 82 00 10 41 42", nullptr},
        {otherHeader, "12 03 03 81 1F 08", nullptr},
        // Channels 0 and 2, two samples each: interleaved sample by sample.
        {curve({{0, "0001 0002"}, {2, "000A 000B"}}), "A5 5A 0A 84 05 00 01 00 0A 00 02 00 0B",
         nullptr},
        {curve({{7, "1234"}}), "A5 5A 04 84 80 12 34", nullptr},
        {curve({}), "A5 5A 02 84 00", nullptr},
    };
    // Each case is built plain, then again with crc set. A fixed CRC frame is compared only where
    // one is given, but every case must also match the rule computed below.
    for (Case& c : cases) {
        const QString plain = built(c.f);
        EXPECT_EQ(plain, c.plain);
        c.f.crc = true;
        const QString withCrc = built(c.f);
        if (c.withCrc) {
            EXPECT_EQ(withCrc, c.withCrc);
        }
        // CRC on: LEN + 2 and the CRC of what follows LEN, low byte first.
        const QByteArray p = readHexText(plain).bytes;
        QByteArray expected = p;
        // For writeVp, LEN 05 becomes 07 and crc16Modbus runs over 82 00 10 00 01, the bytes after
        // LEN.
        expected[2] = char(p[2] + 2);
        const std::uint16_t crc = crc16Modbus(QByteArrayView(p).sliced(3));
        expected += char(crc & 0xFF);
        expected += char(crc >> 8);
        EXPECT_EQ(withCrc, toHexPairs(expected)) << c.plain;
    }
}

// With channels of unequal length only whole rounds go out: one two-byte sample from each channel
// in turn, as many rounds as the shortest channel has. Here that gives LEN 06 = 1 + 1 mask + 4
// data.
TEST(AssistantFrame, UnevenCurveChannelsWarnAndSendWholeSamples) {
    // Channel 0 holds two samples and channel 2 one: one sample of each is sent.
    const AssistantFrame uneven = buildAssistantFrame(curve({{0, "00 01 00 02"}, {2, "00 0A"}}));
    EXPECT_EQ(toHexPairs(uneven.bytes), "A5 5A 06 84 05 00 01 00 0A");
    EXPECT_EQ(uneven.warnings, QStringList{strings::text(strings::CurveChannelInvalid)});
    // One warning per channel with an odd byte count; its last byte is left out.
    const AssistantFrame odd = buildAssistantFrame(curve({{1, "00 01 02"}, {3, "00 0A 0B"}}));
    // The mask 0A marks channels 1 and 3.
    EXPECT_EQ(toHexPairs(odd.bytes), "A5 5A 06 84 0A 00 01 00 0A");
    EXPECT_EQ(odd.warnings.size(), 2);
    // Equal channels of whole samples give no warning.
    EXPECT_TRUE(buildAssistantFrame(curve({{0, "0001"}, {1, "0002"}})).warnings.isEmpty());
}

TEST(AssistantFrame, RefusesWhatCannotBeSent) {
    AssistantFields textRead = fields(Ins::ReadVariable);
    textRead.hexSend = false;
    AssistantFields badHeader = fields(Ins::ReadRegister);
    badHeader.headerHigh = "G5";
    AssistantFields bigRegister = fields(Ins::ReadRegister);
    bigRegister.startRegister = "100";
    AssistantFields emptyAddress = fields(Ins::ReadVariable);
    emptyAddress.variableAddress = "";
    AssistantFields tooLong = fields(Ins::WriteVariable);
    // 253 data bytes plus the instruction and two address bytes make LEN 256, which one length
    // byte cannot hold.
    tooLong.data = QString(2 * 253, u'0');
    AssistantFields shortOwn = fields(Ins::OwnFrame);
    // A header alone has no length byte and is refused as too short.
    shortOwn.frameText = "A5 5A";
    shortOwn.crc = true;
    AssistantFields ownTooLong = fields(Ins::OwnFrame);
    // With CRC on, the given LEN FE plus 2 is also 256.
    ownTooLong.frameText = "A5 5A FE 82";
    ownTooLong.crc = true;
    // Data that is not whole hexadecimal pairs is refused, not sent cut short.
    AssistantFields badData = fields(Ins::WriteVariable);
    badData.variableAddress = "0010";
    badData.data = "0g 01";
    AssistantFields halfByte = fields(Ins::WriteRegister);
    halfByte.data = "01 2";
    AssistantFields badOwn = fields(Ins::OwnFrame);
    badOwn.frameText = "A5 5A 03 81 x";
    AssistantFields badChannel = curve({{0, "0001"}, {1, "00 0Z"}});

    // HexFieldInvalid takes the typed text and the largest allowed value: FF for the one-byte
    // header and start register, FFFF for the two-byte variable address. So 100 and an empty
    // address both fail.
    struct Case {
        AssistantFields f;
        QString message;
    } cases[] = {
        {textRead, strings::text(strings::TextModeNeedsWriteVariable)},
        {badHeader, strings::text(strings::HexFieldInvalid).arg("G5", "FF")},
        {bigRegister, strings::text(strings::HexFieldInvalid).arg("100", "FF")},
        {emptyAddress, strings::text(strings::HexFieldInvalid).arg("", "FFFF")},
        {tooLong, strings::text(strings::FrameTooLong).arg(256)},
        {shortOwn, strings::text(strings::FrameTooShort)},
        {ownTooLong, strings::text(strings::FrameTooLong).arg(256)},
        {badData, strings::text(strings::ComDataNotHex).arg("0g 01")},
        {halfByte, strings::text(strings::ComDataNotHex).arg("01 2")},
        {badOwn, strings::text(strings::ComDataNotHex).arg("A5 5A 03 81 x")},
        {badChannel, strings::text(strings::ComDataNotHex).arg("00 0Z")},
    };
    // Every refusal must give exactly its message and no bytes, so nothing partial reaches the
    // port.
    for (const Case& c : cases) {
        const AssistantFrame frame = buildAssistantFrame(c.f);
        EXPECT_EQ(frame.error, c.message);
        EXPECT_TRUE(frame.bytes.isEmpty()) << c.message.toStdString();
    }
}

// In text mode an own frame goes out as its typed characters with no hex parsing, and the log
// shows the same text. A hex frame is logged as spaced pairs with a trailing space, as the default
// ReadRegister shows.
TEST(AssistantFrame, TextModeOwnFrameIsSentAndLoggedAsTyped) {
    AssistantFields own = fields(Ins::OwnFrame);
    own.hexSend = false;
    own.frameText = "hi 5A";
    const AssistantFrame frame = buildAssistantFrame(own);
    EXPECT_EQ(frame.bytes, "hi 5A");
    EXPECT_EQ(frame.logText, "hi 5A");
    EXPECT_EQ(buildAssistantFrame(fields(Ins::ReadRegister)).logText, "A5 5A 03 81 00 00 ");
}

// The year's last two digits, the month and the day go as decimal digits in hex pairs, and
// 12:34:56 gives 12 34 56. Saturday is 07, with Sunday counted as 1.
TEST(AssistantFrame, ClockFrameFromTheGivenTime) {
    const QDateTime saturday(QDate(2015, 5, 30), QTime(12, 34, 56));
    AssistantFields f;
    EXPECT_EQ(toHexPairs(buildClockFrame(f, saturday).bytes),
              "A5 5A 0A 80 1F 5A 15 05 30 07 12 34 56");
    f.crc = true;
    const QByteArray withCrc = buildClockFrame(f, saturday).bytes;
    // With CRC the length byte rises from 0A to 0C, and two CRC bytes follow the 13 frame bytes,
    // 15 in all.
    EXPECT_EQ(toHexPairs(withCrc.first(13)), "A5 5A 0C 80 1F 5A 15 05 30 07 12 34 56");
    EXPECT_EQ(withCrc.size(), 15);
    // Sunday is day 1 of the week.
    EXPECT_EQ(std::uint8_t(buildClockFrame(f, QDateTime(QDate(2015, 5, 31), QTime(0, 0))).bytes[9]),
              1);
}
