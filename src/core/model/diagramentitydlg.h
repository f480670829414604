#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// The rectangle drawn in the area picker (keyword "Position"): a bare rectangle with no
// properties of its own, never saved or compiled and not in the kind list.
class CDiagramEntityDlg : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    CDiagramEntityDlg();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    // Its properties are its rectangle, which the area picker shows itself.
    void FillPropertyGrid(PropertySheet& sheet, const EditContext& context,
                          bool refill) const override;
};

} // namespace tavo
