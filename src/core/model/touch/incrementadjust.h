#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Incremental Adjustment" ("IncrementAdjust"): a "+" or "-" key. Each touch adds or subtracts a
// step to a variable (a word, one byte of it or one bit) between a lower and an upper bound, at
// which the value stops or wraps round; held, it repeats unless it adjusts once per press.
class CDiagramEntityIncrementAdjust : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    CDiagramEntityIncrementAdjust();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    // A press adjusts once; each tick of the hold timer again, unless the control adjusts once
    // per press (then the press ends the held state).
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // One adjustment of the variable memory.
    void Adjust(PreviewState& state) const;

    int variableAddress = 0;
    int writeMode = 0;  // 0 word, 1 high byte, 2 low byte, 16 to 31 one bit (16 + bit)
    int increment = 0;  // 0 decrement, 1 increment
    int wrapAround = 0; // 0 stop at the bound, 1 continue from the other bound
    int step = 1;
    int lowerBound = 0;
    int upperBound = 100;
    int singleShot = 0; // 0 adjust while held, 1 once per press
    int fastRepeat = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
