#pragma once

#include <QColor>
#include <QList>
#include <QPoint>

class QPainter;

namespace tavo {

// Shapes drawn pixel by pixel as the display module draws them, without smoothing.

// The pixels of the line from a to b, both ends included, one pixel per step along the longer
// axis (Bresenham's line), in order from a.
QList<QPoint> linePixels(QPoint a, QPoint b);
// The pixels of the circle of the given radius about the centre (the midpoint circle), each
// once; the centre alone for radius 0.
QList<QPoint> circlePixels(QPoint centre, int radius);
// Sets the pixels in the colour.
void drawPixels(QPainter& painter, const QList<QPoint>& pixels, const QColor& color);

} // namespace tavo
