#pragma once

#include "placedvariates.h"

namespace tavo {

// The list display ("ListDisp"): a table of text cells stored in the variable memory from VP
// on, drawn by the module in the fonts and encodings of the text display. The tool only
// configures it; the effect preview shows nothing for it.
class CDispVariateList : public EdgedVariate {
public:
    // Bits of listFlags; each is set while its check box is clear.
    static constexpr int kFixedSpacing = 0x80;
    static constexpr int kNoDirectDisplay = 0x40;
    static constexpr int kNoFrame = 0x20;
    static constexpr int kEncodingMask = 0x0F;

    static const KindInfo descriptor;
    CDispVariateList();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;

    int columns = 1;
    int rows = 1;
    int startColumn = 1;
    int startRow = 1;
    int cellWords = 0;
    int listFlags = 0xE0;
    ColorRef frameColor = 0; // black
    ColorRef textColor = 0;  // black
    int font0 = 0;
    int font1 = 0;
    int fontX = 8;
    int fontY = 16;
    int showFirstColumn = 0;
    int showFirstRow = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
