#include "pixelshapes.h"

#include <QPainter>
#include <QSet>

#include <cstdlib>

namespace tavo {

QList<QPoint> linePixels(QPoint a, QPoint b) {
    QList<QPoint> pixels;
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = a;
    for (;;) {
        pixels.append(p);
        if (p == b)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return pixels;
}

QList<QPoint> circlePixels(QPoint centre, int radius) {
    if (radius <= 0)
        return {centre};
    QList<QPoint> pixels;
    QSet<QPair<int, int>> seen;
    auto add = [&](int x, int y) {
        if (!seen.contains({x, y})) {
            seen.insert({x, y});
            pixels.append(centre + QPoint(x, y));
        }
    };
    int x = radius, y = 0, error = 1 - radius;
    while (x >= y) {
        for (auto [u, v] :
             {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
            add(u, v);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    return pixels;
}

void drawPixels(QPainter& painter, const QList<QPoint>& pixels, const QColor& color) {
    if (pixels.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    painter.drawPoints(pixels.constData(), int(pixels.size()));
    painter.restore();
}

} // namespace tavo
