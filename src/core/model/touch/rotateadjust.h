#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Rotation Regulation" ("RotateAdjust"): a knob, the annulus between an inner and an outer
// radius around a centre. A touch in the annulus sets a variable (the whole word or one byte of
// it) to the value that runs linearly from the start angle's value to the end angle's value.
// Angles are in 0.5 degree, 0 pointing up and growing clockwise.
class CDiagramEntityRotateAdjust : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    static constexpr int kFullTurn = 720;

    CDiagramEntityRotateAdjust();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    // Pressing, turning and releasing in the annulus set the value of the point's angle; the
    // release also plays the control's audio and switches to its page.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;

    // The angle of a page point about the centre, in 0.5 degree (0 to 719).
    int AngleAt(QPoint point) const;
    // The value a touch at the point sets; nullopt outside the annulus or the angles' arc.
    std::optional<int> ValueAt(QPoint point) const;

    int variableAddress = 0;
    int rotateMode = 0; // 0 whole word, 1 high byte, 2 low byte
    int centerX = 0;
    int centerY = 0;
    int innerRadius = 1;
    int outerRadius = 1;
    int startAngle = 0;
    int startValue = 0;
    int endAngle = 1;
    int endValue = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
