#pragma once

#include "common/qrcode.h"
#include "placedvariates.h"

namespace tavo {

// The QR code display ("VariateTwoCode"): the text stored from VP on shown as a QR Code symbol,
// each module a square of unitPixels pixels, with the symbol's top-left corner (quiet zone
// included) at the control's top-left corner.
class CDispVariateTwoCode : public CornerVariate {
public:
    static constexpr int kQuietZone = 4; // modules of white around the symbol

    static const KindInfo descriptor;
    CDispVariateTwoCode();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;

    // The text of the variable memory: the bytes of the words from VP on up to a word 0x0000
    // (a zero low byte ends a text of odd length) or the end of the memory.
    QByteArray memoryText(const PreviewState& state) const;
    // The symbol of a text, encoded again only when the text changes.
    const QrSymbol& symbolFor(const QByteArray& text) const;

    int unitPixels = 4;
    // The last encoding the preview made: whether the text fitted, and the symbol's width in
    // modules with the quiet zone. Not saved.
    mutable bool symbolValid = false;
    mutable int symbolSize = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
    // Draws the symbol with its quiet zone black on white at the corner, each module unit x
    // unit pixels.
    static void paintSymbol(QPainter& painter, const QrSymbol& symbol, QPoint corner, int unit);

    mutable QByteArray m_encodedText;
    mutable QrSymbol m_symbol;
};

} // namespace tavo
