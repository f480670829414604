/*
 * Makes the studio's tool-bar icons on request. File and navigation commands take the current
 * style's standard icons, and the rest are drawn with QPainter on a transparent 32-pixel tile.
 * Families of related commands share one drawing helper steered by flags (which edge, which
 * dimension, which direction). So the four alignment, three size and four z-order icons differ
 * only in their arguments. Nothing is cached: every call draws a new icon.
 */
#include "icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace tavo::icons {

namespace {

// Side of every drawn tile; the coordinates in the drawing lambdas assume this size.
constexpr int kSize = 32;

QIcon standard(QStyle::StandardPixmap pixmap) {
    // Taken from the application's style at call time, so these icons follow the platform theme.
    return QApplication::style()->standardIcon(pixmap);
}

// Draws an icon on a transparent 32 x 32 tile.
template <class Draw> QIcon drawn(Draw draw) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Default outline for every drawing is a 2-pixel dark grey pen, which a lambda may replace.
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    draw(painter);
    return QIcon(pixmap);
}

const QColor kBlue(52, 120, 200);
const QColor kOrange(230, 140, 40);

// Two boxes lined up on one edge (the alignment commands).
QIcon alignment(bool vertical, bool far) {
    return drawn([=](QPainter& p) {
        // The guide line sits at 5, near the start, or at 27 on the far side. With far set, a box
        // starts at 27 minus its length, so both boxes end on the line (an 18-long box runs from 9
        // to 27).
        const int edge = far ? 27 : 5;
        if (!vertical) {
            p.drawLine(edge, 3, edge, 29);
            p.setBrush(kBlue);
            p.drawRect(far ? 27 - 18 : 5, 6, 18, 8);
            p.drawRect(far ? 27 - 12 : 5, 18, 12, 8);
        } else {
            p.drawLine(3, edge, 29, edge);
            p.setBrush(kBlue);
            p.drawRect(6, far ? 27 - 18 : 5, 8, 18);
            p.drawRect(18, far ? 27 - 12 : 5, 8, 12);
        }
    });
}

// The blue box is the reference, 14 wide and 12 high. The orange box copies those sizes in the
// flagged dimensions and takes a smaller 9 or 7 in the others, so SameWidth draws it 14 by 7.
QIcon sameSize(bool width, bool height) {
    return drawn([=](QPainter& p) {
        p.setBrush(kBlue);
        p.drawRect(3, 3, 14, 12);
        p.setBrush(kOrange);
        p.drawRect(12, 17, width ? 14 : 9, height ? 12 : 7);
    });
}

// Two overlapping boxes, the highlighted one in front or behind; a bar marks "all the way".
QIcon zOrder(bool front, bool all) {
    return drawn([=](QPainter& p) {
        auto back = [&p] {
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(4, 4, 16, 14);
        };
        auto chosen = [&p] {
            p.setBrush(kOrange);
            p.drawRect(12, 12, 16, 14);
        };
        // Whatever is painted last lies on top: for front, the orange box is drawn after the grey
        // one, otherwise before it.
        if (front) {
            back();
            chosen();
        } else {
            chosen();
            back();
        }
        if (all)
            p.drawLine(2, 30, 30, 30);
    });
}

} // namespace

QIcon make(Id id) {
    switch (id) {
    case New:
        return standard(QStyle::SP_FileIcon);
    case Open:
        return standard(QStyle::SP_DialogOpenButton);
    case Save:
        return standard(QStyle::SP_DialogSaveButton);
    case Undo:
        return standard(QStyle::SP_ArrowBack);
    case Redo:
        return standard(QStyle::SP_ArrowForward);
    case Delete:
    // Delete and Remove share the trash icon.
    case Remove:
        return standard(QStyle::SP_TrashIcon);
    case Up:
        return standard(QStyle::SP_ArrowUp);
    case Down:
        return standard(QStyle::SP_ArrowDown);
    case Replace:
        return standard(QStyle::SP_BrowserReload);
    case About:
        return standard(QStyle::SP_MessageBoxInformation);
    case Cut:
        return drawn([](QPainter& p) {
            p.drawEllipse(4, 20, 8, 8);
            p.drawEllipse(20, 20, 8, 8);
            p.drawLine(10, 21, 24, 3);
            p.drawLine(22, 21, 8, 3);
        });
    case Copy:
        return drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(4, 4, 16, 18);
            p.drawRect(12, 10, 16, 18);
        });
    case Paste:
        return drawn([](QPainter& p) {
            p.setBrush(QColor(200, 160, 100));
            p.drawRect(5, 5, 18, 23);
            p.setBrush(Qt::white);
            p.drawRect(13, 12, 14, 17);
        });
    case Find:
        return drawn([](QPainter& p) {
            // A thicker 3-pixel pen draws the lens and its handle.
            p.setPen(QPen(QColor(40, 40, 40), 3));
            p.drawEllipse(4, 4, 16, 16);
            p.drawLine(18, 18, 28, 28);
        });
    case AlignLeft:
        return alignment(false, false);
    case AlignRight:
        return alignment(false, true);
    case AlignTop:
        return alignment(true, false);
    case AlignBottom:
        return alignment(true, true);
    case SameSize:
        return sameSize(true, true);
    case SameHeight:
        return sameSize(false, true);
    case SameWidth:
        return sameSize(true, false);
    case Forward:
        return zOrder(true, false);
    case Backward:
        return zOrder(false, false);
    case ToFront:
        return zOrder(true, true);
    case ToBack:
        return zOrder(false, true);
    case Generate:
        return drawn([](QPainter& p) {
            p.setBrush(QColor(60, 160, 80));
            p.drawPolygon(QPolygon({QPoint(8, 4), QPoint(28, 16), QPoint(8, 28)}));
        });
    case ColorData:
        return drawn([](QPainter& p) {
            // Fills only, with no outlines, so the three overlapping discs read as colour.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 40, 40));
            p.drawEllipse(3, 3, 16, 16);
            p.setBrush(QColor(40, 200, 40));
            p.drawEllipse(13, 3, 16, 16);
            p.setBrush(QColor(40, 80, 230));
            p.drawEllipse(8, 13, 16, 16);
        });
    case Add:
        return drawn([](QPainter& p) {
            p.setPen(QPen(QColor(40, 140, 60), 4));
            p.drawLine(16, 5, 16, 27);
            p.drawLine(5, 16, 27, 16);
        });
    }
    // Reached only for a value outside Id, since every enumerator is handled above; the result is
    // a null icon.
    return {};
}

} // namespace tavo::icons
