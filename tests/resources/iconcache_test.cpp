/*
 * Exercises IconCache, which opens icon libraries in a folder by the number prefix of their file
 * names and hands out decoded icons, together with paintIcon and paintRotatedIcon, which draw
 * through it. The fixture builds one good library, one whose only icon is cut off by truncating
 * the file, and one file that is no library. It then points the cache at the folder with a
 * reporter that collects problem texts. The tests check found icons and the reasons others are
 * missing, that the index is read once, that decoded icons stay within a byte budget until reload,
 * and where icons, placeholders and rotations land on a canvas.
 */
#include "model/iconpainter.h"
#include "resources/iconcache.h"
#include "support/iconfixture.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

// A folder with the libraries 1_shapes.ICO (icons 0 to 3, icon 2 missing) and 7_broken.ICO
// (an icon whose pixels lie past the end of the file), and a file that is no library.
class IconCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage arrow = solidIcon(4, 3, kRed);
        arrow.setPixel(3, 0, kGreen); // marks the top-right corner
        writeIconLibrary(path("1_shapes.ICO"),
                         {{0, solidIcon(2, 2, kRed)}, {1, solidIcon(3, 2, kGreen)}, {3, arrow}});
        writeIconLibrary(path("7_broken.ICO"), {{0, solidIcon(8, 8, kBlue)}});
        QFile broken(path("7_broken.ICO"));
        // Cutting 10 bytes off the end leaves the 8 x 8 icon's pixels reaching past the file, so
        // icon(7, 0) must report it as damaged.
        ASSERT_TRUE(broken.resize(broken.size() - 10));
        writeFile(path("3_short.ICO"), "not an index");
        cache.setFolder(dir.path());
        cache.setReporter([this](const QString& text) { reports << text; });
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(name); }
    QImage canvas(int side = 20) const {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(kWhite);
        return image;
    }

    QTemporaryDir dir;
    IconCache cache;
    QStringList reports;
};

TEST_F(IconCacheTest, IconsByLibraryNumberAndWhyOthersAreMissing) {
    const IconImage red = cache.icon(1, 0, true);
    ASSERT_TRUE(red.ok()) << red.problem.toStdString();
    EXPECT_EQ(red.image.size(), QSize(2, 2));
    EXPECT_EQ(red.image.pixel(1, 1), kRed);
    // With the third argument true, pixel (0, 0) is drawn opaque, here black, while with false the
    // same pixel has alpha 0.
    EXPECT_EQ(red.image.pixel(0, 0), kBlack) << "with the background every pixel is drawn";
    EXPECT_EQ(qAlpha(cache.icon(1, 0, false).image.pixel(0, 0)), 0);

    struct Case {
        int library, number;
        const char* says;
    } missing[] = {
        {1, 2, "Icon 2 is not in the icon library \"1_shapes.ICO\""},
        {1, 40000, "Icon 40000 is not in"},
        {5, 0, "Faile to load icon file! The folder"},
        {7, 0, "Icon 0 of \"7_broken.ICO\" is damaged"},
        {3, 0, "Faile to load icon file! \"3_short.ICO\" is not an icon library"},
        {-1, 0, "No icon library has been chosen."},
    };
    for (const Case& c : missing) {
        const IconImage icon = cache.icon(c.library, c.number, false);
        EXPECT_FALSE(icon.ok());
        EXPECT_TRUE(icon.problem.startsWith(QString::fromUtf8(c.says)))
            << icon.problem.toStdString();
    }
}

TEST_F(IconCacheTest, IndexReadOnceAndDecodedIconsKeptWithinTheBudget) {
    // Twelve lookups in library 1, alternating the background each round and including the absent
    // icon 2, must read the library's index only once.
    for (int round = 0; round < 3; ++round)
        for (int n : {0, 1, 3, 2})
            cache.icon(1, n, round % 2);
    EXPECT_EQ(cache.indexReads(), 1);

    // Room for about two small icons: older ones go, answers stay right.
    IconCache small(dir.path(), 2 * (4 * 3 * 4 + 64));
    // The budget is 2 x (48 + 64) = 224 bytes, 48 being icon 3's 4 x 3 pixels at four bytes each.
    // Cycling through three icons three times forces evictions, yet each lookup must still return
    // the right width and the cached total must never exceed the budget.
    for (int round = 0; round < 3; ++round)
        for (int n : {0, 1, 3}) {
            const IconImage icon = small.icon(1, n, true);
            ASSERT_TRUE(icon.ok());
            EXPECT_EQ(icon.image.width(), n == 0 ? 2 : n == 1 ? 3 : 4);
            EXPECT_LE(small.cachedBytes(), 2 * (4 * 3 * 4 + 64));
        }
    // Evictions drop decoded icons only, so the index is still read just once.
    EXPECT_EQ(small.indexReads(), 1);

    // A library generated again is read again after a reload.
    writeIconLibrary(path("1_shapes.ICO"), {{2, solidIcon(5, 5, kBlue)}});
    // After reload the rewritten file decides: icon 2 now exists and icon 0 no longer does.
    cache.reload();
    EXPECT_TRUE(cache.icon(1, 2, true).ok());
    EXPECT_FALSE(cache.icon(1, 0, true).ok());
}

TEST_F(IconCacheTest, PaintsIconsAndPlaceholdersReportingEachProblemOnce) {
    QImage image = canvas(40);
    QPainter painter(&image);
    for (int repaint = 0; repaint < 3; ++repaint) {
        // paintIcon returns the size drawn: 3 x 2 for icon 1, and an empty size for the absent
        // icon 2, for which a placeholder frame goes at the given point. Three repaints must still
        // give one report.
        EXPECT_EQ(paintIcon(painter, cache, 1, 1, QPointF(25, 26), false), QSize(3, 2));
        EXPECT_EQ(paintIcon(painter, cache, 1, 2, QPointF(0, 0), false), QSize());
    }
    painter.end();
    // Icon 1's corner sits at (25, 26), so canvas (26, 26) and (27, 27) are its pixels (1, 0) and
    // (2, 1), and (28, 26) is one past its width.
    EXPECT_EQ(image.pixel(26, 26), kGreen);
    EXPECT_EQ(image.pixel(27, 27), kGreen);
    EXPECT_EQ(image.pixel(25, 26), kWhite) << "the transparent colour is left out";
    EXPECT_EQ(image.pixel(28, 26), kWhite);
    EXPECT_EQ(image.pixel(0, 0), qRgb(220, 0, 0)) << "placeholder frame";
    EXPECT_EQ(reports.size(), 1) << "one report for three repaints";

    // Zoomed by two on the canvas.
    QImage zoomed = canvas();
    QPainter zoomPainter(&zoomed);
    // At scale 2.0 each icon pixel covers 2 x 2 canvas pixels from (2, 2). The opaque corner fills
    // (2..3, 2..3), icon pixel (1, 0) starts at (4, 2), pixel (2, 1) ends at (7, 5), and (8, 6)
    // lies outside the 6 x 4 area.
    paintIcon(zoomPainter, cache, 1, 1, QPointF(2, 2), true, 2.0);
    zoomPainter.end();
    EXPECT_EQ(zoomed.pixel(2, 2), kBlack);
    EXPECT_EQ(zoomed.pixel(3, 3), kBlack);
    EXPECT_EQ(zoomed.pixel(4, 2), kGreen);
    EXPECT_EQ(zoomed.pixel(7, 5), kGreen);
    EXPECT_EQ(zoomed.pixel(8, 6), kWhite);
}

TEST_F(IconCacheTest, RotatedIconTurnsClockwiseAboutItsCentre) {
    // Icon 3 is 4 x 3 with a green pixel at (3, 0); its centre (1, 1) goes to (10, 10).
    struct Case {
        double degrees;
        QPoint green;        // where the green pixel lands
        QPoint sameAsCentre; // where pixel (1, 1) lands
    } cases[] = {
        {0, {12, 9}, {10, 10}},
        {90, {10, 12}, {9, 10}},
        {180, {7, 10}, {9, 9}},
        {-90, {9, 7}, {10, 9}},
    };
    for (const Case& c : cases) {
        QImage image = canvas();
        QPainter painter(&image);
        // Pivot (1, 1) is the point at the top-left of pixel (1, 1), so that pixel covers the unit
        // square right of and below (10, 10). A clockwise quarter turn maps offset (x, y) to (-y,
        // x). That sends this square to (9, 10) and the green square at x 2..3, y -1..0 to (10,
        // 12).
        paintRotatedIcon(painter, cache, 1, 3, QPoint(1, 1), QPointF(10, 10), c.degrees, true);
        painter.end();
        EXPECT_EQ(image.pixel(c.green), kGreen) << c.degrees;
        EXPECT_EQ(image.pixel(c.sameAsCentre), kRed) << c.degrees;
        int green = 0, drawn = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                green += image.pixel(x, y) == kGreen;
                drawn += image.pixel(x, y) != kWhite;
            }
        EXPECT_EQ(green, 1) << c.degrees;
        EXPECT_EQ(drawn, 12) << "a quarter turn moves every pixel exactly, " << c.degrees;
    }

    QImage image = canvas();
    QPainter painter(&image);
    // A pivot of (4, 1) lies past the last column of the 4-wide icon, so one report is made and a
    // placeholder is drawn around the screen centre instead.
    paintRotatedIcon(painter, cache, 1, 3, QPoint(4, 1), QPointF(10, 10), 0, true);
    painter.end();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("rotation centre (4,1) lies outside"))
        << reports[0].toStdString();
    EXPECT_EQ(image.pixel(2, 2), qRgb(220, 0, 0)) << "placeholder around the screen centre";
}

} // namespace
