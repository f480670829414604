/*
 * Tests for the text display registered as "GBK". They cover its default record, writing the
 * initial text into initial memory and reading it back, the property sheet and how it resizes
 * small boxes, and how glyph width follows height and encoding. They also check painting memory
 * text with an ASCII font and a two-byte font library, and where text read from memory ends.
 * TextDisplayEdit supplies a sheet filled from a registry-made control, and its edit() helper
 * applies one item change.
 */
#include "common/bytes.h"
#include "common/initialmemory.h"
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariategbk.h"
#include "support/fakepreview.h"
#include "support/fakeui.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateGBK;

// Made through the registry, so the defaults are those of the registered kind.
std::unique_ptr<V> textDisplay() {
    return test::createKind<V>("GBK");
}

} // namespace

TEST(TextDisplayRecord, DefaultsAndInitialText) {
    auto v = textDisplay();
    EXPECT_EQ(v->GetDisplayName(), "Text display");
    EXPECT_EQ(test::recordHex(*v), "5a11ffff000d0000"
                                   "000a0014f800000a0014006e003c"
                                   "0000"
                                   "0000081080000000");

    v->VP = 0x0100;
    v->initialText = "AB\xd6\xd0"; // "AB中"
    v->textLength = 2048;
    v->spacingY = 7;
    v->encodeMode = 0x02;
    InitialMemory memory;
    v->WriteInitialValues(memory);
    // VP 0x100 is a word address, so the text starts at byte 0x200. Its bytes follow in order and
    // zeros come after them.
    EXPECT_EQ(memory.bytes().mid(0x200, 6).toHex(), "4142d6d00000");

    V back;
    // With the memory bytes given, the initial text is read back from them.
    back.ReadConfigRecord(test::record(*v), 0, &memory.bytes());
    EXPECT_EQ(back.initialText, v->initialText);
    EXPECT_EQ(back.GetBounds(), v->GetBounds());
    EXPECT_EQ(back.spacingY, 7);
    EXPECT_EQ(test::record(back), test::record(*v));
}

class TextDisplayEdit : public test::KindEdit<V> {
protected:
    TextDisplayEdit() : test::KindEdit<V>(textDisplay()) {}
};

TEST_F(TextDisplayEdit, SheetLayoutAndSmallBoxes) {
    EXPECT_EQ(itemIds(1),
              QList<int>({106, 232, 138, 413, 316, 143, 308, 317, 318, 321, 322, 319, 320, 315}));
    EXPECT_EQ(sheet.find(308)->entries.size(), 6);
    EXPECT_EQ(sheet.find(308)->text(), strings::text(309));
    EXPECT_TRUE(sheet.find(321)->readOnly);
    EXPECT_FALSE(sheet.find(315)->checked()) << "the default spacing is fixed";
    EXPECT_EQ(sheet.find(316)->maximum, 2048);
    EXPECT_EQ(sheet.find(143)->description, strings::text(494));
    // The default 100 x 40 box keeps its size.
    EXPECT_EQ(v->GetBounds(), QRect(10, 20, 100, 40)) << "a tall box keeps its size";

    // A 200-wide box of height 16 or 3 comes out of FillPropertyGrid as 9 x 17, with its left edge
    // kept.
    for (int height : {16, 3}) {
        V small;
        small.SetBounds(5, 6, 200, 6 + height);
        PropertySheet other;
        small.FillPropertyGrid(other, context, true);
        EXPECT_EQ(small.right() - small.left(), 9);
        EXPECT_EQ(small.bottom() - small.top(), 17);
        EXPECT_EQ(small.left(), 5);
    }
}

TEST_F(TextDisplayEdit, GlyphSizeFollowsHeightAndEncoding) {
    // Typed height 24 also sets the glyph width to half of it, 12, for 8-bit text with fixed
    // spacing.
    edit(322, QStringLiteral("24"), TextTyping);
    EXPECT_EQ(v->fontY, 24);
    EXPECT_EQ(v->fontX, 12);
    // GB2312 makes the width equal to the height, and item 321 shows that width.
    edit(308, strings::text(310)); // GB2312
    EXPECT_EQ(v->encodeMode, 0x81);
    EXPECT_EQ(v->fontX, 24);
    EXPECT_EQ(sheet.find(321)->text(), QStringLiteral("24"));
    // Checking item 315 drops bit 0x80, so 0x81 becomes 0x01.
    edit(315, true);
    EXPECT_EQ(v->encodeMode, 0x01);
    edit(308, strings::text(309));
    EXPECT_EQ(v->fontX, 24) << "only 8-bit text with fixed spacing takes half the height";
    edit(315, false);
    edit(308, strings::text(309));
    EXPECT_EQ(v->fontX, 12);

    // A glyph taller or wider than the box makes it grow.
    edit(322, QStringLiteral("60"));
    // A 60-pixel glyph grows the box to 60 + 1 below its top at 20.
    EXPECT_EQ(v->bottom(), 20 + 60 + 1);
    edit(308, strings::text(311));
    edit(322, QStringLiteral("120"));
    // Under this encoding the width follows the 120 height, so the right edge moves to 10 + 120 +
    // 1.
    EXPECT_EQ(v->right(), 10 + 120 + 1);
    // A box made lower than its glyph afterwards keeps its height when the encoding changes.
    edit(strings::Height, QStringLiteral("20"));
    edit(308, strings::text(310));
    EXPECT_EQ(v->bottom(), 20 + 20);
    // Values past an item's range are refused, typed or committed, not cut to the range.
    edit(322, QStringLiteral("900"));
    EXPECT_EQ(v->fontY, 120);
    const int length = v->textLength;
    edit(316, QStringLiteral("5000"), TextTyping);
    EXPECT_EQ(v->textLength, length);
    // Typed Unicode text is stored as GBK bytes; ASCII characters keep their single byte.
    edit(413, QString::fromUtf8("温度,°C"));
    EXPECT_EQ(v->initialText, "\xce\xc2\xb6\xc8,\xa1\xe3"
                              "C");
    V back;
    // The save line parses back into a control that saves the same line and holds the same text.
    ASSERT_TRUE(back.ParseLineTyped(v->GetSaveLine()));
    EXPECT_EQ(back.GetSaveLine(), v->GetSaveLine());
    EXPECT_EQ(back.initialText, v->initialText);
}

TEST(TextDisplayValues, DrawsTheMemoryTextWithBothFonts) {
    // The ASCII font of width 4 sets the top row of every glyph; glyph 1 of the library (GBK
    // 81 41) is solid 8 x 8.
    QByteArray asciiData(AsciiFont::setOffset(5), '\0');
    for (int code = 0; code < AsciiFont::kGlyphs; ++code)
        asciiData[code * 8] = char(0xF0);
    test::FakePreview preview;
    preview.fonts.insert(3, AsciiFont(asciiData));
    // Eight zero bytes, then eight 0xFF bytes, the latter being the solid glyph 1.
    preview.dzkFonts.insert(4, DzkFont(QByteArray(8, '\0') + QByteArray(8, '\xff')));
    // Words are read high byte first. 0x4181 then 0x4142 gives 41 81 41 42, so 'A' is followed by
    // the two-byte character 81 41, which spans two words. The length of 5 ends the text after
    // 'C'.
    for (auto [address, word] : {std::pair{0x10, 0x4181}, {0x11, 0x4142}, {0x12, 0x4344}})
        preview.memory[address] = std::uint16_t(word);

    V v;
    v.SetBounds(5, 5, 30, 20);
    v.VP = 0x10;
    v.textLength = 5; // "A", 81 41, "BC"
    v.font0 = 3;
    v.font1 = 4;
    v.fontY = 8;
    v.fontX = 8;
    v.encodeMode = EncodingGbk | V::kFixedSpacing;
    v.textColor = 0;
    QImage image(80, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const TextReport report = v.paintText(painter, 2.0, preview);
    painter.end();
    // Box (10, 10)-(60, 40): 'A' at 10, the solid glyph at 14, 'B' at 22, 'C' at 26.
    EXPECT_EQ(report.characters, 4);
    EXPECT_EQ(report.missingGlyphs, 0);
    auto black = [&image](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    for (int x = 8; x < 34; ++x)
        EXPECT_EQ(black(x, 10), x >= 10 && x < 30) << x;
    // Row 17 is the solid glyph's eighth row, and row 18 below it is past the glyph.
    for (int x = 8; x < 34; ++x)
        EXPECT_EQ(black(x, 17), x >= 14 && x < 22) << x;
    EXPECT_FALSE(black(14, 18));
}

TEST(TextDisplayValues, MemoryTextEndsAsTheModuleReadsIt) {
    struct Case {
        QList<int> words;
        int maxBytes;
        QByteArray text;
    } cases[] = {
        {{0x4142, 0x4344, 0x0000, 0x4546}, 100, "ABCD"},
        {{0x4142, 0x43FF, 0xFF00}, 100, "ABC"},
        {{0x4142, 0xFFFF, 0x4344}, 100, "AB"},
        {{0x4142, 0x4344}, 3, "ABC"},
        {{0x4142, 0x4344}, 0, ""},
        {{0x41FF, 0x4243},
         100,
         "A\xff"
         "BC"},
    };
    for (const Case& c : cases) {
        test::FakePreview preview;
        for (int i = 0; i < c.words.size(); ++i)
            preview.memory[size_t(0x20 + i)] = std::uint16_t(c.words[i]);
        EXPECT_EQ(V::readMemoryText(preview, 0x20, c.maxBytes), c.text)
            << c.text.toHex().toStdString();
    }
    test::FakePreview last;
    last.memory[0xFFFF] = 0x4142;
    // At the last address only that one word is read.
    EXPECT_EQ(V::readMemoryText(last, 0xFFFF, 2048), "AB") << "the memory's end ends the text";
}
