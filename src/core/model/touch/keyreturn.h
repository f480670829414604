#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Return Pressed Key Value" ("KeyCodeReturn"): a touch writes a fixed key value into a
// variable (the whole word, one byte of it or one bit) and may switch the page.
class CDiagramEntityKeyReturn : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    CDiagramEntityKeyReturn();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;

    int variableAddress = 0;
    int writeMode = 0; // 0 word, 1 high byte, 2 low byte, 16 to 31 one bit (16 + bit)
    int returnValue = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
