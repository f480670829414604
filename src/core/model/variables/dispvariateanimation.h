#pragma once

#include "iconvariable.h"

namespace tavo {

// The animation icon ("V_Animation"): while the value at VP is the start value it plays the
// icons from the start icon to the end icon, one per animation period, over and over; for the
// stop value it shows the stop icon; for any other value nothing.
class CDispVariateAnimation : public IconVariable {
public:
    static const KindInfo descriptor;
    CDispVariateAnimation();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;
    // The animation restarts at the start icon when the page is shown and advances by one icon
    // each animation period.
    void OnPreviewPageShown(PreviewState& state) override;
    int PreviewTimerPeriod(int animationPeriodMs) const override { return animationPeriodMs; }
    bool OnPreviewTimer(PreviewState& state) override;

    // Why the animation cannot play (its end icon comes before its start icon); empty if it can.
    QString RangeProblem() const override;

    int stopValue = 0;
    int startValue = 0;
    int stopIcon = 0;
    int startIcon = 0;
    int endIcon = 0;
    // The icon the preview shows; not saved.
    mutable int currentIcon = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
