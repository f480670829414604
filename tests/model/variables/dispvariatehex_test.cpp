/*
 * Tests for the time variable registered as "HexDisp". Its value is shown as two-digit pairs, each
 * byte followed by the encoding character at the same index. The tests check the record with its
 * encoding bytes, which hold at most 15, and the value text taken from memory. They also check
 * that code 0D breaks the painted line, and that the sheet's transform button turns typed
 * characters into the hex encoding.
 */
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariatehex.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateHex;

std::unique_ptr<V> timeVariable() {
    return test::createKind<V>("HexDisp");
}

} // namespace

TEST(TimeVariableRecord, EncodingBytesAndImport) {
    auto v = timeVariable();
    EXPECT_EQ(v->GetDisplayName(), "Time variable");
    EXPECT_EQ(test::recordHex(*v), "5a13ffff000d0000"
                                   "000a00140000010010" +
                                       QByteArray(30, '0'));
    v->encodingHex = "2D2D203A0D";
    v->byteCount = 5;
    const QByteArray bytes = test::record(*v);
    EXPECT_EQ(bytes.mid(14).toHex(), "050010"
                                     "2d2d203a0d"
                                     "00000000000000000000");
    V back;
    back.ReadConfigRecord(bytes, 0, nullptr);
    EXPECT_EQ(back.encodingHex, "2D2D203A0D");
    EXPECT_EQ(back.byteCount, 5);
    EXPECT_EQ(back.GetBounds(), QRect(10, 20, 70, 30));

    v->encodingHex = QByteArray(32, 'A'); // 16 pairs from a hand-edited line: 15 fit
    // Only 15 of the 16 pairs are written: 30 hex digits.
    EXPECT_EQ(test::record(*v).mid(17).toHex(), QByteArray(30, 'a'));
}

TEST(TimeVariableValues, BcdPairsWithTheirCharacters) {
    struct Case {
        QList<int> words;
        int byteCount;
        QByteArray text;
    } cases[] = {
        {{0x1505, 0x1512, 0x0000}, 4, "15-05-15 12:"},
        {{0x1505, 0x1512, 0x0000}, 6, "15-05-15 12:0000"},
        {{0x0000, 0x0000}, 2, "00-00-"}, // midnight is shown, not taken as the end
        {{0x1505, 0x15FF, 0xFF00}, 6, "15-05-15 "},
        {{0x0A0B}, 0, ""},
    };
    for (const Case& c : cases) {
        V v;
        v.VP = 0x40;
        v.byteCount = c.byteCount;
        v.encodingHex = "2D2D203A";
        test::FakePreview preview;
        for (int i = 0; i < c.words.size(); ++i)
            preview.memory[size_t(0x40 + i)] = std::uint16_t(c.words[i]);
        EXPECT_EQ(v.ValueText(preview), c.text) << c.byteCount;
    }
    V last;
    last.VP = 0xFFFF;
    last.byteCount = 15;
    test::FakePreview preview;
    preview.memory[0xFFFF] = 0xABCD;
    // Only the two bytes at the last address exist, so the text ends there even though 15 bytes
    // are asked for.
    EXPECT_EQ(last.ValueText(preview), "abcd") << "the memory's end ends the data";
}

TEST(TimeVariableValues, LineBreakStartsANewLine) {
    QByteArray data(AsciiFont::setOffset(5), '\0');
    for (int code = 0; code < AsciiFont::kGlyphs; ++code)
        data[code * 8] = char(0xF0);
    test::FakePreview preview;
    preview.fonts.insert(0, AsciiFont(data));
    preview.memory[0x10] = 0x1234;
    V v;
    v.SetBounds(2, 3, 60, 40);
    v.VP = 0x10;
    v.byteCount = 2;
    v.fontX = 4;
    // Each pair of 4-pixel digits spans x 2 to 10. The second byte starts again at x 2, one
    // 8-pixel line lower.
    v.encodingHex = "0D"; // "12", new line, "34"
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    v.PaintWithValues(painter, 1.0, preview);
    painter.end();
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(image.pixel(x, 3) == qRgb(0, 0, 0), x >= 2 && x < 10) << x;
        EXPECT_EQ(image.pixel(x, 3 + 8) == qRgb(0, 0, 0), x >= 2 && x < 10) << x;
    }
}

class TimeVariableEdit : public test::KindEdit<V> {
protected:
    TimeVariableEdit() : test::KindEdit<V>(timeVariable()) {}
};

TEST_F(TimeVariableEdit, TransformAndHexInput) {
    EXPECT_EQ(itemIds(1), QList<int>({106, 232, 138, 340, 341, 342, 143, 144, 145}));
    EXPECT_EQ(sheet.find(341)->buttonCaption, QStringLiteral("transform"));
    EXPECT_EQ(sheet.find(342)->mask.size(), 26);

    // Typed characters change nothing until the transform button is pressed. The press then writes
    // the hex and refills both items.
    EXPECT_FALSE(edit(341, QStringLiteral("--:")).modified) << "typing waits for the button";
    EXPECT_TRUE(edit(341, QStringLiteral("-- :"), BrowsePressed).refill);
    EXPECT_EQ(v->encodingHex, "2D2D203A");
    EXPECT_EQ(sheet.find(342)->text(), QStringLiteral("2D2D203A"));
    EXPECT_EQ(sheet.find(341)->text(), QStringLiteral("-- :"));

    // Fourteen characters, and a non-ASCII character, are each refused with a message, leaving the
    // encoding as it was. Thirteen fit, giving the 26 hex digits that the mask allows.
    edit(341, QStringLiteral("12345678901234"), BrowsePressed);
    edit(341, QString::fromUtf8("年"), BrowsePressed);
    EXPECT_EQ(v->encodingHex, "2D2D203A");
    EXPECT_EQ(ui.texts(), QStringList({strings::text(306), strings::text(307)}));
    edit(341, QStringLiteral("1234567890123"), BrowsePressed);
    EXPECT_EQ(v->encodingHex.size(), 26);

    // Typed hex is stored at once. Committing it refreshes the character item, where ":/" shows 3A
    // and 2F but nothing for 0D.
    edit(342, QStringLiteral("3A0D2F"), TextTyping);
    EXPECT_EQ(v->encodingHex, "3A0D2F");
    edit(342, QStringLiteral("3A0D2F"));
    EXPECT_EQ(sheet.find(341)->text(), QStringLiteral(":/"));
    const int bytes = v->byteCount;
    edit(340, QStringLiteral("40"), TextTyping);
    EXPECT_EQ(v->byteCount, bytes) << "past the range: left alone";
}
