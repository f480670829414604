#pragma once

#include "iconvariable.h"

namespace tavo {

// The bit icons ("BitIcon"): one position per selected bit of the word at VP, from bit 15 down
// to bit 0, laid out in a row or a column; each shows an icon, nothing or an animation chosen by
// the bit's value and the display mode.
class CDispVariateBitIcon : public IconVariable {
public:
    // Move modes: along x or y, with or without keeping the places of unselected bits.
    enum MoveMode { RightPacked = 0, DownPacked = 1, RightKeeping = 2, DownKeeping = 3 };
    // What one position shows.
    struct Shown {
        enum What { Nothing, Icon, Frame0, Frame1 } what = Nothing;
        int icon = 0;
    };

    static const KindInfo descriptor;
    CDispVariateBitIcon();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;
    // Both frame counters start at ICON1S when the page is shown; each animation period
    // advances the counters the display mode plays.
    void OnPreviewPageShown(PreviewState& state) override;
    int PreviewTimerPeriod(int animationPeriodMs) const override { return animationPeriodMs; }
    bool OnPreviewTimer(PreviewState& state) override;

    // What a position shows for a bit value in the display mode.
    Shown ShownFor(int bit) const;
    // Where each selected bit is drawn (bit number, top-left corner), from bit 15 down.
    QList<QPair<int, QPoint>> Positions() const;
    // Why an animation of the display mode cannot play (an empty frame range); empty if it can.
    QString RangeProblem() const override;

    int secondaryAddress = 0xFF00;
    int displayBits = 0xFFFF;
    int displayMode = 0;
    int moveMode = RightPacked;
    int icon0Start = 0;
    int icon0End = 0;
    int icon1Start = 0;
    int icon1End = 0;
    int moveSpace = 0;
    // Animation counters of the preview; not saved.
    int frame0 = 0;
    int frame1 = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
    bool playsFrame0() const { return displayMode >= 5 && displayMode <= 7; }
    bool playsFrame1() const { return displayMode == 2 || displayMode == 4 || displayMode == 7; }
};

} // namespace tavo
