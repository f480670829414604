// The canvas shows each touch control in the colour of its kind with its sign, and, while a
// keyboard or menu control is selected, the area its keyboard or menu covers.
#include "model/touch/popmenu.h"
#include "model/touch/touchtesting.h"
#include "model/touch/valueinput.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

QImage paint(CDiagramEntity& e, double zoom = 1.0) {
    QImage image(480, 272, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSettings settings;
    settings.showText = false;
    e.PaintZoomed(painter, zoom, settings);
    return image;
}

int darkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    return count;
}

// Pixels of the dashed frame in which a selected control shows its keyboard or menu area.
int framePixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        count += image.pixelColor(x, area.top()) == QColor(220, 0, 120);
    return count;
}

// Pixels in the amber accent of the touch controls' signs.
int accentPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count +=
                std::abs(c.red() - 0xE8) < 16 && std::abs(c.green() - 0xA4) < 16 && c.blue() < 40;
        }
    return count;
}

} // namespace

TEST(TouchPainting, EachKindShowsItsColourAndSign) {
    const struct {
        const char* keyword;
        bool sign; // the kind's own sign (drawn from its icon, whatever fonts there are)
    } kinds[] = {
        {"KeyCodeReturn", true}, {"IncrementAdjust", true},
        {"DragAdjust", false},   {"PopMenu", true},
        {"valueInput", true},    {"PressButton", true},
        {"RotateAdjust", false}, {"RTC", true},
        {"HardwareSet", true},   {"TextAsc", true},
        {"TextGbk", true},
    };
    for (const auto& [keyword, sign] : kinds) {
        auto e = test::placed<CDiagramEntity>(keyword, 100, 100, 220, 160);
        const QImage image = paint(*e);
        // The translucent touch colour (yellow) over white, inside the box.
        const QColor fill = image.pixelColor(103, 103);
        EXPECT_GT(fill.red(), 200) << keyword;
        EXPECT_LT(fill.blue(), 200) << keyword;
        EXPECT_GT(darkPixels(image, QRect(120, 110, 80, 40)), 20) << keyword << ": no sign";
        if (sign) {
            EXPECT_GT(accentPixels(image, QRect(100, 100, 120, 60)), 10) << keyword << ": no icon";
        }
        EXPECT_EQ(image.pixelColor(300, 200), QColor(Qt::white)) << keyword;
    }
}

TEST(TouchPainting, SelectedKeyboardAndMenuControlsShowTheirArea) {
    auto entry = test::placed<CDiagramEntityValueInput>("valueInput", 10, 10, 110, 40);
    entry->keyboardPage = 5;
    entry->keyboardRight = 200;
    entry->keyboardBottom = 100;
    entry->keyboardX = 250;
    entry->keyboardY = 150;
    EXPECT_EQ(framePixels(paint(*entry), QRect(250, 150, 200, 100)), 0) << "not while unselected";
    entry->SetSelected(true);
    EXPECT_GT(framePixels(paint(*entry), QRect(250, 150, 200, 100)), 50);
    EXPECT_GT(framePixels(paint(*entry, 0.5), QRect(125, 75, 100, 50)), 25)
        << "zoomed with the page";

    auto menu = test::placed<CDiagramEntityPopMenu>("PopMenu", 10, 10, 110, 40);
    menu->menuPage = 6;
    menu->menuLeft = 20;
    menu->menuTop = 20;
    menu->menuRight = 180;
    menu->menuBottom = 140;
    menu->menuX = 260;
    menu->menuY = 100;
    menu->SetSelected(true);
    EXPECT_GT(framePixels(paint(*menu), QRect(260, 100, 160, 120)), 50);
}
