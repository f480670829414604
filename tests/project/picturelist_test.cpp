#include "model/diagramentity.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "project/picturelist.h"
#include "resources/imagecodec.h"
#include "support/fakeui.h"

#include "support/printers.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavo;

namespace {

struct Project {
    QTemporaryDir dir;
    QTemporaryDir sources;
    CDemoDoc doc;
    test::FakeUi ui;

    explicit Project(int rotation = 0) {
        QString error;
        const NewProjectParams params{dir.path(), QStringLiteral("P"),
                                      rotatedScreen(QSize(64, 32), rotation), rotation};
        EXPECT_TRUE(createProject(doc, params, nullptr, &error)) << error.toStdString();
    }
    QString picture(const QString& name, QSize size = {64, 32}) {
        const QString path = sources.filePath(name);
        Picture picture = Picture::filled(size.width(), size.height(), 0xFF808080);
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
    EXPECT_EQ(list.addPictures({p.picture("0_home.bmp")}), 1);
    EXPECT_EQ(p.pageFiles(), QStringList{"0:0_home.bmp"});
    EXPECT_TRUE(p.inOutput("0.IMG"));

    EXPECT_EQ(list.addPictures({p.picture("7_a.bmp")}), 1);
    EXPECT_EQ(list.addPictures({p.picture("7.bmp"), p.picture("3.jpg")}), 2);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0_home.bmp", "7:7_a.bmp", "3:3.jpg", "8:8_7.bmp"}))
        << "a taken number gets the next free one; new pages are sorted by number";
    EXPECT_EQ(readFile(p.doc.folderPath("NX_SET/8.IMG")), readFile(p.sources.filePath("7.bmp")));
    EXPECT_TRUE(p.ui.messages.isEmpty());

    p.ui.answers = {Answer::No};
    EXPECT_EQ(list.addPictures({p.sources.filePath("3.jpg")}), 0) << "same name: asked, declined";
    EXPECT_EQ(p.ui.texts(), QStringList{"File3.jpg already exists, Do you want to replace?"});
    EXPECT_EQ(list.addPictures({p.picture("logo.jpg")}), 1);
    EXPECT_EQ(p.doc.pages.back()->pictureFile, QStringLiteral("9_logo.jpg"));
    EXPECT_TRUE(p.inOutput("9.JPG"));
}

TEST(PictureList, WrongSizeAsksAndDeleteResetsPageReferences) {
    Project p;
    PictureList list(p.doc, p.ui);
    p.ui.answers = {Answer::Yes};
    EXPECT_EQ(list.addPictures({p.picture("1.bmp", {10, 10}), p.picture("2.jpg")}), 1);
    EXPECT_EQ(p.pageFiles(), QStringList({"0:0.jpg", "2:2.jpg"}));
    p.ui.answers = {Answer::No};
    EXPECT_EQ(list.addPictures({p.picture("4.bmp", {10, 10}), p.picture("5.jpg")}), 0)
        << "no stops";

    auto button = std::make_unique<CDiagramEntity>();
    button->switchPage = 2;
    button->effectPage = 2;
    p.doc.pages[0]->container->Add(std::move(button));
    list.deletePage(1);
    EXPECT_EQ(p.pageFiles(), QStringList{"0:0.jpg"});
    EXPECT_EQ(p.doc.pages[0]->container->GetAt(0)->switchPage, -1);
    EXPECT_EQ(p.doc.pages[0]->container->GetAt(0)->effectPage, -1);
    EXPECT_FALSE(p.inOutput("2.JPG"));
    EXPECT_FALSE(QFile::exists(p.doc.folderPath("IMAGE/2.jpg")));
}

TEST(PictureList, ReplaceKeepsControlsAndMovesKeepNumbers) {
    Project p(1);
    PictureList list(p.doc, p.ui);
    ASSERT_EQ(list.addPictures({p.picture("1.bmp", {32, 64})}), 1);
    EXPECT_TRUE(QFile::exists(p.doc.folderPath("TEMP/1.bmp")));
    EXPECT_EQ(Picture::load(p.doc.folderPath("NX_SET/1.IMG"))->size(), QSize(64, 32))
        << "rotated for the screen";
    p.doc.pages[1]->container->Add(std::make_unique<CDiagramEntity>());

    EXPECT_FALSE(list.replacePicture(1, p.picture("wrong.bmp", {5, 5})));
    EXPECT_EQ(p.ui.messages.size(), 1);
    EXPECT_TRUE(list.replacePicture(1, p.picture("other.bmp", {32, 64})));
    EXPECT_EQ(p.doc.pages[1]->pictureFile, QStringLiteral("1.bmp"));
    EXPECT_EQ(p.doc.pages[1]->container->GetSize(), 1);

    EXPECT_TRUE(list.movePage(1, -1));
    EXPECT_FALSE(list.movePage(0, -1));
    EXPECT_EQ(p.pageFiles(), QStringList({"1:1.bmp", "0:0.jpg"}));
    EXPECT_EQ(p.doc.shownPage, 0);
}

TEST(PictureList, ColorData) {
    EXPECT_EQ(colorDataText(255, 255, 255), QStringLiteral("FFFF"));
    EXPECT_EQ(colorDataText(255, 0, 0), QStringLiteral("F800"));
    EXPECT_EQ(colorDataText(0, 0, 255), QStringLiteral("001F"));
}
