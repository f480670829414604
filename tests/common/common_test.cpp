/*
 * Tests shared helpers: big-endian byte writing and checked reading, the byte sum, RGB565
 * conversion both ways, leading-number parsing of names, and GBK round trips. It also tests the
 * string table: lookup by id, the caption and description split, switching language, matching
 * placeholders between English and Chinese, choosing the language from the environment, and
 * printf-style formatting.
 */
#include "common/bytes.h"
#include "common/color.h"
#include "common/gbk.h"
#include "common/names.h"
#include "common/translations.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tavo;

TEST(Bytes, BigEndianWriterAndCheckedReader) {
    ByteWriter w;
    w.u8(0x5A);
    w.u16(0x1234);
    w.u32(0xA1B2C3D4);
    // Each value is written most significant byte first.
    EXPECT_EQ(w.data().toHex(), "5a1234a1b2c3d4");
    ByteReader r(w.data());
    EXPECT_EQ(r.u8(), 0x5Au);
    EXPECT_EQ(r.u16(), 0x1234u);
    EXPECT_EQ(r.u32(), 0xA1B2C3D4u);
    // Reading past the end throws instead of returning a value.
    EXPECT_THROW(r.u8(), FormatError);
    // 300 × 255 = 76500 does not fit 16 bits. The cast wraps it to 76500 − 65536 = 10964, so the
    // sum must wrap the same way.
    EXPECT_EQ(byteSum(QByteArray(300, char(0xFF))), std::uint16_t(300 * 255));
}

TEST(Color, Rgb565TruncatesAndWidensByShifting) {
    // Red keeps its top 5 bits in bits 15 to 11, so 255 becomes 0xF800.
    EXPECT_EQ(toRgb565(makeColorRef(255, 0, 0)), 0xF800);
    EXPECT_EQ(toRgb565(makeColorRef(255, 255, 255)), 0xFFFF);
    // Widening only shifts and leaves the low bits zero: 0x1F << 3 = 0xF8 for red and blue, 0x3F
    // << 2 = 0xFC for green.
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
    // Unlike leadingNumber, the absence of digits gives 0 here.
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
    // Each of the four characters takes two bytes in GBK.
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

// The texts switch with the language.
TEST(Strings, LanguageChoosesTheText) {
    EXPECT_EQ(strings::text(strings::PortOpenButton), QStringLiteral("Open"));
    // The language is global state, so it is set back to English before the test ends and later
    // tests see English texts.
    strings::setLanguage(strings::Language::Chinese);
    EXPECT_EQ(strings::text(strings::PortOpenButton), QString::fromUtf8("打开"));
    EXPECT_EQ(strings::caption(strings::KeyValueHelp), QString::fromUtf8("键值"));
    strings::setLanguage(strings::Language::English);
    EXPECT_EQ(strings::text(strings::PortInUse), QStringLiteral("The serial port is in use!"));
}

namespace {

// What a translation must keep from the English text: printf conversions in their order, Qt's
// numbered arguments, line breaks, tabs and the menu accelerator.
QStringList placeholdersOf(const QString& text) {
    // kPrintf takes an optional 0, width digits and any 'l's before the conversion letter, so %02x
    // and %ld match. kNumbered rejects a digit or conversion letter after the digits, so %02x is
    // not taken as numbered.
    static const QRegularExpression kPrintf(QStringLiteral("%0?\\d*l*[diuxXsc]"));
    static const QRegularExpression kNumbered(QStringLiteral("%\\d+(?![\\dlxXdiusc])"));
    static const QRegularExpression kAccelerator(QStringLiteral("&[A-Za-z]"));
    QStringList found;
    for (const auto& m : kPrintf.globalMatch(text))
        found << m.captured();
    QStringList numbered;
    for (const auto& m : kNumbered.globalMatch(text))
        numbered << m.captured();
    // Sorting lets a translation reorder %1 and %2. The printf conversions keep their order, since
    // their arguments are filled in by position.
    numbered.sort();
    // Qt takes a mnemonic letter in either case.
    for (const auto& m : kAccelerator.globalMatch(text))
        found << m.captured().toUpper();
    // Line breaks and tabs count as tokens such as "1NL" and "0TAB", so a lost or added one
    // changes the list.
    return found << numbered << QString::number(text.count(u'\n')) + QStringLiteral("NL")
                 << QString::number(text.count(u'\t')) + QStringLiteral("TAB");
}

} // namespace

// Every numbered string exists in both languages and its Chinese text keeps what the program
// fills in or splits at; the failure names the ids to mend.
TEST(Strings, EveryTextHasBothLanguagesWithTheSamePlaceholders) {
    QList<int> missing;
    QStringList differing;
    for (int id : strings::ids()) {
        const QString english = strings::text(id, strings::Language::English);
        const QString chinese = strings::text(id, strings::Language::Chinese);
        // A text empty in either language counts as missing and is not compared.
        if (english.isEmpty() || chinese.isEmpty())
            missing << id;
        else if (placeholdersOf(english) != placeholdersOf(chinese))
            differing << QStringLiteral("%1: %2 / %3")
                             .arg(id)
                             .arg(placeholdersOf(english).join(u' '),
                                  placeholdersOf(chinese).join(u' '));
    }
    EXPECT_TRUE(missing.isEmpty()) << "ids lacking a text: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();

    // The comparison itself tells the faults it is there for.
    const struct {
        const char16_t* english;
        const char16_t* chinese;
        bool same;
    } cases[] = {
        {u"Picture%d and picture%d", u"图片%d与图片%d", true},
        {u"%1 of %2", u"%2中的%1", true},
        {u"version %x.%02x", u"版本%02x.%x", false},
        {u"Open(&O)...", u"打开...", false},
        {u"Label\nHelp", u"标签，说明", false},
        {u"Find\tCtrl+F", u"查找\tCtrl+F", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholdersOf(QString::fromUtf16(c.english)) ==
                      placeholdersOf(QString::fromUtf16(c.chinese)),
                  c.same)
            << QString::fromUtf16(c.english).toStdString();
}

TEST(Strings, TheEnvironmentChoosesTheLanguageAsGettextDoes) {
    using L = strings::Language;
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        L expected;
    } cases[] = {
        {"", "", "zh_CN.UTF-8", "", L::Chinese},
        {"", "", "en_US.UTF-8", "", L::English},
        {"", "zh_CN.UTF-8", "en_US.UTF-8", "", L::Chinese}, // LC_MESSAGES before LANG
        {"en_GB.UTF-8", "zh_CN.UTF-8", "", "", L::English}, // LC_ALL before both
        {"", "", "en_US.UTF-8", "zh_CN:en", L::Chinese},    // LANGUAGE's first entry
        {"", "", "C.UTF-8", "zh_CN", L::English},           // ... but not in the C locale
        {"", "", "", "", L::English},
    };
    for (const auto& c : cases) {
        // The environment starts empty, so the real process environment cannot affect the result.
        // Empty values are never inserted.
        QProcessEnvironment environment;
        for (const auto& [name, value] : {std::pair{"LC_ALL", c.lcAll},
                                          {"LC_MESSAGES", c.lcMessages},
                                          {"LANG", c.lang},
                                          {"LANGUAGE", c.language}})
            if (*value)
                environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        EXPECT_EQ(strings::languageOfEnvironment(environment), c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang << "|" << c.language;
    }
}

TEST(Strings, PrintfStylePatterns) {
    EXPECT_EQ(strings::format(114, {0x18}),
              QStringLiteral("Configuration files are generated failure, error code:0x18!"));
    EXPECT_EQ(strings::format(127, {3, 3}),
              QStringLiteral("Picture3 and picture3 repeated, please re-enter."));
    // %ld gives 12, %04X pads to four upper-case hex digits, %s inserts the string, and %% yields
    // one percent sign.
    EXPECT_EQ(
        strings::format(QStringLiteral("%ld.ICO|%04X|%s|%%"), {12, 0xf1, QStringLiteral("a")}),
        QStringLiteral("12.ICO|00F1|a|%"));
}
