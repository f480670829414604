/*
 * Tests PictureList, which adds, replaces, deletes and reorders the picture pages of a project
 * built in a temporary folder. The Project fixture creates the project, writes plain grey source
 * pictures into a second temporary folder, and reports the pages as "number:file" in page order.
 * Tests look at the copies in IMAGE, TEMP and NX_SET, at the FakeUi messages, and at the page
 * references held by controls. Before some calls they queue answers for the questions PictureList
 * asks. Fault hooks from the test support make one write fail, to check that a failed addition
 * takes back everything it copied.
 */
#include "model/diagramentity.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "resources/picturelist.h"
#include "support/fakeui.h"
#include "support/faults.h"

#include "support/printers.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace tavo;

namespace {

// The project lives in dir, and the pictures to add live in sources, so the two never mix.
struct Project {
    QTemporaryDir dir;
    QTemporaryDir sources;
    CDemoDoc doc;
    test::FakeUi ui;

    // The rotation is given both to rotatedScreen and to the parameters. With rotation 1, the
    // tests below use 32×64 pictures and expect 64×32 module files.
    explicit Project(int rotation = 0) {
        QString error;
        const NewProjectParams params{dir.path(), QStringLiteral("P"),
                                      rotatedScreen(QSize(64, 32), rotation), rotation};
        EXPECT_TRUE(createProject(doc, params, nullptr, &error)) << error.toStdString();
    }
    // The file format follows the name: a BMP name gives a BMP, any other name gives a JPEG. The
    // colour is opaque mid grey.
    QString picture(const QString& name, QSize size = {64, 32}) {
        const QString path = sources.filePath(name);
        Picture picture = Picture::filled(size.width(), size.height(), 0xFF808080);
        EXPECT_TRUE(isBmpName(name) ? picture.saveBmp(path) : picture.saveJpeg(path));
        return path;
    }
    // Yields entries such as "0:0_home.bmp", so one comparison checks the page order, the numbers
    // and the file names together.
    QStringList pageFiles() const {
        QStringList files;
        for (const auto& page : doc.pages)
            files << QStringLiteral("%1:%2").arg(page->pictureNumber).arg(page->pictureFile);
        return files;
    }
    // The module files in NX_SET are named by page number, such as "0.IMG" for a BMP or "9.JPG"
    // for a JPEG.
    bool inOutput(const QString& name) const { return QDir(doc.folderPath("NX_SET")).exists(name); }
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PictureList, NumberingPageZeroAndModuleFiles) {
    Project p;
    PictureList list(p.doc, p.ui);
    // A picture numbered 0 replaces the painted first page.
    EXPECT_EQ(list.addPictures({p.picture("0_home.bmp")}), 1);
    // The new project starts with one page. A picture numbered 0 takes the place of that page's
    // picture instead of adding a page.
    EXPECT_EQ(p.pageFiles(), QStringList{"0:0_home.bmp"});
    EXPECT_TRUE(p.inOutput("0.IMG"));

    // The second call shows the numbering rules. The 3 is free and is kept. The 7 is taken by
    // "7_a.bmp", so "7.bmp" gets 8, one above the highest number. The new pages are sorted by
    // number and then appended.
    EXPECT_EQ(list.addPictures({p.picture("7_a.bmp")}), 1);
    EXPECT_EQ(list.addPictures({p.picture("7.bmp"), p.picture("3.jpg")}), 2);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0_home.bmp", "7:7_a.bmp", "3:3.jpg", "8:8_7.bmp"}))
        << "a taken number gets the next free one; new pages are sorted by number";
    // 8.IMG must match the source BMP byte for byte, so an unrotated BMP is copied as it is.
    EXPECT_EQ(readFile(p.doc.folderPath("NX_SET/8.IMG")), readFile(p.sources.filePath("7.bmp")));
    EXPECT_TRUE(p.ui.messages.isEmpty());

    // 3.jpg already exists in the project. The queued No declines the replacement, so nothing is
    // added, and the question's wording is checked exactly.
    p.ui.answers = {Answer::No};
    EXPECT_EQ(list.addPictures({p.sources.filePath("3.jpg")}), 0) << "same name: asked, declined";
    EXPECT_EQ(p.ui.texts(), QStringList{"File3.jpg already exists, Do you want to replace?"});
    // The highest number is now 8, so "logo.jpg" becomes page 9, and its module file is "9.JPG".
    EXPECT_EQ(list.addPictures({p.picture("logo.jpg")}), 1);
    EXPECT_EQ(p.doc.pages.back()->pictureFile, QStringLiteral("9_logo.jpg"));
    EXPECT_TRUE(p.inOutput("9.JPG"));
}

TEST(PictureList, WrongSizeAsksAndDeleteResetsPageReferences) {
    Project p;
    PictureList list(p.doc, p.ui);
    // The 10×10 picture does not match the 64×32 screen. With Yes queued, that picture is skipped
    // and 2.jpg is still added. With No queued, the whole addition stops, so 5.jpg is not added
    // either.
    p.ui.answers = {Answer::Yes};
    EXPECT_EQ(list.addPictures({p.picture("1.bmp", {10, 10}), p.picture("2.jpg")}), 1);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0.jpg", "2:2.jpg"}));
    p.ui.answers = {Answer::No};
    EXPECT_EQ(list.addPictures({p.picture("4.bmp", {10, 10}), p.picture("5.jpg")}), 0)
        << "no stops";

    // This button on page 0 points at page 2 for both its switch and its effect. Deleting list row
    // 1, which is page 2, must reset both references to -1.
    auto button = std::make_unique<CDiagramEntity>();
    button->switchPage = 2;
    button->effectPage = 2;
    p.doc.pages[0]->container->Add(std::move(button));
    list.deletePage(1);
    EXPECT_EQ(p.pageFiles(), QStringList{"0:0.jpg"});
    EXPECT_EQ(p.doc.pages[0]->container->GetAt(0)->switchPage, -1);
    EXPECT_EQ(p.doc.pages[0]->container->GetAt(0)->effectPage, -1);
    // Deleting a page removes both its module file and its copy in IMAGE.
    EXPECT_FALSE(p.inOutput("2.JPG"));
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/2.jpg")));
}

TEST(PictureList, ReplaceKeepsControlsAndMovesKeepNumbers) {
    Project p(1);
    PictureList list(p.doc, p.ui);
    // With rotation 1, the screen is 32×64. The original picture is kept in TEMP, and the module
    // file is turned to 64×32.
    ASSERT_EQ(list.addPictures({p.picture("1.bmp", {32, 64})}), 1);
    EXPECT_TRUE(QFile::exists(p.doc.folderPath("TEMP/1.bmp")));
    EXPECT_EQ(Picture::load(p.doc.folderPath("NX_SET/1.IMG"))->size(), QSize(64, 32))
        << "rotated for the screen";
    p.doc.pages[1]->container->Add(std::make_unique<CDiagramEntity>());

    // A picture of the wrong size is refused with one message. A matching one replaces the picture
    // but keeps the page's file name "1.bmp" and its one control.
    EXPECT_FALSE(list.replacePicture(1, p.picture("wrong.bmp", {5, 5})));
    EXPECT_EQ(p.ui.messages.size(), 1);
    EXPECT_TRUE(list.replacePicture(1, p.picture("other.bmp", {32, 64})));
    EXPECT_EQ(p.doc.pages[1]->pictureFile, QStringLiteral("1.bmp"));
    EXPECT_EQ(p.doc.pages[1]->container->GetSize(), 1);

    // The move offset is -1, meaning up one row. Row 0 cannot go higher. The pages keep their
    // numbers when they move, and the shown page index becomes 0.
    EXPECT_TRUE(list.movePage(1, -1));
    EXPECT_FALSE(list.movePage(0, -1));
    EXPECT_EQ(p.pageFiles(), QStringList({"1:1.bmp", "0:0.jpg"}));
    EXPECT_EQ(p.doc.shownPage, 0);
}

TEST(PictureList, AFailedAdditionLeavesNoFileBehind) {
    Project p(1);
    PictureList list(p.doc, p.ui);
    const QStringList before = p.pageFiles();
    {
        // The module file is written last; its failure takes back the copies in IMAGE and TEMP.
        test::ScopedFaultHook hook(test::failOn(FileOp::Write, "NX_SET/5.IMG", ENOSPC));
        // The message must end with the failing path and the system text for ENOSPC. Afterwards
        // each folder must hold only the first page's own picture, whose name is written either
        // 0.jpg or 0.JPG.
        EXPECT_EQ(list.addPictures({p.picture("5_a.bmp", {32, 64})}), 0);
    }
    EXPECT_EQ(p.pageFiles(), before);
    EXPECT_TRUE(p.ui.texts().value(0).endsWith("NX_SET/5.IMG: No space left on device"))
        << p.ui.texts().value(0).toStdString();
    for (const char* folder : {"IMAGE", "TEMP", "NX_SET"})
        for (const QString& name :
             QDir(p.doc.folderPath(folder)).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name == "0.jpg" || name == "0.JPG") << folder << "/" << name.toStdString();

    // A picture numbered 0 keeps the first page's old picture when the new one fails.
    {
        // Number 0 would replace the first page. Because the write fails, the old 0.jpg stays, no
        // 0_b.bmp is left behind, and no 0.IMG is written.
        test::ScopedFaultHook hook(test::failOn(FileOp::Write, "NX_SET/0.IMG", ENOSPC));
        EXPECT_EQ(list.addPictures({p.picture("0_b.bmp", {32, 64})}), 0);
    }
    EXPECT_EQ(p.pageFiles(), before);
    EXPECT_TRUE(QFile::exists(p.doc.folderPath("IMAGE/0.jpg")));
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/0_b.bmp")));
    EXPECT_FALSE(p.inOutput("0.IMG"));
}

TEST(PictureList, PageNumbersBeyondSixteenBitsAreRefused) {
    Project p;
    PictureList list(p.doc, p.ui);
    // 99999 does not fit in 16 bits and is refused with the message checked below. 65535 is the
    // largest number that fits and is accepted. The rest of the call goes on after the refusal.
    EXPECT_EQ(list.addPictures({p.picture("99999_x.jpg"), p.picture("65535_y.jpg")}), 1);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0.jpg", "65535:65535_y.jpg"}));
    EXPECT_EQ(p.ui.texts(),
              QStringList{"The picture 99999_x.jpg would become page 99999, but the module's files "
                          "number pages from 0 to 65535 only; rename it with a smaller leading "
                          "number."});
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/99999_x.jpg")));
    // The highest number is now 65535, so a name without a number would get 65536 and is refused.
    EXPECT_EQ(list.addPictures({p.picture("logo.jpg")}), 0) << "the next free number is 65536";
}

TEST(PictureList, ColorData) {
    // colorDataText packs 8-bit red, green and blue into RGB565 and writes it as four hex digits.
    // Red takes the top five bits (F800), blue the low five (001F), and white sets all of them
    // (FFFF).
    EXPECT_EQ(colorDataText(255, 255, 255), QStringLiteral("FFFF"));
    EXPECT_EQ(colorDataText(255, 0, 0), QStringLiteral("F800"));
    EXPECT_EQ(colorDataText(0, 0, 255), QStringLiteral("001F"));
}
