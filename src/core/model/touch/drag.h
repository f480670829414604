#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Drag Adjustment" ("DragAdjust"): a slider area. Dragging across the control sets a variable
// (the word or one byte of it) to a value that runs linearly from the start value at the left
// (top) edge to the end value at the right (bottom) edge.
class CDiagramEntityDrag : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    enum Direction { Horizontal = 0, Vertical = 1 };

    CDiagramEntityDrag();

    QByteArray ToText() const override;
    void refreshRecordFields() const override;
    // The area in the tail is the rectangle at full precision (the header keeps fewer bits when
    // it carries a key code or an audio number, and one pixel less at the screen's edge).
    bool ReadTouchRecordTail(const QByteArray& tail) override;
    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    // The press and every move with the button down set the value of the pointer's position;
    // the release follows the page switch.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // The value at a page position.
    int ValueAt(QPoint point) const;

    int direction() const { return dragMode & 0x0F; }
    int variableMode() const { return (dragMode >> 4) & 0x0F; }

    int variableAddress = 0;
    int dragMode = 0; // bits 4-7: 0 word, 1 high byte, 2 low byte; bits 0-3: the direction
    // The control's rectangle, refreshed whenever the text form or the record is written.
    mutable int areaLeft = 0;
    mutable int areaTop = 0;
    mutable int areaRight = 0;
    mutable int areaBottom = 0;
    int startValue = 0;
    int endValue = 100;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
