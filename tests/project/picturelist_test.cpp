/*
 * Tests the list of page pictures. addPictures takes page numbers from the leading digits of file
 * names and copies each picture into IMAGE. It also makes the module file in NX_SET, adds a turned
 * copy in TEMP for a turned screen, and reports an outcome for each file. Questions about
 * replacing a file or going on after a wrong size go to the fake UI or to preset answers.
 * deletePage, replacePicture and movePage change pages while keeping control links and numbers
 * consistent, and a failed write takes back what the addition had made.
 */
#include "model/diagramentity.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "project/picturelist.h"
#include "resources/imagecodec.h"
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

struct Project {
    QTemporaryDir dir;
    QTemporaryDir sources;
    CDemoDoc doc;
    test::FakeUi ui;

    // The screen is 64 x 32 turned by rotation, so rotation 1 gives 32 x 64.
    explicit Project(int rotation = 0) {
        QString error;
        const NewProjectParams params{dir.path(), QStringLiteral("P"),
                                      rotatedScreen(QSize(64, 32), rotation), rotation};
        EXPECT_TRUE(createProject(doc, params, nullptr, &error)) << error.toStdString();
    }
    QString picture(const QString& name, QSize size = {64, 32}) {
        const QString path = sources.filePath(name);
        Picture picture = Picture::filled(size.width(), size.height(), 0xFF808080);
        // Written as BMP or JPEG by the name's extension, in flat gray.
        EXPECT_TRUE(isBmpName(name) ? picture.saveBmp(path) : picture.saveJpeg(path));
        return path;
    }
    QStringList pageFiles() const {
        QStringList files;
        for (const auto& page : doc.pages)
            files << QStringLiteral("%1:%2").arg(page->pictureNumber).arg(page->pictureFile);
        return files;
    }
    bool inOutput(const QString& name) const { return QDir(doc.folderPath("NX_SET")).exists(name); }
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PictureList, NumberingPageZeroAndModuleFiles) {
    Project p;
    PictureList list(p.doc, p.ui);
    // A picture numbered 0 replaces the painted first page.
    EXPECT_EQ(list.addPictures({p.picture("0_home.bmp")}).changed(), 1);
    EXPECT_EQ(p.pageFiles(), QStringList{"0:0_home.bmp"});
    EXPECT_TRUE(p.inOutput("0.IMG"));

    EXPECT_EQ(list.addPictures({p.picture("7_a.bmp")}).changed(), 1);
    EXPECT_EQ(list.addPictures({p.picture("7.bmp"), p.picture("3.jpg")}).changed(), 2);
    // 7 is taken, so 7.bmp becomes page 8 and is stored as 8_7.bmp; the two new pages are appended
    // in number order, 3 before 8.
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0_home.bmp", "7:7_a.bmp", "3:3.jpg", "8:8_7.bmp"}))
        << "a taken number gets the next free one; new pages are sorted by number";
    // The BMP goes into NX_SET as .IMG with its bytes unchanged.
    EXPECT_EQ(readFile(p.doc.folderPath("NX_SET/8.IMG")), readFile(p.sources.filePath("7.bmp")));
    EXPECT_TRUE(p.ui.messages.isEmpty());

    p.ui.answers = {Answer::No};
    // Adding 3.jpg again clashes with the stored name; the No answer leaves the page as it was.
    EXPECT_EQ(list.addPictures({p.sources.filePath("3.jpg")}).changed(), 0)
        << "same name: asked, declined";
    EXPECT_EQ(p.ui.texts(), QStringList{"File3.jpg already exists, Do you want to replace?"});
    EXPECT_EQ(list.addPictures({p.picture("logo.jpg")}).changed(), 1);
    // With no leading number, logo takes the next free number, 9, as a prefix; JPEG module files
    // end in .JPG.
    EXPECT_EQ(p.doc.pages.back()->pictureFile, QStringLiteral("9_logo.jpg"));
    EXPECT_TRUE(p.inOutput("9.JPG"));
}

TEST(PictureList, WrongSizeAsksAndDeleteResetsPageReferences) {
    Project p;
    PictureList list(p.doc, p.ui);
    p.ui.answers = {Answer::Yes};
    // Yes after 1.bmp's wrong size skips that file and goes on to 2.jpg.
    EXPECT_EQ(list.addPictures({p.picture("1.bmp", {10, 10}), p.picture("2.jpg")}).changed(), 1);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0.jpg", "2:2.jpg"}));
    p.ui.answers = {Answer::No};
    // No after the wrong size stops, so 5.jpg is not added either.
    EXPECT_EQ(list.addPictures({p.picture("4.bmp", {10, 10}), p.picture("5.jpg")}).changed(), 0)
        << "no stops";

    auto button = std::make_unique<CDiagramEntity>();
    button->switchPage = 2;
    button->effectPage = 2;
    p.doc.pages[0]->container->Add(std::move(button));
    // Index 1 is page 2; controls linking to it get -1, and its files in IMAGE and NX_SET are
    // deleted.
    list.deletePage(1);
    EXPECT_EQ(p.pageFiles(), QStringList{"0:0.jpg"});
    EXPECT_EQ(p.doc.pages[0]->container->GetAt(0)->switchPage, -1);
    EXPECT_EQ(p.doc.pages[0]->container->GetAt(0)->effectPage, -1);
    EXPECT_FALSE(p.inOutput("2.JPG"));
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/2.jpg")));
}

// Files that are no picture are reported for what they are and do not stop the others;
// preset answers replace the questions.
TEST(PictureList, UnusableFilesAreNamedAndPresetAnswers) {
    Project p;
    QDir(p.sources.path()).mkdir(QStringLiteral("folder.bmp"));
    QFile text(p.sources.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    QByteArray damaged = readFile(p.picture("damaged.jpg"));
    QFile cut(p.sources.filePath("damaged.jpg"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(damaged.left(20)); // header only
    cut.close();
    QFile shortBmp(p.picture("short.bmp"));
    // 200 bytes keep the header but cut the rows.
    ASSERT_TRUE(shortBmp.resize(200)); // readers fill the missing rows silently

    PictureList list(p.doc, p.ui);
    const PictureAddition addition =
        list.addPictures({p.sources.filePath("none.bmp"), p.sources.filePath("folder.bmp"),
                          p.sources.filePath("notes.txt"), p.sources.filePath("damaged.jpg"),
                          shortBmp.fileName(), p.picture("5.bmp")});
    using Kind = PictureOutcome::Kind;
    ASSERT_EQ(addition.files.size(), 6);
    // The truncated BMP is named by its length, never by a picture size.
    const char* reasons[] = {"does not exist", "is a folder", "is not a picture",
                             "is not a picture", "ends after 200 of the"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(addition.files[i].kind, Kind::Refused) << i;
        EXPECT_TRUE(addition.files[i].reason.contains(QLatin1String(reasons[i])))
            << addition.files[i].reason.toStdString();
        EXPECT_FALSE(addition.files[i].reason.contains(QLatin1String("size"))) << i;
    }
    EXPECT_EQ(addition.files[5].kind, Kind::Added);
    EXPECT_EQ(addition.changed(), 1);
    EXPECT_EQ(p.ui.messages.size(), 5) << "each unusable file is reported once, nothing asked";

    // Preset answers: the clash replaces without a question, the wrong size stops the rest.
    p.ui.messages.clear();
    list.presetAnswer(PictureQuestion::ReplaceExisting, Answer::Yes);
    list.presetAnswer(PictureQuestion::ContinueAfterSize, Answer::No);
    const PictureAddition second = list.addPictures(
        {p.sources.filePath("5.bmp"), p.picture("6.bmp", {10, 10}), p.picture("7.bmp")});
    EXPECT_EQ(second.files[0].kind, Kind::Replaced);
    EXPECT_EQ(second.files[1].kind, Kind::Refused);
    EXPECT_EQ(second.files[1].reason,
              QStringLiteral("its size 10 x 10 is not the screen size 64 x 32"));
    EXPECT_EQ(second.files[2].kind, Kind::NotReached);
    EXPECT_TRUE(p.ui.messages.isEmpty());
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0.jpg", "5:5.bmp"}));
}

TEST(PictureList, ReplaceKeepsControlsAndMovesKeepNumbers) {
    Project p(1);
    PictureList list(p.doc, p.ui);
    ASSERT_EQ(list.addPictures({p.picture("1.bmp", {32, 64})}).changed(), 1);
    EXPECT_TRUE(QFile::exists(p.doc.folderPath("TEMP/1.bmp")));
    // The module file is turned back to 64 x 32 from the 32 x 64 picture.
    EXPECT_EQ(Picture::load(p.doc.folderPath("NX_SET/1.IMG"))->size(), QSize(64, 32))
        << "rotated for the screen";
    p.doc.pages[1]->container->Add(std::make_unique<CDiagramEntity>());

    EXPECT_FALSE(list.replacePicture(1, p.picture("wrong.bmp", {5, 5})));
    EXPECT_EQ(p.ui.messages.size(), 1);
    // The replacement keeps the page's file name and its control.
    EXPECT_TRUE(list.replacePicture(1, p.picture("other.bmp", {32, 64})));
    EXPECT_EQ(p.doc.pages[1]->pictureFile, QStringLiteral("1.bmp"));
    EXPECT_EQ(p.doc.pages[1]->container->GetSize(), 1);

    // Moves the page at index 1 up by one; the first page cannot move up.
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
        EXPECT_EQ(list.addPictures({p.picture("5_a.bmp", {32, 64})}).changed(), 0);
    }
    EXPECT_EQ(p.pageFiles(), before);
    // The message ends with the module path and the system's text for ENOSPC.
    EXPECT_TRUE(p.ui.texts().value(0).endsWith("NX_SET/5.IMG: No space left on device"))
        << p.ui.texts().value(0).toStdString();
    for (const char* folder : {"IMAGE", "TEMP", "NX_SET"})
        for (const QString& name :
             QDir(p.doc.folderPath(folder)).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name == "0.jpg" || name == "0.JPG") << folder << "/" << name.toStdString();

    // A picture numbered 0 keeps the first page's old picture when the new one fails.
    {
        test::ScopedFaultHook hook(test::failOn(FileOp::Write, "NX_SET/0.IMG", ENOSPC));
        EXPECT_EQ(list.addPictures({p.picture("0_b.bmp", {32, 64})}).changed(), 0);
    }
    EXPECT_EQ(p.pageFiles(), before);
    EXPECT_TRUE(QFile::exists(p.doc.folderPath("IMAGE/0.jpg")));
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/0_b.bmp")));
    // No 0.IMG is left by the failed write; the page keeps its JPEG.
    EXPECT_FALSE(p.inOutput("0.IMG"));
}

TEST(PictureList, PageNumbersBeyondSixteenBitsAreRefused) {
    Project p;
    PictureList list(p.doc, p.ui);
    // 99999 is above 65535 and refused with a message, while 65535 still fits.
    EXPECT_EQ(list.addPictures({p.picture("99999_x.jpg"), p.picture("65535_y.jpg")}).changed(), 1);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0.jpg", "65535:65535_y.jpg"}));
    EXPECT_EQ(p.ui.texts(),
              QStringList{"The picture 99999_x.jpg would become page 99999, but the module's files "
                          "number pages from 0 to 65535 only; rename it with a smaller leading "
                          "number."});
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/99999_x.jpg")));
    // The next free number after 65535 is 65536, which is refused as well.
    EXPECT_EQ(list.addPictures({p.picture("logo.jpg")}).changed(), 0)
        << "the next free number is 65536";
}

TEST(PictureList, ColorData) {
    // A 16-bit color as four hex digits, with five bits red, six green and five blue: 255, 0, 0
    // gives F800 and 0, 0, 255 gives 001F.
    EXPECT_EQ(colorDataText(255, 255, 255), QStringLiteral("FFFF"));
    EXPECT_EQ(colorDataText(255, 0, 0), QStringLiteral("F800"));
    EXPECT_EQ(colorDataText(0, 0, 255), QStringLiteral("001F"));
}
