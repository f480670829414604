/*
 * Draws icons from an IconProvider onto a QPainter at the canvas zoom, either upright or rotated
 * about a chosen pixel. Both drawing functions fetch the icon first. When that fails, they report
 * the problem through the provider and draw the crossed placeholder box scaled to the same zoom,
 * so a missing icon still takes a visible place.
 */
#include "iconpainter.h"

#include "common/translations.h"

#include <QPainter>

namespace tavo {

void paintIconPlaceholder(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(220, 0, 0), 1));
    painter.setBrush(QColor(255, 255, 255, 160));
    // Shrinking by one pixel keeps the 1-pixel frame inside area: for a 16 by 16 area the frame
    // covers pixels 0 to 15.
    const QRectF box = area.adjusted(0, 0, -1, -1);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.topRight());
    painter.restore();
}

QSize paintIcon(QPainter& painter, const IconProvider& icons, int library, int number,
                QPointF topLeft, bool withBackground, double scale) {
    const IconImage icon = icons.icon(library, number, withBackground);
    if (!icon.ok()) {
        icons.report(icon.problem);
        const double side = kIconPlaceholderSide * scale;
        paintIconPlaceholder(painter, QRectF(topLeft, QSizeF(side, side)));
        return {};
    }
    if (scale == 1.0) {
        painter.drawImage(topLeft, icon.image);
    } else {
        painter.save();
        // Smoothing is used only when shrinking, so zoomed-in icons show sharp pixels; a 20 by 10
        // icon at scale 2 fills a 40 by 20 rectangle.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
        painter.drawImage(QRectF(topLeft, QSizeF(icon.image.size()) * scale), icon.image);
        painter.restore();
    }
    return icon.image.size();
}

void paintRotatedIcon(QPainter& painter, const IconProvider& icons, int library, int number,
                      QPoint centreInIcon, QPointF screenCentre, double degrees,
                      bool withBackground, double scale) {
    const IconImage icon = icons.icon(library, number, withBackground);
    QString problem = icon.problem;
    if (icon.ok() && !icon.image.rect().contains(centreInIcon))
        problem = strings::text(strings::ReasonCentreOutsideIcon)
                      .arg(number)
                      .arg(library)
                      .arg(icon.image.width())
                      .arg(icon.image.height())
                      .arg(centreInIcon.x())
                      .arg(centreInIcon.y());
    if (!problem.isEmpty()) {
        icons.report(problem);
        const double side = kIconPlaceholderSide * scale;
        paintIconPlaceholder(
            painter, QRectF(screenCentre - QPointF(side / 2, side / 2), QSizeF(side, side)));
        return;
    }
    painter.save();
    // Nearest pixels: a quarter turn moves every pixel exactly, as the module draws it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Translate, scale, rotate, then draw at minus the centre: the centre pixel's corner lands on
    // screenCentre, and the icon turns and zooms about it.
    painter.translate(screenCentre);
    painter.scale(scale, scale);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-centreInIcon.x(), -centreInIcon.y()), icon.image);
    painter.restore();
}

} // namespace tavo
