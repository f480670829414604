#pragma once

#include "textboxvariate.h"

namespace tavo {

// The text display ("GBK"): the text stored from VP on, up to textLength bytes, drawn in the
// control's box in one of six encodings, with horizontal and vertical intervals.
class CDispVariateGBK : public TextBoxVariate {
public:
    static constexpr int kMaxTextLength = 2048;

    static const KindInfo descriptor;
    CDispVariateGBK();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintWithValues(QPainter& painter, double zoom, const PreviewState& state) const override;
    // Draws the text of the variable memory and tells what was drawn.
    TextReport paintText(QPainter& painter, double zoom, const PreviewState& state) const;

    void refreshRecordFields() const override;
    // The rectangle from X, Y and the box's right and bottom edges.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    int textLength = 0;
    int spacingX = 0;
    int spacingY = 0;
    ColorRef backgroundColor = 0xFFFFFF;
    // X and Y of the record, refreshed from the rectangle.
    mutable int recordX = 0;
    mutable int recordY = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
