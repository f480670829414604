#pragma once

#include "common/asciifont.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace tavo {

// The largest glyph width or height a record can give (one byte).
constexpr int kMaxGlyphSize = 255;

// The text encodings of the module's text controls (bits 0-6 of their encoding byte).
enum TextEncoding {
    Encoding8Bit = 0,
    EncodingGb2312 = 1,
    EncodingGbk = 2,
    EncodingBig5 = 3,
    EncodingSjis = 4,
    EncodingUnicode = 5,
};

// Where the glyph of a double-byte character stands in a font library of the encoding: its
// index, or -1 when the encoding has no double-byte table (8-bit, UNICODE) or the two bytes are
// no character of it.
int doubleByteGlyphIndex(int encoding, unsigned first, unsigned second);

// A font library of double-byte characters (a numbered ".DZK" file): the glyphs of an encoding
// one after the other, each `height` rows of ceil(width / 8) bytes, the leftmost pixel in the
// most significant bit.
class DzkFont {
public:
    explicit DzkFont(QByteArray data = {}) : m_data(std::move(data)) {}

    // The rows of the glyph with the given index; empty when the index or size is impossible or
    // the file is too short to hold the whole glyph.
    QByteArrayView glyph(int index, int width, int height) const;
    const QByteArray& data() const { return m_data; }
    bool isEmpty() const { return m_data.isEmpty(); }

private:
    QByteArray m_data;
};

// How a text is drawn. Single-byte characters (below 0x80) come from an ASCII font in glyphs
// asciiWidth wide and twice as high. With doubleByte set, a byte of 0x80 or above starts a
// double-byte character drawn from a font library in glyphs wideWidth x wideHeight, found by
// the encoding; without it every byte is one character of the ASCII font.
struct GlyphStyle {
    const AsciiFont* ascii = nullptr;
    int asciiWidth = 8;
    const DzkFont* library = nullptr;
    int wideWidth = 16;
    int wideHeight = 16;
    int encoding = Encoding8Bit;
    bool doubleByte = false;
    int spacingX = 0;          // pixels added after every character
    int lineHeight = 16;       // distance between lines; a byte 0x0D starts a new line
    bool proportional = false; // automatic spacing: a character takes the width of its ink
};

// The style of a text in one ASCII font only (numbers, dates, times): every byte is one
// character, lines are twice the width apart.
GlyphStyle asciiStyle(const AsciiFont& font, int width);

// What drawing a text did. Characters without a glyph (no font file, a font file too short for
// them, a byte pair that is no character of the encoding) keep their place and stay blank.
struct TextReport {
    int characters = 0;           // characters placed, blank ones included
    int missingGlyphs = 0;        // characters left blank for want of a glyph
    bool cut = false;             // drawing stopped at the box
    bool oddTrailingByte = false; // the text ended in the first half of a double-byte character
};

// How the box limits a text.
enum class TextFit {
    StopAtEdge, // drawing stops at the first character that would cross the right or bottom edge
    Clip,       // characters are placed regardless of the box; pixels outside it are left out
};

// Draws the text with the top-left corner of its first character at origin, in one colour,
// pixel by pixel as the module does. A zero byte ends the text. An empty box limits nothing.
TextReport drawModuleText(QPainter& painter, const QByteArray& text, QPoint origin,
                          const GlyphStyle& style, const QColor& color, const QRect& box = {},
                          TextFit fit = TextFit::StopAtEdge);

// The width in pixels of the widest line of the text as drawModuleText lays it out.
int moduleTextWidth(const QByteArray& text, const GlyphStyle& style);

} // namespace tavo
