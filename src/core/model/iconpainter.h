#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace tavo {

// One icon of a numbered icon library as a control draws it, or why it cannot be drawn.
struct IconImage {
    // RGB32 with every pixel, or ARGB32 whose transparent-colour pixels have alpha 0; null when
    // the icon cannot be drawn.
    QImage image;
    // Why the icon cannot be drawn (no such library, a damaged library, no such icon); empty
    // when it is drawn.
    QString problem;

    bool ok() const { return !image.isNull(); }
};

// Where controls take the icons of numbered icon libraries from: the project's ICON folder on
// the canvas, the module's files in the effect preview. Libraries are known by the leading
// number of their file names, as the module knows them.
class IconProvider {
public:
    virtual ~IconProvider() = default;
    // Icon number of the library numbered library; without the background the icon's
    // transparent colour is left out.
    virtual IconImage icon(int library, int number, bool withBackground) const = 0;
    // Tells the user why something could not be drawn. A text already told is not told again,
    // so that a control painted many times a second reports its problem once.
    virtual void report(const QString& problem) const = 0;
};

// The side of the placeholder drawn where an icon cannot be drawn, in icon pixels.
constexpr int kIconPlaceholderSide = 16;

// Draws what stands in for an icon that cannot be drawn: a red-framed box with a cross, so the
// place is recognisable at a glance.
void paintIconPlaceholder(QPainter& painter, const QRectF& area);

// Draws icon number of library with its top-left corner at topLeft, scaled by scale (the
// canvas zoom). An icon that cannot be drawn leaves a placeholder of kIconPlaceholderSide
// (scaled) there and its problem is reported. Answers the icon's size in icon pixels (an empty
// size for a placeholder).
QSize paintIcon(QPainter& painter, const IconProvider& icons, int library, int number,
                QPointF topLeft, bool withBackground, double scale = 1.0);

// Draws icon number of library turned clockwise by degrees about the pixel centreInIcon (from
// the icon's top-left corner), that point placed at screenCentre; scale as above. A centre
// outside the icon is reported and a placeholder is drawn around screenCentre instead, as for an
// icon that cannot be drawn. Quarter turns move pixels exactly: pixel (x, y) of the icon covers
// the unit square from (x, y) to (x + 1, y + 1), and it is that square that turns.
void paintRotatedIcon(QPainter& painter, const IconProvider& icons, int library, int number,
                      QPoint centreInIcon, QPointF screenCentre, double degrees,
                      bool withBackground, double scale = 1.0);

} // namespace tavo
