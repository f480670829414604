#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QPoint>

#include <cstdint>

class QPainter;

namespace tavo {

class AsciiFont;
class DzkFont;
class PreviewState;

// What the ASCII and GBK inputs share in the effect preview: the typed text (one-byte ASCII
// characters and, for the GBK input, two-byte GBK characters), its keys, its place in the
// display area and its storage in the variable memory.

// How a text is laid out in a display area: characters side by side from the upper left
// corner, a new line at each 0x0D and wherever the next character would cross the right edge.
struct TextLayout {
    int areaWidth = 0;       // 0 or less: one line that never wraps
    int lineHeight = 16;     // the characters' height
    int asciiWidth = 8;      // one-byte characters; two-byte characters take twice as much
    bool doubleByte = false; // bytes 0x81 to 0xFE open two-byte characters

    // The bytes of the character that starts at index i (1 or 2; 1 at a cut-off end).
    int charBytes(QByteArrayView text, qsizetype i) const;
    // Byte index of the start of the character before the cursor, and of the end of the one
    // after it (the cursor itself at either end of the text).
    int previousChar(QByteArrayView text, int cursor) const;
    int nextChar(QByteArrayView text, int cursor) const;
    // Where each byte index goes, relative to the area's upper left corner: the upper left
    // corner of the character that starts there, and at text.size() the place after the last
    // character (where the cursor goes). The second byte of a two-byte character shares its
    // first byte's place.
    QList<QPoint> positions(QByteArrayView text) const;
    // The lines the text takes.
    int lineCount(QByteArrayView text) const;
};

// Control keys of the text keyboard (low byte 0xF0 to 0xFF) and what they mean here.
enum class TextKey { Edited, Ignored, Ok, Cancel };

// A typed text with its cursor (a byte index) and the capitals switch.
struct TypedText {
    QByteArray text;
    int cursor = 0;
    bool capitals = false;

    // Applies a key value: a control key edits, moves, switches capitals, or asks for OK or
    // cancel; any other key enters its low byte, or its high byte while capitals are on (the
    // low byte when the high byte is 0), at the cursor while the text has room for it
    // (maxBytes). A new line (0x0D) is taken only when the text then still fits maxLines.
    TextKey apply(int keyCode, int maxBytes, int maxLines, const TextLayout& layout);
    // Inserts a whole character at the cursor when the text has room for it.
    bool insert(QByteArrayView character, int maxBytes);
};

// Where a text input keeps its text and how it shows it.
struct TextInputTarget {
    int address = 0;
    int textLength = 0; // words
    int maxLines = 1;
    TextLayout layout;
    bool report = false; // report the text to the host when it is stored
};

// The text a text input starts with: in the entry mode "Modified text" (1) the text stored at
// the address, otherwise none.
QByteArray startingText(const PreviewState& state, int entryMode, const TextInputTarget& target);
// Applies a key of the text keyboard to the typed text of the active input: OK stores the text
// (reporting it when asked) and ends the input, cancel ends it.
void applyTextKey(PreviewState& state, int keyCode, bool& capitals, const TextInputTarget& target);

// The text stored at an address: up to maxWords words, high byte first, ending before the end
// mark 0xFFFF; zero bytes at its end are left out.
QByteArray storedText(const PreviewState& state, int address, int maxWords);
// Stores a text at an address as one block: its bytes two to a word (a zero low byte after an
// odd last byte), then the end mark 0xFFFF while it stays inside maxWords. With report, the
// block is also reported to the host.
void storeText(PreviewState& state, int address, int maxWords, const QByteArray& text, bool report);

// Draws a laid-out text from origin as the module does: one-byte characters with the ASCII
// font, two-byte GBK characters glyph by glyph from the font library (twice the ASCII width,
// the line's height; blank without a library or a glyph).
void drawTypedText(QPainter& painter, const AsciiFont& font, const DzkFont* library,
                   QByteArrayView text, QPoint origin, const TextLayout& layout,
                   const QColor& color);

} // namespace tavo
