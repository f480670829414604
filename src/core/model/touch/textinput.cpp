/*
 * Text-entry helpers for preview keyboards. TextLayout places single-byte characters, and GBK
 * double-byte ones when doubleByte is set, on wrapped lines. TypedText applies one key to a text
 * and its cursor under a byte limit and a line limit. storedText and storeText move the text
 * between the variable memory and a byte string as high-byte-first words ended by 0xFFFF.
 * applyTextKey ties these together for one key, and drawTypedText draws the text at the positions
 * TextLayout gives.
 */
#include "textinput.h"

#include "common/asciifont.h"
#include "common/moduletext.h"
#include "keyboardinput.h"
#include "model/asciitext.h"
#include "model/keycodes.h"
#include "model/previewstate.h"

#include <QPainter>

#include <algorithm>

namespace tavo {

namespace {

// Ends a stored text when it uses fewer than maxWords words.
constexpr std::uint16_t kEndMark = 0xFFFF;

bool opensDoubleByte(char byte) {
    // The GBK lead-byte range; drawTypedText sets EncodingGbk for these pairs.
    return uchar(byte) >= 0x81 && uchar(byte) <= 0xFE;
}

} // namespace

int TextLayout::charBytes(QByteArrayView text, qsizetype i) const {
    // A lead byte in the last position counts as one byte, so a cut pair never reads past the end.
    return doubleByte && opensDoubleByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

int TextLayout::previousChar(QByteArrayView text, int cursor) const {
    // Walks forward from the start because a GBK trail byte can also lie in the lead range, so
    // stepping back cannot tell where a pair begins. For "a" followed by one pair, with the cursor
    // at 3, the result is 1.
    int start = 0;
    for (qsizetype i = 0; i < cursor && i < text.size(); i += charBytes(text, i))
        start = int(i);
    return std::min(start, cursor);
}

int TextLayout::nextChar(QByteArrayView text, int cursor) const {
    if (cursor >= text.size())
        return int(text.size());
    // At or past the end, the result is the text size.
    return cursor + charBytes(text, cursor);
}

QList<QPoint> TextLayout::positions(QByteArrayView text) const {
    // One position per byte plus one for the end of the text; both bytes of a pair share a
    // position.
    QList<QPoint> at(text.size() + 1);
    int x = 0, y = 0;
    for (qsizetype i = 0; i < text.size();) {
        const int bytes = charBytes(text, i);
        // A newline keeps its place at the end of its own line, and the next character starts the
        // following line.
        if (text[i] == char(keys::NewLine)) {
            at[i] = QPoint(x, y);
            x = 0;
            y += lineHeight;
            ++i;
            continue;
        }
        const int width = bytes * asciiWidth;
        // Wraps only when the line already holds something, so a character wider than the area
        // still goes at the line start. With areaWidth 40 and asciiWidth 16, "abc" puts c at (0,
        // lineHeight). An areaWidth of 0 never wraps.
        if (areaWidth > 0 && x > 0 && x + width > areaWidth) {
            x = 0;
            y += lineHeight;
        }
        for (int b = 0; b < bytes; ++b)
            at[i + b] = QPoint(x, y);
        x += width;
        i += bytes;
    }
    at[text.size()] = QPoint(x, y);
    return at;
}

int TextLayout::lineCount(QByteArrayView text) const {
    // The last line is the one holding the end position; a lineHeight of 0 is taken as 1 so the
    // division cannot divide by zero.
    return positions(text).last().y() / std::max(lineHeight, 1) + 1;
}

TextKey TypedText::apply(int keyCode, int maxBytes, int maxLines, const TextLayout& layout) {
    const int low = keyCode & 0xFF, high = (keyCode >> 8) & 0xFF;
    // The cursor is clamped first, so a stale cursor from the state cannot index outside the text.
    cursor = std::clamp(cursor, 0, int(text.size()));
    switch (low) {
    case keys::Cancel:
        return TextKey::Cancel;
    case keys::Ok:
        return TextKey::Ok;
    case keys::Backspace:
        if (cursor == 0)
            return TextKey::Ignored;
        {
            // Removes the whole character before the cursor, so both bytes of a pair go together.
            const int start = layout.previousChar(text, cursor);
            text.remove(start, cursor - start);
            cursor = start;
        }
        return TextKey::Edited;
    case keys::Delete:
        if (cursor >= text.size())
            return TextKey::Ignored;
        text.remove(cursor, layout.nextChar(text, cursor) - cursor);
        return TextKey::Edited;
    case keys::CapsLock:
        // Returns Edited even though the text is unchanged, so that the caller keeps the new
        // capitals state.
        capitals = !capitals;
        return TextKey::Edited;
    case keys::Left:
        if (cursor == 0)
            return TextKey::Ignored;
        cursor = layout.previousChar(text, cursor);
        return TextKey::Edited;
    case keys::Right:
        if (cursor >= text.size())
            return TextKey::Ignored;
        cursor = layout.nextChar(text, cursor);
        return TextKey::Edited;
    default:
        break;
    }
    // Codes from 0xF0 up that no case above handled are ignored.
    if (low >= 0xF0)
        return TextKey::Ignored; // a control key the text input does not use
    // With capitals on, the key's high byte is typed when it has one; otherwise the low byte is
    // typed.
    const char character = char(capitals && high ? high : low);
    // A newline is first tried on a copy and is refused if it would make more than maxLines lines.
    if (character == char(keys::NewLine)) {
        QByteArray wrapped = text;
        wrapped.insert(cursor, character);
        if (layout.lineCount(wrapped) > maxLines)
            return TextKey::Ignored;
    }
    return insert(QByteArrayView(&character, 1), maxBytes) ? TextKey::Edited : TextKey::Ignored;
}

bool TypedText::insert(QByteArrayView character, int maxBytes) {
    // A character that would take the text past maxBytes is refused whole, not cut; applyTextKey
    // passes 2 * textLength, the bytes its words hold.
    if (character.isEmpty() || text.size() + character.size() > maxBytes)
        return false;
    cursor = std::clamp(cursor, 0, int(text.size()));
    text.insert(cursor, character);
    cursor += int(character.size());
    return true;
}

QByteArray storedText(const PreviewState& state, int address, int maxWords) {
    QByteArray text;
    // Reads the high byte, then the low byte, of each word until the end mark, maxWords words or
    // the end of the memory.
    for (int i = 0; i < maxWords && address + i <= 0xFFFF; ++i) {
        const std::uint16_t word = state.word(address + i);
        if (word == kEndMark)
            break;
        text += char(word >> 8);
        text += char(word & 0xFF);
    }
    // Trailing zero bytes, such as the pad of an odd-length text, are dropped: the words 0x6162,
    // 0x6300, 0xFFFF read back as "abc".
    while (text.endsWith('\0'))
        text.chop(1);
    return text;
}

void storeText(PreviewState& state, int address, int maxWords, const QByteArray& text,
               bool report) {
    QList<std::uint16_t> words;
    // An odd last byte is paired with a zero low byte.
    for (qsizetype i = 0; i < text.size(); i += 2)
        words << std::uint16_t((uchar(text[i]) << 8) |
                               (i + 1 < text.size() ? uchar(text[i + 1]) : 0));
    // The end mark is added only when the text leaves a word free, so a text filling all maxWords
    // words has none.
    if (words.size() < maxWords)
        words << kEndMark;
    // The block ends with the memory.
    words = words.mid(0, std::max(0, 0x10000 - address));
    if (words.isEmpty())
        return;
    state.writeWords(address, words);
    // With report set, the same words are also passed to reportWords.
    if (report)
        state.reportWords(address, words);
}

QByteArray startingText(const PreviewState& state, int entryMode, const TextInputTarget& target) {
    // Entry mode 1 starts from the text already stored at the target; every other mode starts
    // empty.
    return entryMode == 1 ? storedText(state, target.address & 0xFFFF, target.textLength)
                          : QByteArray();
}

void applyTextKey(PreviewState& state, int keyCode, bool& capitals, const TextInputTarget& target) {
    // Works on a copy of the state's text and cursor. Only an Edited result writes them back and
    // updates capitals.
    TypedText typed{state.typedText(), state.cursor(), capitals};
    switch (typed.apply(keyCode, 2 * target.textLength, target.maxLines, target.layout)) {
    case TextKey::Ok:
        storeText(state, target.address & 0xFFFF, target.textLength, typed.text, target.report);
        closeKeyboard(state);
        break;
    case TextKey::Cancel:
        closeKeyboard(state);
        break;
    case TextKey::Edited:
        capitals = typed.capitals;
        state.setTypedText(typed.text, typed.cursor);
        break;
    case TextKey::Ignored:
        break;
    }
}

void drawTypedText(QPainter& painter, const AsciiFont& font, const DzkFont* library,
                   QByteArrayView text, QPoint origin, const TextLayout& layout,
                   const QColor& color) {
    const QList<QPoint> at = layout.positions(text);
    const int width = std::clamp(layout.asciiWidth, AsciiFont::kMinWidth, AsciiFont::kMaxWidth);
    GlyphStyle wide;
    wide.library = library;
    // Wide glyphs are twice the ASCII width and one line high, each kept within 1..kMaxGlyphSize.
    wide.wideWidth = std::clamp(2 * layout.asciiWidth, 1, kMaxGlyphSize);
    wide.wideHeight = std::clamp(layout.lineHeight, 1, kMaxGlyphSize);
    wide.encoding = EncodingGbk;
    wide.doubleByte = true;
    for (qsizetype i = 0; i < text.size();) {
        const int bytes = layout.charBytes(text, i);
        const QPoint place = origin + at[i];
        if (bytes == 2) {
            // Without a font library, a double-byte character is skipped but keeps its space;
            // newlines are not drawn.
            if (library)
                drawModuleText(painter, text.sliced(i, 2).toByteArray(), place, wide, color);
        } else if (text[i] != char(keys::NewLine)) {
            drawAsciiText(painter, font, width, text.sliced(i, 1), place, color);
        }
        i += bytes;
    }
}

} // namespace tavo
