/*
 * Checks the bitmap text renderer: how each double-byte encoding maps a byte pair to a glyph
 * index, how DzkFont refuses glyph reads that leave its buffer, and how drawModuleText places
 * ASCII and wide glyphs, counts bad characters and keeps to a box. Two small fonts are built in
 * memory so that every expected black pixel can be worked out by hand. blank gives a white canvas
 * and blackPixels reads back the exact black pixels, so each test compares whole pixel sets rather
 * than single points.
 */
#include "common/moduletext.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QSet>

using namespace tavo;

namespace {

// An ASCII font of width-4 glyphs only: every glyph has its top row set, 'I' only column 1 of
// every row.
AsciiFont smallAsciiFont() {
    // The buffer is as long as AsciiFont::setOffset(5); the loop writes eight bytes per glyph, one
    // byte per row with bit 7 leftmost, so 0xF0 inks columns 0 to 3 of the top row.
    QByteArray data(AsciiFont::setOffset(5), '\0');
    for (int code = 0; code < AsciiFont::kGlyphs; ++code)
        data[code * 8] = char(0xF0);
    // This also overwrites the top row of 'I', so its ink is column 1 alone; in proportional
    // layout that makes 'I' one pixel wide.
    for (int row = 0; row < 8; ++row)
        data['I' * 8 + row] = char(0x40);
    // The space keeps no ink at all, which leaves its proportional width to the half-cell rule
    // tested below.
    data[' ' * 8] = 0;
    return AsciiFont(data);
}

// A font library of three 8 x 8 glyphs: glyph i has the single pixel (i, i).
DzkFont threeGlyphs() {
    // Eight bytes per 8 x 8 glyph; glyph i gets bit 0x80 >> i in row i, which is column i, so
    // glyph 2 is byte 18 = 0x20 and inks (2, 2).
    QByteArray data(3 * 8, '\0');
    for (int i = 0; i < 3; ++i)
        data[i * 8 + i] = char(0x80 >> i);
    return DzkFont(data);
}

QImage blank(int width = 64, int height = 40) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Only pure black counts, so antialiased or coloured pixels would make a comparison fail.
QSet<QPair<int, int>> blackPixels(const QImage& image) {
    QSet<QPair<int, int>> set;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                set.insert({x, y});
    return set;
}

} // namespace

TEST(ModuleText, GlyphIndexOfEachEncoding) {
    // Worked formulas behind the cases: GB2312 has rows of 94 from 0xA1, so 0xB0 0xA2 gives 15 *
    // 94 + 1; GBK has rows of 190 from second byte 0x40; Big5 has rows of 157, where 0xA1 follows
    // 0x7E and is 63; Shift-JIS has rows of 187, and its first bytes jump from 0x9F to 0xE0, so
    // 0xE0 is row 31. The single-byte and Unicode encodings give -1.
    struct Case {
        int encoding;
        unsigned first, second;
        int index;
    } cases[] = {
        {EncodingGb2312, 0xA1, 0xA1, 0},
        {EncodingGb2312, 0xB0, 0xA2, 15 * 94 + 1},
        {EncodingGb2312, 0xA1, 0x40, -1},
        {EncodingGbk, 0x81, 0x40, 0},
        {EncodingGbk, 0x81, 0x7E, 62},
        {EncodingGbk, 0x81, 0x80, 63}, // 0x7F is no second byte: the table skips it
        {EncodingGbk, 0x82, 0x40, 190},
        {EncodingGbk, 0xD6, 0xD0, (0xD6 - 0x81) * 190 + 0xD0 - 0x41}, // 中
        {EncodingGbk, 0x81, 0x7F, -1},
        {EncodingGbk, 0x81, 0x3F, -1},
        {EncodingGbk, 0x80, 0x40, -1},
        {EncodingGbk, 0xFF, 0x40, -1},
        {EncodingBig5, 0xA4, 0x40, 3 * 157},
        {EncodingBig5, 0xA1, 0xA1, 63},
        {EncodingBig5, 0xA1, 0x90, -1},
        {EncodingSjis, 0x81, 0x40, 0},
        {EncodingSjis, 0x81, 0x80, 62},
        {EncodingSjis, 0xE0, 0x40, 31 * 187},
        {EncodingSjis, 0xA0, 0x40, -1},
        {Encoding8Bit, 0xB0, 0xA1, -1},
        {EncodingUnicode, 0x4E, 0x2D, -1},
    };
    // The encoding and both bytes are streamed so a failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(doubleByteGlyphIndex(c.encoding, c.first, c.second), c.index)
            << c.encoding << " " << std::hex << c.first << " " << c.second;
}

TEST(ModuleText, DzkGlyphsAreReadOnlyInsideTheFile) {
    // 96 bytes of 16 x 16 glyphs at two bytes a row make exactly three 32-byte glyphs.
    const DzkFont font(QByteArray(3 * 2 * 16, '\x11')); // three 16 x 16 glyphs
    EXPECT_EQ(font.glyph(2, 16, 16).size(), 32);
    EXPECT_EQ(font.glyph(2, 9, 16).size(), 32) << "nine pixels take two bytes a row";
    EXPECT_TRUE(font.glyph(3, 16, 16).isEmpty());
    // A height of 17 makes 34-byte glyphs: glyph 1 spans bytes 34 to 67 and fits, while glyph 2
    // spans bytes 68 to 101 and passes the 96-byte end.
    EXPECT_FALSE(font.glyph(1, 16, 17).isEmpty());
    EXPECT_TRUE(font.glyph(2, 16, 17).isEmpty()) << "the last glyph would run past the end";
    EXPECT_TRUE(font.glyph(-1, 16, 16).isEmpty());
    EXPECT_TRUE(font.glyph(0, 0, 16).isEmpty());
    // Index times glyph size overflows int here, and the read must still be refused.
    EXPECT_TRUE(font.glyph(0x7FFFFFFF, 255, 255).isEmpty());
    EXPECT_TRUE(DzkFont().glyph(0, 8, 8).isEmpty());
}

TEST(ModuleText, MixedTextPlacesEveryGlyphAndLeavesBadCharactersBlank) {
    const AsciiFont ascii = smallAsciiFont();
    const DzkFont library = threeGlyphs();
    GlyphStyle style;
    style.ascii = &ascii;
    style.asciiWidth = 4;
    style.library = &library;
    style.wideWidth = 8;
    style.wideHeight = 8;
    style.encoding = EncodingGbk;
    style.doubleByte = true;
    style.lineHeight = 10;

    // Glyph 0, 'A', glyph 2, glyph 3 (past the end of the library), an invalid pair, a line
    // break, glyph 1 and the first half of a character.
    const QByteArray text = "\x81\x40"
                            "A"
                            "\x81\x42\x81\x43\x81\x7F\r\x81\x41\x81";
    QImage image = blank();
    QPainter painter(&image);
    // Trace: glyph 0 inks (3, 2) and advances 8 to x 11; 'A' inks 11 to 14 on row 2 and advances 4
    // to 15; glyph 2 inks (17, 4); glyph 3 and the pair 0x81 0x7F draw nothing but count as
    // characters and as missing glyphs; \r returns to x 3, y 2 + 10; glyph 1 inks (4, 13); the
    // lone 0x81 sets oddTrailingByte.
    const TextReport report =
        drawModuleText(painter, text, QPoint(3, 2), style, Qt::black, QRect(0, 0, 64, 40));
    painter.end();

    QSet<QPair<int, int>> expected{{3, 2},  {11, 2},         {12, 2},        {13, 2},
                                   {14, 2}, {15 + 2, 2 + 2}, {3 + 1, 12 + 1}};
    EXPECT_EQ(blackPixels(image), expected);
    EXPECT_EQ(report.characters, 6);
    EXPECT_EQ(report.missingGlyphs, 2);
    EXPECT_TRUE(report.oddTrailingByte);
    EXPECT_FALSE(report.cut);
}

TEST(ModuleText, BoxStopsOrClipsAndSpacingWidens) {
    const AsciiFont ascii = smallAsciiFont();
    GlyphStyle style = asciiStyle(ascii, 4);
    style.spacingX = 1;
    EXPECT_EQ(moduleTextWidth("II", style), 4 + 1 + 4);
    // The width is that of the widest line: three cells and two gaps, 12 + 2 = 14.
    EXPECT_EQ(moduleTextWidth("II\rIII", style), 14);
    style.proportional = true;
    EXPECT_EQ(moduleTextWidth("II", style), 1 + 1 + 1) << "automatic spacing keeps the ink only";
    EXPECT_EQ(moduleTextWidth("I I", style), 1 + 1 + 2 + 1 + 1) << "a space is half a cell";
    style.proportional = false;

    // A box 10 pixels wide holds two characters; the third would cross its right edge.
    QImage image = blank();
    QPainter painter(&image);
    // The first 'A' inks 0 to 3, the second starts at 5 and inks 5 to 8, and the third would start
    // at 10, past the box's last column 9, so it is refused and cut is set.
    TextReport report = drawModuleText(painter, "AAA", QPoint(0, 0), style, Qt::black,
                                       QRect(0, 0, 10, 20), TextFit::StopAtEdge);
    EXPECT_EQ(report.characters, 2);
    EXPECT_TRUE(report.cut);
    // A line that would cross the bottom edge is not drawn either.
    report = drawModuleText(painter, "A\rA", QPoint(0, 20), style, Qt::black, QRect(0, 20, 10, 12),
                            TextFit::StopAtEdge);
    EXPECT_EQ(report.characters, 1);
    // Clipping keeps the characters that lie partly inside.
    report = drawModuleText(painter, "AAA", QPoint(-2, 35), style, Qt::black, QRect(0, 35, 9, 5),
                            TextFit::Clip);
    painter.end();
    EXPECT_EQ(report.characters, 3);
    QSet<QPair<int, int>> row0, row20, row35;
    // Pixels are grouped by the row each of the three calls drew on.
    for (auto [x, y] : blackPixels(image))
        (y == 0 ? row0 : y == 20 ? row20 : row35).insert({x, y});
    EXPECT_EQ(row0.size(), 8u);
    EXPECT_EQ(row20.size(), 4u);
    EXPECT_EQ(row35, (QSet<QPair<int, int>>{
                         {0, 35}, {1, 35}, {3, 35}, {4, 35}, {5, 35}, {6, 35}, {8, 35}}));
}
