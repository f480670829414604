/*
 * Tests the ASCII font: where each width's glyph set starts, glyph size and bit order, empty
 * answers for out-of-range or missing data, the shapes in the built-in font, the choice of a font
 * file by its leading number with a fallback name, and a cache that re-reads a font only after its
 * file changes.
 */
#include "common/asciifont.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace tavo;

namespace {

// Rows of a glyph that hold at least one set pixel.
std::vector<int> inkedRows(QByteArrayView glyph, int width) {
    // A glyph is twice as tall as it is wide, so rows 0 to 2 * width - 1 are scanned. The indices
    // come out ascending.
    std::vector<int> rows;
    for (int y = 0; y < 2 * width; ++y)
        for (int x = 0; x < width; ++x)
            if (AsciiFont::pixelSet(glyph, width, x, y)) {
                rows.push_back(y);
                // Stopping at the first set pixel records each row only once.
                break;
            }
    return rows;
}

} // namespace

TEST(AsciiFont, LayoutOffsets) {
    EXPECT_EQ(AsciiFont::setOffset(4), 0);
    // Each set holds 128 glyphs of bytesPerRow × 2·width bytes. Width 4 is 1 × 8 × 128 = 1024, so
    // width 5 starts at 1024.
    EXPECT_EQ(AsciiFont::setOffset(5), 1024);
    EXPECT_EQ(AsciiFont::setOffset(9), 7680);
    EXPECT_EQ(AsciiFont::setOffset(16), 50688);
    EXPECT_EQ(AsciiFont::setOffset(64), 2951680);
    // The last set, width 64, is 8 bytes × 128 rows × 128 glyphs, added after its start offset.
    EXPECT_EQ(AsciiFont::fullSize(), 2951680 + 8 * 128 * 128);

    // Glyph 'A' of width 9: 2 bytes a row, 18 rows.
    QByteArray data(AsciiFont::fullSize(), '\0');
    // Offset 7680 starts the width-9 set, 0x41 * 36 skips to 'A', and + 2 is the first byte of row
    // 1. Bit 0x80 is the leftmost pixel, so pixel (0, 1) is set.
    data[7680 + 0x41 * 36 + 2] = char(0x80);
    const AsciiFont font(data);
    EXPECT_TRUE(AsciiFont::pixelSet(font.glyph(9, 'A'), 9, 0, 1));
    EXPECT_EQ(font.glyph(9, 'A').size(), 36);

    // Widths 3 and 65 lie outside the allowed widths, and codes 128 and -1 lie outside 0..127.
    for (auto [width, code] : {std::pair{3, 'A'}, {65, 'A'}, {8, 128}, {8, -1}})
        EXPECT_TRUE(font.glyph(width, code).isEmpty()) << width << " " << code;
    // A short font file answers only the glyphs it holds.
    const AsciiFont shortFont(data.left(AsciiFont::setOffset(5) + 9));
    EXPECT_EQ(shortFont.glyph(4, 0x7F).size(), 8);
    EXPECT_TRUE(shortFont.glyph(5, 0).isEmpty());
}

TEST(AsciiFont, BuiltInFontHoldsEveryPrintableGlyphInsideItsCell) {
    const AsciiFont& font = AsciiFont::builtIn();
    ASSERT_EQ(font.data().size(), AsciiFont::fullSize());
    for (int width = AsciiFont::kMinWidth; width <= AsciiFont::kMaxWidth; ++width) {
        for (int code = 0; code < AsciiFont::kGlyphs; ++code) {
            const QByteArrayView glyph = font.glyph(width, code);
            // Only codes 0x21 to 0x7E may carry ink, so space and control codes must be blank.
            const bool printable = code > 0x20 && code < 0x7F;
            EXPECT_EQ(!inkedRows(glyph, width).empty(), printable) << width << " " << code;
            // Bits right of the cell stay clear.
            const int rowBytes = AsciiFont::bytesPerRow(width);
            // The width % 8 guard skips widths that fill whole bytes. For width 9, the mask 0xFF
            // >> 1 = 0x7F covers the seven padding bits of each row's last byte.
            for (int y = 0; y < 2 * width && width % 8; ++y)
                ASSERT_EQ(std::uint8_t(glyph[y * rowBytes + rowBytes - 1]) & (0xFF >> (width % 8)),
                          0)
                    << width << " " << code;
        }
        if (width >= 8) {
            // The underscore sits below the minus sign, the apostrophe above it.
            const int minus = inkedRows(font.glyph(width, '-'), width).front();
            EXPECT_GT(inkedRows(font.glyph(width, '_'), width).front(), minus) << width;
            EXPECT_LT(inkedRows(font.glyph(width, '\''), width).back(), minus) << width;
        }
    }
}

TEST(AsciiFont, FontFileFoundByNumber) {
    QTemporaryDir dir;
    for (const char* name : {"3font.DZK", "12.dzk", "12b.DZK", "x.DZK", "5.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file's content is its own name, which later shows which file a font was read from.
        f.write(name);
    }
    const QDir folder(dir.path());
    EXPECT_EQ(findFontFile(folder, 3), dir.filePath("3font.DZK"));
    EXPECT_EQ(findFontFile(folder, 12), dir.filePath("12.dzk"));
    // Number 5 has only a .txt file, so the fallback path is returned even though no such file
    // exists yet.
    EXPECT_EQ(findFontFile(folder, 5), dir.filePath("0_NORD_ASC.HZK"));
    EXPECT_EQ(findFontFile(folder, 0), dir.filePath("0_NORD_ASC.HZK"));
    QFile ascii(dir.filePath("0_nord_asc.hzk"));
    ASSERT_TRUE(ascii.open(QIODevice::WriteOnly));
    ascii.write("own font");
    ascii.close();
    // Once a file with the fallback name in other letter case exists, its real name is returned.
    EXPECT_EQ(findFontFile(folder, 5), dir.filePath("0_nord_asc.hzk"));

    EXPECT_EQ(AsciiFont::fromFileOrBuiltIn(findFontFile(folder, 5)).data(), "own font");
    EXPECT_EQ(AsciiFont::fromFileOrBuiltIn(dir.filePath("none.DZK")).data(),
              AsciiFont::builtIn().data());

    // The cache reads a font again only when its file changed.
    AsciiFontCache cache(dir.path());
    EXPECT_EQ(cache.font(5).data(), "own font");
    EXPECT_EQ(cache.font(7).data(), "own font");
    ASSERT_TRUE(ascii.open(QIODevice::WriteOnly));
    ascii.write("changed font");
    ascii.close();
    EXPECT_EQ(cache.font(5).data(), "changed font");
    // Number 3 is read from 3font.DZK, whose content was written as its own name.
    EXPECT_EQ(cache.font(3).data(), "3font.DZK");
}
