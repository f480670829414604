#pragma once

#include "textboxvariate.h"

namespace tavo {

// The scrolling text display ("RollGBK"): a text from the variable memory moved through its box
// by rollStep pixels each animation period. The three words from VP on are reserved; the text
// starts at VP + 3.
class CDispVariateRollGBK : public TextBoxVariate {
public:
    static constexpr int kReservedWords = 3;
    static constexpr int kMaxTextBytes = 50; // what the preview reads
    enum AlignmentMode { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    static const KindInfo descriptor;
    CDispVariateRollGBK();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintWithValues(QPainter& painter, double zoom, const PreviewState& state) const override;
    // Draws the text of the variable memory at the current scroll position and tells what was
    // drawn.
    TextReport paintText(QPainter& painter, double zoom, const PreviewState& state) const;
    // Entering the page starts the text one step in; each animation period moves it one step
    // further.
    void OnPreviewPageShown(PreviewState&) override { scrollOffset = rollStep; }
    int PreviewTimerPeriod(int animationPeriodMs) const override { return animationPeriodMs; }
    bool OnPreviewTimer(PreviewState&) override {
        scrollOffset += rollStep;
        return true;
    }

    int rollMode = 0;
    int alignment = AlignLeft;
    int rollStep = 0;
    int charSpacing = 0;
    qint64 scrollOffset = 0; // pixels the text has moved; not saved

protected:
    int textAddress() const override { return VP + kReservedWords; }

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
