/*
 * Checks Picture, which rotates images clockwise by 90, 180 and 270 degrees, saves BMP and JPEG
 * files and loads them back, and rotatePictureForScreen, which rotates a stored picture file in
 * place. A red marker in one corner shows where pixels land after each turn and after a save and
 * reload. Failures come back as false, or as an empty result with an error text.
 */
#include "resources/imagecodec.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace tavo;

TEST(ImageCodec, RotatesSavesAndReloads) {
    Picture picture = Picture::filled(4, 2, 0xFF000000);
    picture.image().setPixel(0, 0, qRgb(255, 0, 0)); // top-left marker
    const Picture turned = picture.rotated(90);
    // A 4 x 2 picture turned by 90 degrees becomes 2 x 4; the red corner moves to (1, 0) at 90,
    // (3, 1) at 180 and (0, 3) at 270.
    EXPECT_EQ(turned.size(), QSize(2, 4));
    EXPECT_EQ(turned.pixel(1, 0), makeColorRef(255, 0, 0)) << "clockwise: top-left goes top-right";
    EXPECT_EQ(picture.rotated(180).pixel(3, 1), makeColorRef(255, 0, 0));
    EXPECT_EQ(picture.rotated(270).pixel(0, 3), makeColorRef(255, 0, 0));

    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("a.bmp"));
    ASSERT_TRUE(picture.saveBmp(bmp));
    const auto back = Picture::load(bmp);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixel(0, 0), makeColorRef(255, 0, 0));
    EXPECT_EQ(back->pixel(3, 1), makeColorRef(0, 0, 0));

    const QString jpg = dir.filePath(QStringLiteral("b.jpg"));
    ASSERT_TRUE(Picture::filled(16, 16, 0xFF00FF00).saveJpeg(jpg));
    const ColorRef green = Picture::load(jpg)->pixel(8, 8); // JPEG is lossy: nearly green
    EXPECT_GT(greenOf(green), 250u);
    EXPECT_LT(redOf(green) + blueOf(green), 6u);

    ASSERT_TRUE(rotatePictureForScreen(bmp, 1, true)); // R4 = 1 turns by 270 degrees
    EXPECT_EQ(Picture::load(bmp)->pixel(0, 3), makeColorRef(255, 0, 0));

    QString error;
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM not really");
    junk.close();
    EXPECT_FALSE(Picture::load(junk.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(picture.saveBmp(dir.filePath(QStringLiteral("no/such/dir/x.bmp"))));
    EXPECT_TRUE(Picture::fileDialogFilter().contains(QStringLiteral("*.bmp")));
    EXPECT_TRUE(Picture::fileDialogFilter().contains(QStringLiteral("*.jpg")));
}
