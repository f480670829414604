/*
 * Renders a byte string in a fixed-width bitmap font. The set pixels of every glyph are gathered
 * into one point list, and that list is drawn in a single call.
 */
#include "asciitext.h"

#include "common/asciifont.h"

#include <QList>
#include <QPainter>

namespace tavo {

void drawAsciiText(QPainter& painter, const AsciiFont& font, int width, QByteArrayView text,
                   QPoint origin, const QColor& color) {
    QList<QPoint> points;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QByteArrayView glyph = font.glyph(width, uchar(text[k]));
        if (glyph.isEmpty())
            continue;
        const int gx = origin.x() + int(k) * width;
        for (int row = 0; row < 2 * width; ++row)
            for (int column = 0; column < width; ++column)
                if (AsciiFont::pixelSet(glyph, width, column, row))
                    points.append(QPoint(gx + column, origin.y() + row));
    }
    // Antialiasing is off so each point fills exactly one pixel; save and restore keep the
    // caller's pen and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    painter.drawPoints(points.constData(), int(points.size()));
    painter.restore();
}

} // namespace tavo
