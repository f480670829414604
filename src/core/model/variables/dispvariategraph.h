#pragma once

#include "placedvariates.h"

namespace tavo {

// The basic graphics display ("Graph"): a drawing area. The host writes a drawing command and
// its items into the variable memory at VP (the command in the low byte of word VP, the number
// of items in word VP + 1, the items from VP + 2 on) and the module draws them clipped to the
// control's rectangle, lines optionally with a two-section dash pattern.
class CDispVariateGraph : public EdgedVariate {
public:
    static constexpr int kDashOn = 0x5A;

    // What executing the commands did: items drawn or walked, and whether the list ran into the
    // end of the variable memory before its count or an end mark.
    struct Report {
        int items = 0;
        bool truncated = false;
    };

    static const KindInfo descriptor;
    CDispVariateGraph();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;
    // Executes the drawing command of the variable memory.
    Report drawCommands(QPainter& painter, const PreviewState& state) const;

    bool dashed() const { return dashEnabled == kDashOn; }

    int dashEnabled = 0;
    int dash1On = 1;
    int dash1Off = 1;
    int dash2On = 1;
    int dash2Off = 1;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
