#pragma once

#include "dispvariate.h"

namespace tavo {

// The picture animation ("PicAnimation"): the module shows the pages from the start picture to
// the end picture one after another, each for the frame time. Its rectangle only marks it on
// the canvas.
class CDispVariatePicAnim : public CDispVariate {
public:
    static const KindInfo descriptor;
    CDispVariatePicAnim();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    // Showing its page starts the animation at the start picture; each tick of its timer
    // (the frame time in units of 8 ms, as the module counts it) shows the next page, and the
    // timer stops on the end picture.
    void OnPreviewPageShown(PreviewState& state) override;
    int PreviewTimerPeriod(int animationPeriodMs) const override;
    bool OnPreviewTimer(PreviewState& state) override;

    bool HasVariableAddress() const override { return false; }

    // The rectangle (10, 10, 80, 40).
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    // Why the animation cannot play (its end before its start); empty if it can.
    QString RangeProblem() const override;

    int startPicture = 0;
    int endPicture = 0;
    int frameTime = 1;
    // The picture the preview shows; not saved.
    int currentPicture = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
