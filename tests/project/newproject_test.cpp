/*
 * Tests making a new project: createProject makes the project folder and its subfolders, a
 * CONFIG.txt with the R4 rotation line and a painted first-page picture in IMAGE, plus a turned
 * copy in TEMP for a turned screen. rotatedScreen swaps width and height for rotations 1 and 3 and
 * keeps them for 2, while screenPreset gives an empty size for an unknown number.
 */
#include "common/strings.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavo;

TEST(NewProject, RotatedPresetCreatesFoldersConfigAndPictures) {
    QTemporaryDir dir;
    CDemoDoc doc;
    TextOutput output;
    QString error;
    const NewProjectParams params{dir.path(), QStringLiteral("Demo"),
                                  rotatedScreen(screenPreset(3), 1), 1};
    ASSERT_TRUE(createProject(doc, params, &output, &error)) << error.toStdString();
    EXPECT_EQ(doc.screenWidth, 480);
    EXPECT_EQ(doc.screenHeight, 800);
    EXPECT_TRUE(output.text().isEmpty());
    EXPECT_EQ(doc.registers[3], 1);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0]->pictureFile, QStringLiteral("0.jpg"));
    EXPECT_EQ(doc.pages[0]->pictureNumber, 0);
    EXPECT_TRUE(doc.projectOpen);

    QDir project(dir.filePath(QStringLiteral("Demo")));
    for (const char* folder : {"NX_SET", "ICON", "AUDIO", "IMAGE", "FONT", "TEMP"})
        EXPECT_TRUE(project.exists(QLatin1String(folder))) << folder;
    QFile config(project.filePath(QStringLiteral("CONFIG.txt")));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains("R4=01;\r\n"));

    const auto picture = Picture::load(project.filePath(QStringLiteral("IMAGE/0.jpg")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(480, 800));
    // Near the bottom right the painted page is mostly blue.
    EXPECT_GT(blueOf(picture->pixel(400, 700)), 200u);
    EXPECT_LT(redOf(picture->pixel(400, 700)), 40u);
    const auto rotated = Picture::load(project.filePath(QStringLiteral("TEMP/0.jpg")));
    ASSERT_TRUE(rotated);
    // The TEMP copy is turned back to 800 x 480.
    EXPECT_EQ(rotated->size(), QSize(800, 480));

    // The project file was stored before the first page existed.
    CDemoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(project.filePath(QStringLiteral("Demo.nx"))));
    EXPECT_TRUE(reopened.pages.empty());
    EXPECT_EQ(reopened.screenHeight, 800);

    CDemoDoc again;
    // A second project with the same name in the same folder is refused.
    EXPECT_FALSE(createProject(again, params, &output, &error));
    EXPECT_EQ(error, strings::text(strings::ProjectNameExists));
}

TEST(NewProject, ScreenSizes) {
    EXPECT_EQ(rotatedScreen(QSize(1280, 400), 3), QSize(400, 1280));
    EXPECT_EQ(rotatedScreen(screenPreset(1), 2), QSize(480, 272));
    EXPECT_TRUE(screenPreset(7).isEmpty());
}
