#pragma once

#include "iconvariable.h"

namespace tavo {

// The variable icon ("VariateIcon"): one icon of a library chosen by the value at VP. The
// values from the lower to the upper limit map linearly onto the icons from iconMin to iconMax;
// outside the limits no icon is shown.
class CDispVariateIcon : public IconVariable {
public:
    static const KindInfo descriptor;
    CDispVariateIcon();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;

    // The icon shown for a value; nullopt outside the limits.
    std::optional<int> IconForValue(int value) const;

    int valueMin = 0;
    int valueMax = 0;
    int iconMin = 0;
    int iconMax = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
