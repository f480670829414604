/*
 * Tests frame encoding, the Modbus CRC-16 and the module-side replies to read requests.
 * encodeFrame writes the two header bytes from the FrameFormat, a LEN byte, the instruction and
 * the body. With CRC on, LEN grows by 2 and the CRC of everything after LEN is appended low byte
 * first. Builders such as writeVariableFrame produce the Frame values. answerVariableRead and
 * answerRegisterRead take a request and a value callback and return reply frames, split into
 * several when the data does not fit one LEN.
 */
#include "device/framecodec.h"
#include "device/hextext.h"

#include <gtest/gtest.h>

using namespace tavo;

namespace {

// readHexText accepts spaces and groups such as "0010 0001"; only the parsed bytes are kept.
QByteArray hex(const char* text) {
    return readHexText(QString::fromLatin1(text)).bytes;
}
QString pairs(const QByteArray& bytes) {
    return toHexPairs(bytes);
}

// The default format gives header A5 5A without CRC, as the expected strings show.
const FrameFormat kPlain{};
const FrameFormat kCrc{0xA5, 0x5A, true};

} // namespace

TEST(Crc16Modbus, StandardCheckValues) {
    // 0x4B37 is the published CRC-16/MODBUS check value for "123456789"; an empty input leaves the
    // initial value 0xFFFF.
    EXPECT_EQ(crc16Modbus("123456789"), 0x4B37);
    EXPECT_EQ(crc16Modbus({}), 0xFFFF);
    // Low byte first: the check string's frame ends 37 4B.
    const QByteArray frame = encodeFrame(kCrc, {0x31, "23456789"});
    EXPECT_EQ(pairs(frame.right(2)), "37 4B");
}

TEST(FrameCodec, EncodesEveryInstructionWithAndWithoutCrc) {
    struct Case {
        Frame frame;
        const char* plain;
        const char* withCrc; // nullptr: only LEN + 2 and the CRC of the plain body are checked
    } cases[] = {
        {writeVariableFrame(0x0010, hex("0001")), "A5 5A 05 82 00 10 00 01",
         "A5 5A 07 82 00 10 00 01 9C 1B"},
        {readVariableFrame(0x0000, 1), "A5 5A 04 83 00 00 01", nullptr},
        {readVariableFrame(0x1000, 2), "A5 5A 04 83 10 00 02", nullptr},
        {writeRegisterFrame(0xFE, hex("010203")), "A5 5A 05 80 FE 01 02 03", nullptr},
        {readRegisterFrame(0x1F, 8), "A5 5A 03 81 1F 08", nullptr},
        // Channels 0 and 2, two samples: ch0 s0, ch2 s0, ch0 s1, ch2 s1.
        {writeCurveFrame(0x05, hex("0001000A0002000B")), "A5 5A 0A 84 05 00 01 00 0A 00 02 00 0B",
         nullptr},
    };
    for (const Case& c : cases) {
        const QByteArray plain = encodeFrame(kPlain, c.frame);
        EXPECT_EQ(pairs(plain), c.plain);
        const QByteArray withCrc = encodeFrame(kCrc, c.frame);
        if (c.withCrc) {
            EXPECT_EQ(pairs(withCrc), c.withCrc);
        }
        ASSERT_EQ(withCrc.size(), plain.size() + 2);
        EXPECT_EQ(std::uint8_t(withCrc[2]), std::uint8_t(plain[2]) + 2) << c.plain;
        // sliced(3) skips the two header bytes and LEN, leaving the instruction and the body that
        // the CRC covers.
        const std::uint16_t crc = crc16Modbus(QByteArrayView(plain).sliced(3));
        EXPECT_EQ(std::uint8_t(withCrc[withCrc.size() - 2]), crc & 0xFF) << c.plain;
        EXPECT_EQ(std::uint8_t(withCrc[withCrc.size() - 1]), crc >> 8) << c.plain;
    }
}

TEST(FrameCodec, HeaderBytesComeFromTheFormat) {
    EXPECT_EQ(pairs(encodeFrame({0x12, 0x34, false}, readRegisterFrame(0, 1))),
              "12 34 03 81 00 01");
}

TEST(FrameCodec, RefusesFramesLongerThanLenCanCount) {
    // 0x82: LEN = 3 + data bytes (+ 2 with CRC).
    EXPECT_EQ(encodeFrame(kPlain, writeVariableFrame(0, QByteArray(252, 0)))[2], char(255));
    EXPECT_THROW(encodeFrame(kPlain, writeVariableFrame(0, QByteArray(253, 0))), FrameError);
    EXPECT_EQ(encodeFrame(kCrc, writeVariableFrame(0, QByteArray(250, 0)))[2], char(255));
    try {
        encodeFrame(kCrc, writeVariableFrame(0, QByteArray(251, 0)));
        FAIL() << "no error";
    } catch (const FrameError& e) {
        EXPECT_NE(std::string(e.what()).find("256"), std::string::npos) << e.what();
    }
}

TEST(FrameCodec, AnswersReadRequestsAsTheModule) {
    // word returns 100 (0x64) at 0x1000 and 0xAB00 plus the low address byte elsewhere; reg
    // returns the address XOR 0x55.
    const auto word = [](std::uint16_t address) {
        return std::uint16_t(address == 0x1000 ? 100 : 0xAB00 | (address & 0xFF));
    };
    const auto reg = [](std::uint8_t address) { return std::uint8_t(address ^ 0x55); };

    EXPECT_EQ(pairs(answerVariableRead(kPlain, readVariableFrame(0x1000, 1), word).join()),
              "A5 5A 06 83 10 00 01 00 64");
    // Register addresses wrap at 0xFF, as writes do; a variable read ends at 0xFFFF, as writes do.
    EXPECT_EQ(pairs(answerVariableRead(kPlain, readVariableFrame(0xFFFF, 2), word).join()),
              "A5 5A 06 83 FF FF 01 AB FF");
    // Worked: 0xFE gives AB and 0xFF gives AA, then the address wraps to 0x00, which gives 55.
    EXPECT_EQ(pairs(answerRegisterRead(kPlain, readRegisterFrame(0xFE, 3), reg).join()),
              "A5 5A 06 81 FE 03 AB AA 55");
    // With CRC the answer's LEN includes the CRC and the CRC covers what follows LEN.
    const QByteArray answer = answerVariableRead(kCrc, readVariableFrame(0x1000, 1), word).join();
    // The reply equals an encoded 0x83 frame whose body is the address 1000, count 01 and data
    // 0064.
    EXPECT_EQ(answer, encodeFrame(kCrc, {0x83, hex("10000100 64")}));

    // Data that does not fit one frame comes in several, each a complete answer of its part.
    const struct {
        QByteArray answer;
        QList<int> counts; // the count byte of each frame
        QList<int> addresses;
    } longReads[] = {
        {answerVariableRead(kPlain, readVariableFrame(0, 200), word).join(), {125, 75}, {0, 125}},
        {answerVariableRead(kCrc, readVariableFrame(0x1000, 255), word).join(),
         {124, 124, 7},
         {0x1000, 0x1000 + 124, 0x1000 + 248}},
        {answerVariableRead(kCrc, readVariableFrame(0xFFF0, 255), word).join(), {16}, {0xFFF0}},
        {answerRegisterRead(kCrc, readRegisterFrame(0, 255), reg).join(), {250, 5}, {0, 250}},
        {answerRegisterRead(kPlain, readRegisterFrame(0, 0), reg).join(), {0}, {0}},
    };
    for (const auto& c : longReads) {
        SCOPED_TRACE(pairs(c.answer.left(8)).toStdString());
        QList<int> counts, addresses;
        // Each frame takes 3 + LEN bytes: the two header bytes, the LEN byte and LEN more bytes.
        for (qsizetype at = 0; at < c.answer.size(); at += 3 + std::uint8_t(c.answer[at + 2])) {
            const bool variable = c.answer[at + 3] == char(0x83);
            // The count byte follows two address bytes in a variable read and one in a register
            // read.
            const int count = std::uint8_t(c.answer[at + (variable ? 6 : 5)]);
            counts << count;
            addresses << (variable
                              ? std::uint8_t(c.answer[at + 4]) << 8 | std::uint8_t(c.answer[at + 5])
                              : std::uint8_t(c.answer[at + 4]));
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(addresses, c.addresses);
    }

    // Other instructions and malformed bodies get no answer.
    EXPECT_TRUE(answerVariableRead(kPlain, readRegisterFrame(0, 1), word).join().isEmpty());
    EXPECT_TRUE(answerVariableRead(kPlain, {0x83, hex("1000")}, word).join().isEmpty());
    EXPECT_TRUE(answerRegisterRead(kPlain, {0x81, hex("00 01 02")}, reg).join().isEmpty());
}
