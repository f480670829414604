#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

class QPainter;

namespace tavo {

// Shapes drawn pixel by pixel as the display module draws them, without smoothing.

// Calls visit for the pixels of the line from a to b (both ends included, one pixel per step
// along the longer axis) that lie in clip, in order from a, with each pixel's step number from
// a. Only the steps that can reach the clip are walked, so a line thousands of pixels long
// costs no more than the part of it that is drawn.
void visitLinePixels(QPoint a, QPoint b, const QRect& clip,
                     const std::function<void(QPoint pixel, int step)>& visit);
// All pixels of the line from a to b.
QList<QPoint> linePixels(QPoint a, QPoint b);
// The pixels of the circle of the given radius about the centre that lie in clip, each once;
// the centre alone for radius 0. Small circles are the midpoint circle; a circle far larger
// than any screen is found column by column and row by row over the clip only.
QList<QPoint> circlePixels(QPoint centre, int radius, const QRect& clip);
// Sets the pixels in the colour.
void drawPixels(QPainter& painter, const QList<QPoint>& pixels, const QColor& color);

} // namespace tavo
