/*
 * Works out the pixels of lines and circles with integer rounding, and paints pixel lists with
 * antialiasing off. A line's pixels come from each step's own rounded position, not from a running
 * error term, which lets visitLinePixels start and end the walk at the clip and still produce
 * exactly the pixels of a full walk. circlePixels uses the midpoint circle up to a fixed radius
 * and, above it, computes points per column and row of the clip. drawPixels paints whatever list
 * either function returns.
 */
#include "pixelshapes.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace tavo {

namespace {

// n / d rounded half away from zero (d > 0).
qint64 roundedDivision(qint64 n, qint64 d) {
    // For example, 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3.
    return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

// The steps i of 0..steps at which a + delta * i / steps can lie between low and high (inclusive),
// widened by one step for the rounding.
std::pair<qint64, qint64> stepRange(qint64 a, qint64 delta, qint64 steps, qint64 low, qint64 high) {
    // An unmoving axis either lies in the range for every step or for none; {1, 0} is an empty
    // range.
    if (delta == 0)
        return a >= low && a <= high ? std::pair<qint64, qint64>{0, steps}
                                     : std::pair<qint64, qint64>{1, 0};
    // Division truncates toward zero, and a negative delta reverses the bounds, hence the swap.
    // For example, a = 0, delta = 10, steps = 10 and a range of 3 to 5 give steps 3 to 5, widened
    // to 2 to 6.
    qint64 from = (low - a) * steps / delta, to = (high - a) * steps / delta;
    if (from > to)
        std::swap(from, to);
    return {std::max<qint64>(from - 1, 0), std::min<qint64>(to + 1, steps)};
}

constexpr int kLargeCircle = 2048; // radius from which only the clip is scanned

} // namespace

void visitLinePixels(QPoint a, QPoint b, const QRect& clip,
                     const std::function<void(QPoint pixel, int step)>& visit) {
    const qint64 dx = qint64(b.x()) - a.x(), dy = qint64(b.y()) - a.y();
    // There is one step per pixel along the longer axis, so the line from (0,0) to (4,1) has steps
    // 0 to 4 and five pixels.
    const qint64 steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
        if (clip.contains(a))
            visit(a, 0);
        return;
    }
    const auto [fromX, toX] = stepRange(a.x(), dx, steps, clip.left(), clip.right());
    const auto [fromY, toY] = stepRange(a.y(), dy, steps, clip.top(), clip.bottom());
    // A step is walked only when both axes can be inside the clip; the clip test on the next lines
    // drops the pixels that the widening let through.
    for (qint64 i = std::max(fromX, fromY); i <= std::min(toX, toY); ++i) {
        // Each pixel is computed from i alone, so walking a clipped part gives the same pixels as
        // walking the whole line.
        const QPoint p(int(a.x() + roundedDivision(dx * i, steps)),
                       int(a.y() + roundedDivision(dy * i, steps)));
        if (clip.contains(p))
            visit(p, int(i));
    }
}

QList<QPoint> linePixels(QPoint a, QPoint b) {
    QList<QPoint> pixels;
    // The clip reaches half the int range in each direction, so lines with ordinary coordinates
    // come back whole.
    visitLinePixels(a, b, QRect(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2)),
                    [&pixels](QPoint p, int) { pixels.append(p); });
    return pixels;
}

QList<QPoint> circlePixels(QPoint centre, int radius, const QRect& clip) {
    QList<QPoint> pixels;
    // Octants meet on the axes and on the diagonal and produce some pixels twice; the set keeps
    // the first one, and the list keeps octant order, not screen order.
    QSet<QPair<int, int>> seen;
    auto add = [&](qint64 x, qint64 y) {
        const QPoint p{int(x), int(y)};
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom() &&
            !seen.contains({p.x(), p.y()})) {
            seen.insert({p.x(), p.y()});
            pixels.append(p);
        }
    };
    // A negative radius is treated as 0.
    const qint64 cx = centre.x(), cy = centre.y(), r = std::max(radius, 0);
    if (r <= kLargeCircle) {
        // The midpoint error starts at 1 - r. For radius 0 the loop runs once, all eight points
        // are the centre, and one pixel remains.
        qint64 x = r, y = 0, error = 1 - r;
        while (x >= y) {
            for (auto [u, v] :
                 {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
                add(cx + u, cy + v);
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
    // Each column of the clip meets the circle at most twice, and so does each row: both
    // together leave no gaps on the steep or flat parts.
    const double rr = double(r) * double(r);
    // For a radius above kLargeCircle, every clip column within r of the centre gets the two
    // rounded points at height sqrt(r² - dx²) above and below the centre. The row pass then fills
    // the steep parts that the columns leave sparse.
    for (qint64 x = clip.left(); x <= clip.right(); ++x)
        if (std::abs(x - cx) <= r) {
            const auto d = qint64(std::llround(std::sqrt(rr - double(x - cx) * double(x - cx))));
            add(x, cy - d);
            add(x, cy + d);
        }
    for (qint64 y = clip.top(); y <= clip.bottom(); ++y)
        if (std::abs(y - cy) <= r) {
            const auto d = qint64(std::llround(std::sqrt(rr - double(y - cy) * double(y - cy))));
            add(cx - d, y);
            add(cx + d, y);
        }
    return pixels;
}

// With antialiasing off and a pen 1 wide, each point sets exactly one pixel. save and restore give
// the painter back to the caller unchanged.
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
