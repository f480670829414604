/*
 * Implements the base shared by text-box variables, built on EdgedVariate. It fits a freshly drawn
 * box, reads and writes the initial text at textAddress in the variable memory, builds the glyph
 * style for preview text, reads text out of preview memory, and provides property rows for the
 * encoding, the font sizes and the spacing. encodeMode holds the encoding together with the
 * kFixedSpacing flag, and the rows that change one part keep the other. fontX follows from fontY
 * through derivedFontX, so the rows change fontY and then refit the box.
 */
#include "textboxvariate.h"

#include "common/initialmemory.h"
#include "model/propertysheet.h"

#include <algorithm>

namespace tavo {

namespace {

// Labels run from 0 to this value, so a label's index equals its encoding value.
constexpr int kLastEncoding = EncodingUnicode;

// The labels of the "Encoding mode" drop-down, in value order.
QStringList encodingLabels() {
    QStringList labels;
    for (int i = 0; i <= kLastEncoding; ++i)
        labels << strings::text(strings::EncodingLabels + i);
    return labels;
}

NotifyResult storedResult(bool refill) {
    NotifyResult result;
    result.handled = result.modified = result.redraw = true;
    result.refill = refill;
    return result;
}

} // namespace

TextBoxVariate::TextBoxVariate(const KindInfo& kind) : EdgedVariate(kind) {}

void TextBoxVariate::FillPropertyGrid(PropertySheet& sheet, const EditContext& context,
                                      bool refill) const {
    // Fitting happens only when the sheet is refilled and the box is 16 or less tall. Example:
    // (10, 20, 200, 30) becomes (10, 20, 19, 37).
    if (refill && bottom() - top() <= 16) {
        // Showing the page is the moment a freshly drawn box is fitted: the grid of the
        // original tool did the same, on an entity that is never a constant object.
        auto* self = const_cast<TextBoxVariate*>(this);
        self->SetBounds(left(), top(), left() + 9, top() + 17);
    }
    CDispVariate::FillPropertyGrid(sheet, context, refill);
}

void TextBoxVariate::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                      const QByteArray* initialMemory) {
    EdgedVariate::ReadConfigRecord(file, offset, initialMemory);
    // Cleared first, so a record without memory, or one whose address lies past the memory, leaves
    // the text empty.
    initialText.clear();
    if (initialMemory) {
        // The address counts words, so it is doubled to get bytes: 0x100 starts at byte 0x200. The
        // text runs to the first zero byte or to the end of the memory.
        const qsizetype start = 2 * qsizetype(textAddress());
        if (start < initialMemory->size()) {
            const qsizetype end = initialMemory->indexOf('\0', start);
            initialText = initialMemory->mid(start, end < 0 ? -1 : end - start);
        }
    }
}

void TextBoxVariate::WriteInitialValues(InitialMemory& memory) const {
    // An empty text writes nothing, so the memory at that address keeps whatever else was set
    // there.
    if (kind() == KindVariable && !initialText.isEmpty())
        memory.setBytesAt(2 * qsizetype(textAddress()), initialText);
}

QRect TextBoxVariate::zoomedBox(double zoomFactor) const {
    // Each edge is rounded half up, and one is taken off the far corner because QRect's corner
    // points are inclusive. Example: at zoom 1.5, edges 10 and 21 become 15 and 31.
    auto scaled = [zoomFactor](double edge) { return int(zoomFactor * edge + 0.5); };
    return QRect(QPoint(scaled(left()), scaled(top())),
                 QPoint(scaled(right()) - 1, scaled(bottom()) - 1));
}

GlyphStyle TextBoxVariate::glyphStyle(const PreviewState& state, int spacing) const {
    GlyphStyle style;
    style.ascii = &state.asciiFont(font0);
    // Beside double-byte characters a single-byte character is half as wide.
    style.asciiWidth = encoding() == Encoding8Bit ? fontX : fontX / 2;
    style.library = &state.dzkFont(font1);
    style.wideWidth = fontX;
    style.wideHeight = fontY;
    style.encoding = encoding();
    style.doubleByte = encoding() != Encoding8Bit;
    style.spacingX = spacing;
    style.lineHeight = fontY;
    style.proportional = !fixedSpacing();
    return style;
}

// Each word gives its high byte and then its low byte. Reading stops at a word 0x0000 or 0xFFFF,
// past address 0xFFFF, or at maxBytes.
QByteArray TextBoxVariate::readMemoryText(const PreviewState& state, int address, int maxBytes) {
    QByteArray text;
    for (int i = 0; i < maxBytes && text.size() < maxBytes; ++i) {
        const int at = address + i;
        if (at < 0 || at > 0xFFFF)
            break;
        const std::uint16_t word = state.word(at);
        if (word == 0x0000 || word == 0xFFFF)
            break;
        text.append(char(word >> 8));
        // A low byte 0xFF followed by a word whose high byte is 0xFF ends the text without that
        // byte. Example: words 0x4142, 0x43FF, 0xFF00 give "ABC".
        if ((word & 0xFF) == 0xFF && at < 0xFFFF && (state.word(at + 1) >> 8) == 0xFF)
            break;
        // With an odd maxBytes only the high byte of the last word is kept. Example: maxBytes 3
        // over 0x4142, 0x4344 gives "ABC".
        if (text.size() < maxBytes)
            text.append(char(word & 0xFF));
    }
    return text;
}

void TextBoxVariate::fitGlyphSize() {
    // The box grows until it is taller than the glyph. Example: top 20, fontY 24 and a height of
    // 20 set the bottom to 45.
    if (fontY >= bottom() - top())
        SetBottomEdge(top() + fontY + 1);
    fitGlyphWidth();
}

void TextBoxVariate::fitGlyphWidth() {
    // fontX is recomputed from the other settings, and the box is widened only when it is not
    // already wider than the glyph.
    fontX = derivedFontX();
    if (fontX >= right() - left())
        SetRightEdge(left() + fontX + 1);
}

// ---------------------------------------------------------------------------------------------
// Property rows

PropertyBinding TextBoxVariate::initialTextRow() {
    using T = TextBoxVariate;
    return BindingList<T>()
        .custom(
            strings::InitialValue,
            [](const T& e, PropertySheet& sheet, const EditContext&) {
                sheet.addText(strings::InitialValue, textOf(e.initialText));
            },
            [](T& e, int code, const PropertyItem& item, EditContext&) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                // The text is stored only on commit, not while typing.
                e.initialText = bytesOf(item.text());
                return storedResult(false);
            })
        .take()
        .front();
}

PropertyBinding TextBoxVariate::encodingRow() {
    using T = TextBoxVariate;
    return BindingList<T>()
        .custom(
            strings::EncodingMode,
            [](const T& e, PropertySheet& sheet, const EditContext&) {
                const QStringList labels = encodingLabels();
                // An encoding with no label shows an empty current value.
                sheet.addList(strings::EncodingMode, labels.value(e.encoding()), labels, false);
            },
            [](T& e, int code, const PropertyItem& item, EditContext&) {
                // An unknown label is ignored.
                const qsizetype index = encodingLabels().indexOf(item.text());
                if (code != ValueCommitted || index < 0)
                    return NotifyResult{};
                // The encoding decides the glyph's width only: the height the box has stays.
                e.encodeMode = int(index) | (e.encodeMode & kFixedSpacing);
                e.fitGlyphWidth();
                // Refilled because the shown fontX changes with the encoding.
                return storedResult(true);
            })
        .take()
        .front();
}

PropertyBinding TextBoxVariate::fontRow(int id, int TextBoxVariate::*field) {
    return BindingList<TextBoxVariate>().font(id, field).take().front();
}

PropertyBinding TextBoxVariate::fontXRow() {
    using T = TextBoxVariate;
    return BindingList<T>()
        .custom(
            strings::LatticeXDirection,
            [](const T& e, PropertySheet& sheet, const EditContext&) {
                PropertyItem& item = sheet.addNumber(strings::LatticeXDirection, e.fontX, 255);
                item.minimum = 4;
                item.readOnly = true;
            },
            // Derived from the height: shown, never edited.
            [](T&, int code, const PropertyItem&, EditContext&) {
                // The row is read-only: typing and commits are marked handled, and nothing is
                // stored.
                NotifyResult result;
                result.handled = code == ValueCommitted || code == TextTyping;
                return result;
            })
        .take()
        .front();
}

PropertyBinding TextBoxVariate::fontYRow() {
    using T = TextBoxVariate;
    return BindingList<T>()
        .custom(
            strings::LatticeYDirection,
            [](const T& e, PropertySheet& sheet, const EditContext&) {
                sheet.addNumber(strings::LatticeYDirection, e.fontY, 255).minimum = 4;
            },
            [](T& e, int code, const PropertyItem& item, EditContext&) {
                if (code != ValueCommitted && code != TextTyping)
                    return NotifyResult{};
                // fontY is clamped to 4 to 255 and the box is refitted on every keystroke, but the
                // sheet is refilled only on commit.
                e.fontY = clampedNumber(item.text(), 4, 255);
                e.fitGlyphSize();
                return storedResult(code == ValueCommitted);
            })
        .take()
        .front();
}

PropertyBinding TextBoxVariate::spacingCheckRow(int descriptionId) {
    using T = TextBoxVariate;
    BindingList<T> rows;
    rows.check(
        strings::AutomaticSpacing, [](const T& e) { return !e.fixedSpacing(); },
        [](T& e, bool automatic) {
            // A checked box means automatic spacing, which clears the fixed-spacing flag.
            e.encodeMode = automatic ? e.encodeMode & ~kFixedSpacing : e.encodeMode | kFixedSpacing;
        },
        Redraw);
    // An id of zero adds no description.
    if (descriptionId)
        rows.describedBy(descriptionId);
    return rows.take().front();
}

} // namespace tavo
