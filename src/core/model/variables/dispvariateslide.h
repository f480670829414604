#pragma once

#include "iconvariable.h"

namespace tavo {

// The slider scale ("V_Slide"): one icon moved along the rectangle's horizontal or vertical
// extent by the value at VP, the start value at the beginning of the scale and the end value
// at its end, linearly in between and beyond.
class CDispVariateSlide : public IconVariable {
public:
    enum ScaleMode { Horizontal = 0, Vertical = 1 };

    static const KindInfo descriptor;
    CDispVariateSlide();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;

    void refreshRecordFields() const override;
    // The rectangle from the scale's ends and the fixed coordinate, 40 pixels across the scale;
    // the initial value from the imported memory.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    bool vertical() const { return scaleMode != Horizontal; }
    // Where the slider's top-left corner goes for a value.
    QPoint SliderPosition(int value) const;

    int startValue = 0;
    int endValue = 100;
    mutable int scaleBegin = 0;
    mutable int scaleEnd = 0;
    int slideIcon = 0;
    mutable int fixedCoordinate = 0;
    int iconOffset = 0;
    int scaleMode = Horizontal;
    int valueMode = WholeWord;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
