#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QPoint>

class QPainter;

namespace tavo {

class AsciiFont;

// Draws a text in an ASCII font, as the module does: each character a glyph of the given width
// (twice as high), side by side from the upper left corner origin, one dot per device pixel.
// Characters the font has no glyph for leave their place empty.
void drawAsciiText(QPainter& painter, const AsciiFont& font, int width, QByteArrayView text,
                   QPoint origin, const QColor& color);

} // namespace tavo
