#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace tavo {

struct EditContext;

// A rectangle picked on a page: (x1, y1) the upper left and (x2, y2) the lower right corner, in
// page pixels, as the controls store their areas.
struct AreaCorners {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool isEmpty() const { return x2 <= x1 || y2 <= y1; }
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    bool operator==(const AreaCorners&) const = default;
};

// What the area picker ("Draw the display area") shows: one page picture on which the engineer
// draws or moves a single rectangle.
struct AreaRequest {
    QString picturePath;         // the page's picture
    QSize pageSize;              // the canvas size when the picture cannot be loaded: the screen
    AreaCorners current;         // the rectangle shown at first; an empty one draws nothing
    bool keyboardOption = false; // shows the "Show keyboard" check box, checked

    // The keyboard of the owning input control, drawn where it will cover the page: its area
    // on the keyboard page's picture and the upper left corner at which it is shown.
    QString overlayPicture;
    QRect overlaySource;
    QPoint overlayPosition;
    bool hasOverlay() const { return !overlayPicture.isEmpty() && !overlaySource.isEmpty(); }
};

// Where an input control's keyboard comes from, for the overlay of the area picker.
struct KeyboardPlacement {
    bool elsewhere = false; // an area of another page (false: drawn on the control's own page)
    int page = -1;          // the keyboard page
    AreaCorners area;       // the keyboard on that page
    QPoint position;        // upper left corner where it is shown
};

// The path of the picture of the project's page with the given number; empty when there is
// no such page.
QString pagePicturePath(const EditContext& context, int pageNumber);

// Opens the area picker on the page with the given number, showing current first; with a
// keyboard, its area is drawn over the page (or the user is told why it cannot be). nullopt
// when the user cancels, when there is nobody to ask, or when the page does not exist (the
// user is asked to choose the page first).
std::optional<AreaCorners> pickPageArea(EditContext& context, int pageNumber,
                                        const AreaCorners& current,
                                        const KeyboardPlacement* keyboard = nullptr,
                                        bool keyboardOption = false);

} // namespace tavo
