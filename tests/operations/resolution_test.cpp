/*
 * Tests changing a project's screen resolution. changeResolution scales control rectangles and
 * stretches page pictures to the new size, removes some module files from NX_SET while leaving
 * others, and writes progress lines to the output. It also clears each page's undo and redo
 * history. Invalid sizes and unreadable pictures are refused before any file or control changes.
 * The command-line tests run the resize, rotate and build commands on a saved project and check
 * exit codes, messages and the saved document.
 */
#include "model/diagramentity.h"
#include "model/uiservices.h"
#include "operations/resolution.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "support/printers.h"
#include "support/runcli.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace tavo;
using test::readFile;
using test::writeFile;

namespace {

// An 800 x 480 project with a BMP page 1 holding a button at (100, 100, 200, 150).
struct Project {
    QTemporaryDir dir;
    CDemoDoc doc;
    TextOutput output;
    // Owned by page 1's container after the constructor; this pointer only reads it back.
    CDiagramEntity* button = nullptr;

    Project() {
        QString error;
        EXPECT_TRUE(createProject(doc, {dir.path(), "P", QSize(800, 480), 0}, nullptr, &error));
        // Page 1's picture, a solid BMP of the screen size.
        Picture::filled(800, 480, 0xFF336699).saveBmp(doc.folderPath("IMAGE/1.bmp"));
        doc.addPage("1.bmp", 1);
        auto entity = std::make_unique<CDiagramEntity>();
        entity->SetBounds(100, 100, 200, 150);
        button = entity.get();
        doc.pages[1]->container->Add(std::move(entity));
        // Placeholder module files, to see which of them the change removes.
        for (const char* name : {"0.JPG", "1.IMG", "TAVOII.bin", "keep.jpg"})
            writeFile(doc.folderPath(QStringLiteral("NX_SET/") + name), "x");
    }
    // The button's rectangle from its four edges, so a scale shows in all four values.
    QRectF bounds() const {
        return QRectF(QPointF(button->left(), button->top()),
                      QPointF(button->right(), button->bottom()));
    }
};

} // namespace

TEST(Resolution, ScalesControlsAndPicturesAndEndsTheUndoHistory) {
    Project p;
    // Puts an entry in the undo history, which the change must clear.
    p.doc.pages[1]->container->Snapshot(); // an edit made before the change
    QString error;
    ASSERT_TRUE(changeResolution(p.doc, QSize(1024, 600), p.output, &error)) << error.toStdString();
    // x scales by 1024 / 800 = 1.28 and y by 600 / 480 = 1.25: 100 becomes 128 and 125, 200
    // becomes 256, and 150 becomes 187.5, which ends as 187.
    EXPECT_EQ(p.bounds(), QRectF(QPointF(128, 125), QPointF(256, 187)));
    EXPECT_EQ(QSize(p.doc.screenWidth, p.doc.screenHeight), QSize(1024, 600));
    EXPECT_EQ(p.doc.pages[1]->container->GetPaperLine(), "paper:1024,600;");
    for (const char* picture : {"IMAGE/0.jpg", "IMAGE/1.bmp"})
        EXPECT_EQ(Picture::load(p.doc.folderPath(picture))->size(), QSize(1024, 600)) << picture;
    EXPECT_TRUE(readFile(p.doc.folderPath("IMAGE/1.bmp")).startsWith("BM"));
    QStringList kept = QDir(p.doc.folderPath("NX_SET")).entryList(QDir::Files);
    kept.sort();
    // Of the four files, 0.JPG and 1.IMG are removed while TAVOII.bin and keep.jpg stay.
    EXPECT_EQ(kept, QStringList({"TAVOII.bin", "keep.jpg"}));
    EXPECT_EQ(p.output.text(), "Resolution adjustment begins...\n"
                               "Transform0.jpg-successful \n"
                               "Transform1.bmp-successful \n"
                               "Resolution adjustment completed.\n");

    // No earlier snapshot survives: undoing one would bring back the old screen's rectangles
    // and paper on the stretched pictures.
    for (const auto& page : p.doc.pages)
        EXPECT_FALSE(page->container->CanUndo() || page->container->CanRedo());

    // The same size again moves nothing.
    ASSERT_TRUE(changeResolution(p.doc, QSize(1024, 600), p.output, &error));
    // Scaling by 1 leaves the bottom at 187 instead of drifting.
    EXPECT_EQ(p.doc.pages[1]->container->GetAt(0)->bottom(), 187);
}

TEST(Resolution, RefusedSizesAndUnreadablePictures) {
    Project p;
    const QByteArray picture = readFile(p.doc.folderPath("IMAGE/1.bmp"));
    // A zero, negative or over-4096 width or height each gives the same message start.
    for (QSize size : {QSize(0, 600), QSize(1024, -1), QSize(4097, 600), QSize(70000, 600)}) {
        QString error;
        EXPECT_FALSE(changeResolution(p.doc, size, p.output, &error));
        EXPECT_TRUE(error.startsWith("The screen size ")) << error.toStdString();
    }
    EXPECT_EQ(p.doc.screenWidth, 800);
    EXPECT_EQ(p.bounds().right(), 200);
    EXPECT_EQ(readFile(p.doc.folderPath("IMAGE/1.bmp")), picture);

    // A picture that cannot be read stops the change before anything of it is made: every
    // picture, the controls and the module's pictures stay as they were.
    writeFile(p.doc.folderPath("IMAGE/0.jpg"), "not a picture");
    // Compared afterwards to show that no control or setting moved.
    const QByteArray document = p.doc.Serialize();
    QString error;
    EXPECT_FALSE(changeResolution(p.doc, QSize(400, 240), p.output, &error));
    EXPECT_TRUE(error.contains(p.doc.folderPath("IMAGE/0.jpg"))) << error.toStdString();
    EXPECT_EQ(readFile(p.doc.folderPath("IMAGE/0.jpg")), "not a picture");
    EXPECT_TRUE(p.output.text().endsWith("Transform0.jpg-failure\n"));
    EXPECT_EQ(readFile(p.doc.folderPath("IMAGE/1.bmp")), picture);
    EXPECT_EQ(p.doc.Serialize(), document);
    // The module files are not removed either.
    EXPECT_TRUE(QFileInfo::exists(p.doc.folderPath("NX_SET/1.IMG")));
}

// A turned project takes its module pictures from TEMP: the change makes TEMP anew from the
// stretched pictures, and generation refuses a picture that is not of the screen's size.
TEST(Resolution, ATurnedProjectGetsItsTurnedPicturesAnew) {
    Project p;
    QByteArray config = readFile(p.doc.folderPath("CONFIG.txt"));
    // R4 set to 03 makes the rotate command treat the project as turned.
    writeFile(p.doc.folderPath("CONFIG.txt"), config.replace("R4=00;", "R4=03;"));
    ASSERT_TRUE(p.doc.OnSaveDocument().ok);
    const QString nx = p.doc.projectFilePath();
    ASSERT_EQ(test::runTavo({"rotate", nx}).code, 0);
    test::CliRun run = test::runTavo({"resize", nx, "--screen", "480x272"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The turned project's TEMP holds the picture turned to 272 x 480.
    EXPECT_EQ(Picture::load(p.doc.folderPath("TEMP/1.bmp"))->size(), QSize(272, 480));
    run = test::runTavo({"build", nx});
    ASSERT_EQ(run.code, 0) << run.err.toStdString() << run.out.toStdString();
    // 480 x 272 pixels at two bytes each, plus two bytes.
    EXPECT_EQ(QFileInfo(p.doc.folderPath("NX_SET/1.IMG")).size(), 480 * 272 * 2 + 2);

    // An unturned screen-size picture in TEMP; removing 1.IMG makes build produce it again from
    // TEMP.
    Picture::filled(800, 480, 0xFF000000).saveBmp(p.doc.folderPath("TEMP/1.bmp"));
    QFile::remove(p.doc.folderPath("NX_SET/1.IMG"));
    run = test::runTavo({"build", nx});
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE((run.out + run.err)
                    .contains(p.doc.folderPath("TEMP/1.bmp") +
                              ": the picture is 800 x 480 pixels, the module needs 272 x 480"))
        << run.out.toStdString() << run.err.toStdString();
}

TEST(Resolution, CommandLineSavesTheProject) {
    Project p;
    ASSERT_TRUE(p.doc.OnSaveDocument().ok);
    const QString nx = p.doc.projectFilePath();
    test::CliRun run = test::runTavo({"resize", nx, "--preset", "5"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Preset 5 gives 1024 x 600, and the last line names the saved file.
    EXPECT_EQ(run.lines().last(), QStringLiteral("Saved %1 for 1024 x 600.").arg(nx));
    CDemoDoc back;
    ASSERT_TRUE(back.OnOpenDocument(nx).ok);
    EXPECT_EQ(back.screenWidth, 1024);
    // The button's left of 100 scaled by 1.28.
    EXPECT_EQ(back.pages[1]->container->GetAt(0)->left(), 128);

    // Sizes a project cannot have are usage errors, as for a new project; nothing changes.
    for (const char* screen : {"0x600", "4097x600", "-1x600", "800x", "99999x1"}) {
        run = test::runTavo({"resize", nx, "--screen", screen});
        EXPECT_EQ(run.code, 2) << screen;
        EXPECT_TRUE(run.err.contains("each side 1 to 4096 pixels")) << screen;
    }
    // Giving no size at all, or a preset number without a size, is also a usage error.
    EXPECT_EQ(test::runTavo({"resize", nx}).code, 2);
    EXPECT_EQ(test::runTavo({"resize", nx, "--preset", "7"}).code, 2);
    ASSERT_TRUE(back.OnOpenDocument(nx).ok);
    EXPECT_EQ(back.screenWidth, 1024);
}
