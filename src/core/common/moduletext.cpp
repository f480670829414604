/*
 * Turns module text bytes into bitmap glyphs and painted pixels. doubleByteGlyphIndex numbers a
 * two-byte code, DzkFont::glyph slices that glyph from the library data, and layOut walks the text
 * cell by cell, choosing ASCII or wide glyphs and advancing the pen. Drawing and measuring both
 * drive layOut with a callback, so they place each character alike.
 */
#include "moduletext.h"

#include "common/pixelshapes.h"

#include <QList>

#include <algorithm>
#include <functional>

namespace tavo {

// The lead byte picks a row of fixed length and the trail byte a place in it; trail bytes above a
// gap are shifted down to close it. GB2312 0xB0 0xA1 gives 15 × 94 = 1410, and Big5 trail 0xA1
// gives 63, right after 0x7E's 62. Codes outside the ranges answer -1.
int doubleByteGlyphIndex(int encoding, unsigned first, unsigned second) {
    auto in = [](unsigned value, unsigned low, unsigned high) {
        return value >= low && value <= high;
    };
    switch (encoding) {
    case EncodingGb2312:
        if (!in(first, 0xA1, 0xFE) || !in(second, 0xA1, 0xFE))
            return -1;
        return int((first - 0xA1) * 94 + (second - 0xA1));
    case EncodingGbk:
        if (!in(first, 0x81, 0xFE) || !in(second, 0x40, 0xFE) || second == 0x7F)
            return -1;
        return int((first - 0x81) * 190 + (second - 0x40) - (second >= 0x7F ? 1 : 0));
    case EncodingBig5:
        if (!in(first, 0xA1, 0xFE) || !(in(second, 0x40, 0x7E) || in(second, 0xA1, 0xFE)))
            return -1;
        return int((first - 0xA1) * 157 + (second <= 0x7E ? second - 0x40 : second - 0x62));
    case EncodingSjis: {
        if (!(in(first, 0x81, 0x9F) || in(first, 0xE0, 0xEF)) || !in(second, 0x40, 0xFC) ||
            second == 0x7F)
            return -1;
        // Lead bytes 0xE0 to 0xEF continue the rows after 0x9F: 0xE0 becomes row 31.
        const unsigned row = first <= 0x9F ? first - 0x81 : first - 0xC1;
        return int(row * 187 + (second - 0x40) - (second >= 0x80 ? 2 : 0));
    }
    default:
        return -1;
    }
}

// Glyphs of one size lie back to back, bytesPerRow(width) × height bytes each, so glyph n starts
// at n × size. A negative index, a size outside 1..kMaxGlyphSize or a glyph running past the data
// answers an empty view, which layOut counts as missing.
QByteArrayView DzkFont::glyph(int index, int width, int height) const {
    if (index < 0 || width <= 0 || height <= 0 || width > kMaxGlyphSize || height > kMaxGlyphSize)
        return {};
    const qsizetype size = qsizetype(AsciiFont::bytesPerRow(width)) * height;
    const qsizetype start = qsizetype(index) * size;
    if (start > m_data.size() - size)
        return {};
    return QByteArrayView(m_data).sliced(start, size);
}

GlyphStyle asciiStyle(const AsciiFont& font, int width) {
    GlyphStyle style;
    style.ascii = &font;
    style.asciiWidth = std::clamp(width, 0, kMaxGlyphSize);
    style.lineHeight = 2 * style.asciiWidth;
    return style;
}

namespace {

// One character as laid out: where its cell starts relative to the origin, its glyph (empty
// when it has none) and the columns of the glyph that are drawn.
struct Cell {
    int x = 0;
    int y = 0;
    QByteArrayView glyph;
    int glyphWidth = 0;
    int glyphHeight = 0;
    int firstColumn = 0; // proportional spacing leaves out the blank columns on the left
    int width = 0;       // drawn width in pixels
    bool missing = false;
};

// The first and last inked column of a glyph; {width, -1} when it has no ink.
std::pair<int, int> inkedColumns(QByteArrayView glyph, int width, int height) {
    int first = width, last = -1;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (AsciiFont::pixelSet(glyph, width, column, row)) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
    return {first, last};
}

// Walks the characters of the text in drawing order; visit answers false to stop. Answers
// whether the text ended in half a double-byte character.
bool layOut(const QByteArray& text, const GlyphStyle& given,
            const std::function<bool(const Cell&)>& visit) {
    // Sizes come from records and project lines: what no record byte can hold is cut, so that
    // no product below overflows.
    GlyphStyle style = given;
    style.asciiWidth = std::clamp(style.asciiWidth, 0, kMaxGlyphSize);
    style.wideWidth = std::clamp(style.wideWidth, 0, kMaxGlyphSize);
    style.wideHeight = std::clamp(style.wideHeight, 0, kMaxGlyphSize);
    style.spacingX = std::clamp(style.spacingX, -kMaxGlyphSize, kMaxGlyphSize);
    style.lineHeight = std::clamp(style.lineHeight, -4 * kMaxGlyphSize, 4 * kMaxGlyphSize);
    int x = 0, y = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = uchar(text[i]);
        // A zero byte ends the text even when the array goes on.
        if (byte == 0)
            break;
        // A carriage return is never visited, so it is neither counted nor drawn.
        if (byte == 0x0D) {
            x = 0;
            y += style.lineHeight;
            continue;
        }
        Cell cell;
        cell.x = x;
        cell.y = y;
        if (style.doubleByte && byte >= 0x80) {
            // A lead byte with no second byte is not visited; the caller learns of the half
            // character.
            if (i + 1 >= text.size() || text[i + 1] == '\0')
                return true;
            const auto second = uchar(text[++i]);
            cell.glyphWidth = style.wideWidth;
            cell.glyphHeight = style.wideHeight;
            const int index = doubleByteGlyphIndex(style.encoding, byte, second);
            if (style.library)
                cell.glyph = style.library->glyph(index, cell.glyphWidth, cell.glyphHeight);
        } else {
            cell.glyphWidth = style.asciiWidth;
            cell.glyphHeight = 2 * style.asciiWidth;
            if (style.ascii)
                cell.glyph = style.ascii->glyph(style.asciiWidth, byte);
        }
        cell.missing = cell.glyph.isEmpty();
        cell.width = cell.glyphWidth;
        // Ink in columns 2 to 5 gives firstColumn 2 and width 4; a blank glyph 8 wide takes 4.
        // Missing glyphs keep their full width and still advance the pen.
        if (style.proportional && !cell.missing) {
            const auto [first, last] = inkedColumns(cell.glyph, cell.glyphWidth, cell.glyphHeight);
            if (last < 0) { // a blank character such as the space: half a cell
                cell.width = std::max(cell.glyphWidth / 2, 1);
            } else {
                cell.firstColumn = first;
                cell.width = last - first + 1;
            }
        }
        if (!visit(cell))
            return false;
        x += cell.width + style.spacingX;
    }
    return false;
}

} // namespace

// Inked pixels, shifted left by firstColumn, are collected and painted in one drawPixels call. A
// non-empty box clips pixel by pixel; with StopAtEdge, the first cell crossing its right or bottom
// edge ends the walk and sets cut.
TextReport drawModuleText(QPainter& painter, const QByteArray& text, QPoint origin,
                          const GlyphStyle& style, const QColor& color, const QRect& box,
                          TextFit fit) {
    TextReport report;
    QList<QPoint> points;
    const bool limited = !box.isEmpty();
    report.oddTrailingByte = layOut(text, style, [&](const Cell& cell) {
        const QPoint at = origin + QPoint(cell.x, cell.y);
        // A box at x 0 and 100 wide stops a cell 8 wide at x 96, which would reach 104.
        if (limited && fit == TextFit::StopAtEdge &&
            (at.x() + cell.width > box.x() + box.width() ||
             at.y() + cell.glyphHeight > box.y() + box.height())) {
            report.cut = true;
            return false;
        }
        ++report.characters;
        if (cell.missing) {
            ++report.missingGlyphs;
            return true;
        }
        for (int row = 0; row < cell.glyphHeight; ++row)
            for (int column = cell.firstColumn; column < cell.glyphWidth; ++column)
                if (AsciiFont::pixelSet(cell.glyph, cell.glyphWidth, column, row)) {
                    const QPoint pixel = at + QPoint(column - cell.firstColumn, row);
                    if (!limited || box.contains(pixel))
                        points.append(pixel);
                }
        return true;
    });
    drawPixels(painter, points, color);
    return report;
}

// The rightmost edge any cell reaches, so the widest line wins and no spacing follows the last
// character: two cells 8 wide with spacing 1 end at 17.
int moduleTextWidth(const QByteArray& text, const GlyphStyle& style) {
    int widest = 0;
    layOut(text, style, [&widest](const Cell& cell) {
        widest = std::max(widest, cell.x + cell.width);
        return true;
    });
    return widest;
}

} // namespace tavo
