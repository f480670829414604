/*
 * Defines the area picker's "Position" rectangle: a kind descriptor whose factory builds it, a
 * constructor that fixes both of its names, a painter that outlines the standard box, and an empty
 * property grid.
 */
#include "diagramentitydlg.h"

#include "model/propertysheet.h"

#include <QPainter>

namespace tavo {

constinit const KindInfo CDiagramEntityDlg::descriptor = {
    .keyword = "Position",
    .className = "CDiagramEntityDlg",
    .group = KindGroup::Touch,
    .menuText = "",
    .command = 0,
    .fixedDisplayName = "Position",
    .fixedCanvasName = "Position",
    .recordBytes = 0,
    .factory = &createEntity<CDiagramEntityDlg>,
};

CDiagramEntityDlg::CDiagramEntityDlg() : CDiagramEntity(descriptor) {
    SetDisplayName("Position");
    SetCanvasName("Position");
}

void CDiagramEntityDlg::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    painter.save();
    // A 2-pixel coloured frame drawn over the standard box marks the rectangle's bounds; save and
    // restore keep this pen and brush out of later painting.
    painter.setPen(QPen(QColor(220, 0, 120), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

void CDiagramEntityDlg::FillPropertyGrid(PropertySheet& sheet, const EditContext&, bool) const {
    sheet.clear();
}

} // namespace tavo
