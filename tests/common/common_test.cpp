#include "common/bytes.h"
#include "common/color.h"
#include "common/gbk.h"
#include "common/names.h"
#include "common/strings.h"

#include <gtest/gtest.h>

using namespace tavo;

TEST(Bytes, BigEndianWriterAndCheckedReader) {
    ByteWriter w;
    w.u8(0x5A);
    w.u16(0x1234);
    w.u32(0xA1B2C3D4);
    EXPECT_EQ(w.data().toHex(), "5a1234a1b2c3d4");
    ByteReader r(w.data());
    EXPECT_EQ(r.u8(), 0x5Au);
    EXPECT_EQ(r.u16(), 0x1234u);
    EXPECT_EQ(r.u32(), 0xA1B2C3D4u);
    EXPECT_THROW(r.u8(), FormatError);
    EXPECT_EQ(byteSum(QByteArray(300, char(0xFF))), std::uint16_t(300 * 255));
}

TEST(Color, Rgb565TruncatesAndWidensByShifting) {
    EXPECT_EQ(toRgb565(makeColorRef(255, 0, 0)), 0xF800);
    EXPECT_EQ(toRgb565(makeColorRef(255, 255, 255)), 0xFFFF);
    EXPECT_EQ(fromRgb565(0xF800), makeColorRef(0xF8, 0, 0));
    EXPECT_EQ(fromRgb565(0xFFFF), makeColorRef(0xF8, 0xFC, 0xF8));
}

TEST(Names, LeadingNumberRules) {
    struct Case {
        const char* name;
        int number;
    } cases[] = {{"0.jpg", 0},          {"12abc.ICO", 12}, {"logo.jpg", 1},
                 {"123456.bmp", 12345}, {"8_7.bmp", 8},    {"", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.name)), c.number) << c.name;
    EXPECT_EQ(leadingDecimal(QStringLiteral("12font.DZK")), 12);
    EXPECT_EQ(leadingDecimal(QStringLiteral("x12")), 0);
    struct SignedCase {
        const char* text;
        long long value;
    } signedCases[] = {{"-2147483648", -2147483648LL},
                       {"2147483647", 2147483647},
                       {"-2147483649", -2147483648LL},
                       {"2147483648", 2147483647},
                       {" +12x", 12},
                       {"-", 0}};
    for (const SignedCase& c : signedCases)
        EXPECT_EQ(leadingSignedDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Gbk, RoundTripsChinese) {
    const QString text = QString::fromUtf8("时钟设置");
    const QByteArray bytes = toGbk(text);
    EXPECT_EQ(bytes.size(), 8);
    EXPECT_EQ(fromGbk(bytes), text);
}

TEST(Strings, CaptionAndDescriptionSplitAtLineBreak) {
    EXPECT_EQ(strings::text(strings::ReadDataError),
              QStringLiteral("Read data error in CDemoView."));
    EXPECT_EQ(strings::caption(strings::Keys), QStringLiteral("Keys (0x)"));
    EXPECT_EQ(strings::caption(strings::KeyValueHelp), QStringLiteral("Key value"));
    EXPECT_FALSE(strings::description(strings::KeyValueHelp).isEmpty());
}

// Texts with a Chinese version switch with the language; the others stay English.
TEST(Strings, LanguageChoosesTheText) {
    EXPECT_EQ(strings::text(strings::PortOpenButton), QStringLiteral("Open"));
    strings::setLanguage(strings::Language::Chinese);
    EXPECT_EQ(strings::text(strings::PortOpenButton), QString::fromUtf8("打开"));
    EXPECT_EQ(strings::text(strings::ReadDataError),
              QStringLiteral("Read data error in CDemoView."));
    strings::setLanguage(strings::Language::English);
    EXPECT_EQ(strings::text(strings::PortInUse), QStringLiteral("The serial port is in use!"));
}

TEST(Strings, PrintfStylePatterns) {
    EXPECT_EQ(strings::format(114, {0x18}),
              QStringLiteral("Configuration files are generated failure, error code:0x18!"));
    EXPECT_EQ(strings::format(127, {3, 3}),
              QStringLiteral("Picture3 and picture3 repeated, please re-enter."));
    EXPECT_EQ(
        strings::format(QStringLiteral("%ld.ICO|%04X|%s|%%"), {12, 0xf1, QStringLiteral("a")}),
        QStringLiteral("12.ICO|00F1|a|%"));
}
