#pragma once

#include "common/moduletext.h"
#include "model/propertybinding.h"
#include "placedvariates.h"

namespace tavo {

// What the text display and the scrolling text share: a text from the variable memory drawn
// in a box, single-byte characters from the ASCII font font0 and double-byte characters from
// the font library font1 in one of six encodings, with the glyph size derived from fontY.
class TextBoxVariate : public EdgedVariate {
public:
    static constexpr int kFixedSpacing = 0x80; // bit 7 of encodeMode: no automatic spacing

    // A box 16 pixels high or less becomes 9 x 17 pixels (one 8 x 16 character) when its
    // page is shown.
    void FillPropertyGrid(PropertySheet& sheet, const EditContext& context,
                          bool refill) const override;
    // The rectangle from the box, the initial text from the imported memory.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;
    // The initial text, without terminator, from the text's first word on.
    void WriteInitialValues(InitialMemory& memory) const override;

    int encoding() const { return encodeMode & 0x7F; }
    bool fixedSpacing() const { return (encodeMode & kFixedSpacing) != 0; }
    // The glyph width derived from fontY: half of it for 8-bit text with fixed spacing, all of
    // it otherwise.
    int derivedFontX() const { return encodeMode == kFixedSpacing ? fontY / 2 : fontY; }
    // The fonts and sizes the text is drawn with in the effect preview.
    GlyphStyle glyphStyle(const PreviewState& state, int spacing) const;

    // Reads a text from the variable memory as the module does: word by word, high byte first,
    // ended by a word 0x0000 or 0xFFFF (also when it straddles two words), by the end of the
    // memory, by maxBytes bytes and in any case after maxBytes words.
    static QByteArray readMemoryText(const PreviewState& state, int address, int maxBytes);

    ColorRef textColor = 0x0000FF; // red
    int font0 = 0;
    int font1 = 0;
    int fontX = 8;
    int fontY = 16;
    int encodeMode = kFixedSpacing; // 8-bit encoding, fixed spacing
    QByteArray initialText;

protected:
    explicit TextBoxVariate(const KindInfo& kind);

    // The word at which the text starts in the variable memory.
    virtual int textAddress() const { return VP; }
    // The rectangle scaled by the zoom, each edge rounded.
    QRect zoomedBox(double zoomFactor) const;

    // Rows both kinds show: the initial text, the encoding drop-down, the two font numbers,
    // the derived width, the height and the automatic-spacing check box.
    static PropertyBinding initialTextRow();
    static PropertyBinding encodingRow();
    static PropertyBinding fontRow(int id, int TextBoxVariate::*field);
    static PropertyBinding fontXRow();
    static PropertyBinding fontYRow();
    static PropertyBinding spacingCheckRow(int descriptionId = 0);

private:
    // fontX follows fontY and the encoding; the rectangle grows to hold one glyph.
    void fitGlyphSize();
    // fontX follows fontY and the encoding; the rectangle grows to hold one glyph's width.
    void fitGlyphWidth();
};

} // namespace tavo
