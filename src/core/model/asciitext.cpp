#include "asciitext.h"

#include "common/moduletext.h"

namespace tavo {

void drawAsciiText(QPainter& painter, const AsciiFont& font, int width, QByteArrayView text,
                   QPoint origin, const QColor& color) {
    drawModuleText(painter, text.toByteArray(), origin, asciiStyle(font, width), color);
}

} // namespace tavo
