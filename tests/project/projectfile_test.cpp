#include "common/strings.h"
#include "model/diagramentity.h"
#include "model/propertysheet.h"
#include "project/archive.h"
#include "project/demodoc.h"
#include "support/fakeui.h"
#include "support/testfiles.h"
#include "support/testpaths.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace tavo;
using test::readFile;
using test::writeFile;

namespace {

CDiagramEntity* addButton(CObPicName& page, const QByteArray& name) {
    auto e = std::make_unique<CDiagramEntity>();
    e->SetDisplayName(name);
    e->SetCanvasName(name);
    e->SetBounds(10, 20, 60, 45);
    e->pageNumber = page.pictureNumber;
    CDiagramEntity* raw = e.get();
    page.container->Add(std::move(e));
    return raw;
}

// A project whose list order differs from the picture numbers, with awkward names, touch
// extras and library lists.
void fillSample(CDemoDoc& doc) {
    doc.screenWidth = 480;
    doc.screenHeight = 272;
    CObPicName& p5 = doc.addPage(QStringLiteral("5_menu.bmp"), 5);
    CObPicName& p0 = doc.addPage(QString::fromUtf8("0_主页.jpg"), 0);
    CObPicName& p2 = doc.addPage(QStringLiteral("2.jpg"), 2);
    CDiagramEntity* a = addButton(p5, "a:b;c,d\r\ne");
    a->setExternalKeyCode(QStringLiteral("65"));
    a->setAudioNumber(QStringLiteral("3"));
    a->keyCode = 0xF1;
    a->switchPage = 2;
    addButton(p5, "second");
    addButton(p0, "\xbf\xaa\xca\xbc"); // GBK text
    addButton(p2, "third");
    doc.fontFiles = {QStringLiteral("12font.DZK")};
    doc.iconFiles = {QStringLiteral("3.ICO"), QStringLiteral("4_arrows.ICO")};
    doc.audioFiles = {QStringLiteral("3.WAV")};
}

// A project file of one 480 x 272 page ("0.jpg") whose line block holds the lines.
QByteArray onePageProject(const QList<QByteArray>& lines) {
    ArchiveWriter w;
    w.stringList(lines);
    w.u32(kVersionNumber);
    w.i32(480);
    w.i32(272);
    w.i32(1);
    w.string("0.jpg");
    w.i32(0);
    for (int list = 0; list < 3; ++list)
        w.count(0);
    return w.data();
}

} // namespace

TEST(Archive, StringPrefixesAndCounts) {
    struct Case {
        int length;
        QByteArray prefix;
    } cases[] = {
        {0, "00"}, {254, "fe"}, {255, "ffff00"}, {0xFFFD, "fffdff"}, {0xFFFE, "fffffffeff0000"}};
    for (const Case& c : cases) {
        ArchiveWriter w;
        w.string(QByteArray(c.length, 'x'));
        EXPECT_EQ(w.data().left(c.prefix.size() / 2).toHex(), c.prefix) << c.length;
        ArchiveReader r(w.data());
        EXPECT_EQ(r.string().size(), c.length);
        EXPECT_TRUE(r.atEnd());
    }
    ArchiveWriter w;
    w.count(0xFFFF);
    EXPECT_EQ(w.data().toHex(), "ffffffff0000");

    // A UTF-16 tagged string is accepted and converted.
    const QByteArray tagged = QByteArray::fromHex("fffeff02") + QByteArray("O\0K\0", 4);
    EXPECT_EQ(ArchiveReader(tagged).string(), "OK");
}

TEST(ProjectFile, EmptyProjectBytes) {
    CDemoDoc doc;
    doc.screenWidth = 800;
    doc.screenHeight = 480;
    EXPECT_EQ(doc.Serialize().toHex(), "0000"
                                       "19101743"
                                       "20030000"
                                       "e0010000"
                                       "00000000"
                                       "0000"
                                       "0000"
                                       "0000");
}

TEST(ProjectFile, SavesAndReopensIdenticallyAndByteForByte) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.path();
    doc.projectFileName = QStringLiteral("P.nx");
    fillSample(doc);
    ASSERT_TRUE(doc.OnSaveDocument());
    EXPECT_FALSE(doc.isModified());
    const QByteArray first = readFile(doc.projectFilePath());

    CDemoDoc back;
    test::FakeUi ui;
    ASSERT_TRUE(back.OnOpenDocument(doc.projectFilePath(), &ui));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(back.fileVersion, kVersionNumber);
    EXPECT_EQ(back.screenWidth, 480);
    ASSERT_EQ(back.pages.size(), 3u);
    EXPECT_EQ(back.pages[1]->pictureFile, QString::fromUtf8("0_主页.jpg"));
    EXPECT_EQ(back.pages[0]->pictureNumber, 5);
    ASSERT_EQ(back.pages[0]->container->GetSize(), 2);
    const CDiagramEntity* a = back.pages[0]->container->GetAt(0);
    EXPECT_EQ(a->GetDisplayName(), "a:b;c,d\r\ne");
    EXPECT_EQ(a->kind(), 6);
    EXPECT_EQ(a->externalKeyCode(), 65);
    EXPECT_EQ(a->audioNumber(), 3);
    EXPECT_EQ(a->keyCode, 0xF1);
    EXPECT_EQ(back.pages[0]->container->GetAt(1)->GetDisplayName(), "second");
    EXPECT_EQ(back.pages[2]->container->GetAt(0)->GetDisplayName(), "third");
    EXPECT_EQ(back.iconFiles, doc.iconFiles);
    EXPECT_EQ(back.fontFiles, doc.fontFiles);
    EXPECT_EQ(back.audioFiles, doc.audioFiles);
    EXPECT_TRUE(QDir(dir.path()).exists(QStringLiteral("AUDIO")));

    ASSERT_TRUE(back.OnSaveDocument());
    EXPECT_EQ(readFile(back.projectFilePath()), first);
}

// The shipped example holds a control of every kind: saving it unchanged gives its file back.
TEST(ProjectFile, TheExampleProjectSavesByteForByte) {
    const QString path =
        tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272/Nordaxis480x272.nx"));
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("E.nx"));
    ASSERT_TRUE(QFile::copy(path, copy));
    CDemoDoc doc;
    test::FakeUi ui;
    ASSERT_TRUE(doc.OnOpenDocument(copy, &ui));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(doc.Serialize(), readFile(path));
}

// A save that may skip the write leaves a file alone only when it holds the document's bytes.
TEST(ProjectFile, SaveWhenDifferentWritesOnlyChangedBytes) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.path();
    doc.projectFileName = QStringLiteral("P.nx");
    fillSample(doc);
    ASSERT_TRUE(doc.OnSaveDocument());
    const QByteArray saved = readFile(doc.projectFilePath());
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    auto age = [&] {
        QFile file(doc.projectFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    auto modified = [&] { return QFileInfo(doc.projectFilePath()).lastModified(); };
    age();
    doc.setModified(true);
    ASSERT_TRUE(doc.OnSaveDocument({}, CDemoDoc::SaveWrite::WhenDifferent));
    EXPECT_EQ(modified(), old);
    EXPECT_FALSE(doc.isModified());

    // A file of the same length with a damaged byte, a shorter file and a missing one are written.
    QByteArray damaged = saved;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 1);
    for (const QByteArray& bytes : {damaged, saved.left(saved.size() - 1), QByteArray()}) {
        if (bytes.isEmpty())
            QFile::remove(doc.projectFilePath());
        else
            writeFile(doc.projectFilePath(), bytes);
        ASSERT_TRUE(doc.OnSaveDocument({}, CDemoDoc::SaveWrite::WhenDifferent));
        EXPECT_EQ(readFile(doc.projectFilePath()), saved);
    }

    // A changed document is written.
    age();
    addButton(*doc.pages[0], "new");
    ASSERT_TRUE(doc.OnSaveDocument({}, CDemoDoc::SaveWrite::WhenDifferent));
    EXPECT_NE(modified(), old);
    EXPECT_EQ(readFile(doc.projectFilePath()), doc.Serialize());
}

TEST(ProjectFile, UnknownKeywordsAreReportedAndShortLinesKeptWhole) {
    QTemporaryDir dir;
    const QByteArray dial =
        "Dial:1.000000,2.000000,100.000000,50.000000,Clock,Clock,0,0,23072,65535,10,0,1, 7,8";
    const QString path = dir.filePath(QStringLiteral("P.nx"));
    writeFile(path,
              onePageProject({"stray:line", "paper:480,272;", "basic:1,2,30,40,a,b,0,-1,-1,0,0,0;",
                              "bogus:1,2,3;", dial + ";", "basic:1,2,30,40,b,b,0,-1,-1,0,0,0;"}));

    CDemoDoc back;
    test::FakeUi ui;
    ASSERT_TRUE(back.OnOpenDocument(path, &ui));
    const QStringList texts = ui.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 2), QStringList(2, strings::text(strings::ReadDataError)));
    EXPECT_TRUE(texts[2].contains("\"Clock\" (Dial) holds too few fields"))
        << texts[2].toStdString();
    ASSERT_EQ(back.pages[0]->container->GetSize(), 3);
    EXPECT_EQ(back.pages[0]->container->GetAt(1)->GetSaveLine(), dial + ";");
    EXPECT_TRUE(back.pages[0]->container->GetAt(1)->isVariable());
}

TEST(ProjectFile, ALineWithTooFewFieldsIsKeptWholeNeverHalfRead) {
    QTemporaryDir dir;
    const QByteArray shortLine =
        "KeyCodeReturn:1.000000,2.000000,30.000000,40.000000,K,K,0,-1,-1,65029,0,0,  52,1";
    const QString path = dir.filePath(QStringLiteral("P.nx"));
    writeFile(path, onePageProject({"paper:480,272;", shortLine + ";"}));

    CDemoDoc back;
    test::FakeUi ui;
    ASSERT_TRUE(back.OnOpenDocument(path, &ui));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains("too few fields"));
    ASSERT_EQ(back.pages[0]->container->GetSize(), 1);
    const CDiagramEntity& kept = *back.pages[0]->container->GetAt(0);
    EXPECT_EQ(kept.GetSaveLine(), shortLine + ";");
    EXPECT_EQ(kept.GetPrimaryAddress(), 0) << "nothing was read from the short line";
    PropertySheet sheet;
    kept.FillPropertyGrid(sheet, back.editContext(&ui), true);
    EXPECT_TRUE(sheet.isEmpty());
    EXPECT_FALSE(kept.recordProblem({480, 272}).isEmpty()) << "generation refuses it";

    // Its rectangle is held to 16 bits like every other line's, whatever the numbers say.
    const QByteArray wild = "Dial:1e300,-1e300,7202000000000,2,W,W,0;";
    writeFile(path, onePageProject({"paper:480,272;", wild}));
    CDemoDoc wildDoc;
    ASSERT_TRUE(wildDoc.OnOpenDocument(path, &ui));
    const CDiagramEntity& wildKept = *wildDoc.pages[0]->container->GetAt(0);
    EXPECT_EQ(wildKept.GetSaveLine(), wild);
    EXPECT_EQ(wildKept.GetBounds(), QRect(QPoint(65535, 0), QPoint(65540, 5)));
}

TEST(ProjectFile, DamagedAndOlderFilesAreRefusedCleanly) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.path();
    doc.projectFileName = QStringLiteral("P.nx");
    fillSample(doc);
    const QByteArray good = doc.Serialize();
    const QString path = dir.filePath(QStringLiteral("bad.nx"));

    // Every truncation fails with a message and leaves nothing open.
    for (qsizetype n = 0; n < good.size(); ++n) {
        writeFile(path, good.left(n));
        CDemoDoc back;
        const CDemoDoc::Result result = back.OnOpenDocument(path);
        ASSERT_FALSE(result.ok) << n;
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(back.pages.empty());
    }

    // Hostile counts and lengths allocate nothing large.
    const QByteArray hostile[] = {
        QByteArray::fromHex("ffffffffffff"),         // string list of 2^32-1 entries
        QByteArray::fromHex("0100ffffffffffffff41"), // one string of 2^32-1 bytes
        QByteArray::fromHex("0000191017432003000010020000ffffff7f"), // 2^31-1 pages
    };
    for (const QByteArray& bytes : hostile) {
        writeFile(path, bytes);
        CDemoDoc back;
        EXPECT_FALSE(back.OnOpenDocument(path).ok) << bytes.toHex().constData();
    }

    // Page numbers must fit the module's 16-bit records.
    for (const int number : {65535, 65536, -1, 0x10000001}) {
        CDemoDoc numbered;
        numbered.screenWidth = 480;
        numbered.screenHeight = 272;
        numbered.addPage(QStringLiteral("p.jpg"), number);
        writeFile(path, numbered.Serialize());
        CDemoDoc back;
        const CDemoDoc::Result opened = back.OnOpenDocument(path);
        EXPECT_EQ(opened.ok, number == 65535) << number;
        if (!opened) {
            EXPECT_TRUE(opened.error.endsWith(
                QStringLiteral("the page p.jpg has the number %1; the module's files number pages "
                               "from 0 to 65535 only")
                    .arg(number)))
                << opened.error.toStdString();
        }
    }

    // A file without a version: read as width 800, then refused as an older generation.
    writeFile(path, QByteArray::fromHex("0000"
                                        "20030000"
                                        "e0010000"
                                        "00000000"));
    CDemoDoc older;
    TextOutput output;
    const CDemoDoc::Result result = older.OnOpenDocument(path, nullptr, &output);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(older.fileVersion, kUnversionedFile);
    EXPECT_EQ(output.text(), strings::text(strings::OlderGeneration));
    EXPECT_FALSE(older.projectOpen);

    // Another 4.x version opens normally.
    CDemoDoc sameGeneration;
    sameGeneration.screenWidth = 800;
    sameGeneration.screenHeight = 480;
    sameGeneration.version = 0x43180101;
    writeFile(path, sameGeneration.Serialize());
    CDemoDoc reopened;
    EXPECT_TRUE(reopened.OnOpenDocument(path).ok);
    EXPECT_EQ(reopened.fileVersion, 0x43180101u);
}

// The commands use the names of a project file as files of the project's folders, and draw
// every page at the screen size: a file that would lead them elsewhere, or to an absurd size,
// is refused with the reason.
TEST(ProjectFile, NamesOutsideTheFoldersAndImpossibleScreenSizesAreRefused) {
    struct Case {
        const char* name;
        std::function<void(CDemoDoc&)> change;
        const char* reason; // empty: the file opens
    };
    const auto page = [](const char* name) {
        return [name](CDemoDoc& doc) { doc.pages[0]->pictureFile = QString::fromUtf8(name); };
    };
    const auto size = [](int width, int height) {
        return [width, height](CDemoDoc& doc) {
            doc.screenWidth = width;
            doc.screenHeight = height;
        };
    };
    const char* const outsideImage = "is not the name of a file inside the folder IMAGE";
    const char* const badSize = "width and height must be between 1 and 4096 pixels";
    const Case cases[] = {
        {"up and out", page("../../victim.jpg"), outsideImage},
        {"absolute", page("/tmp/victim.jpg"), outsideImage},
        {"backslash", page("sub\\victim.jpg"), outsideImage},
        {"drive", page("C:victim.jpg"), outsideImage},
        {"parent", page(".."), outsideImage},
        {"empty", page(""), outsideImage},
        {"odd but bare", page("..victim:1.jpg"), ""},
        {"font", [](CDemoDoc& doc) { doc.fontFiles = {"../f.DZK"}; },
         "is not the name of a file inside the folder FONT"},
        {"icon", [](CDemoDoc& doc) { doc.iconFiles = {"/x.ICO"}; },
         "is not the name of a file inside the folder ICON"},
        {"audio", [](CDemoDoc& doc) { doc.audioFiles = {"a/b.WAV"}; },
         "is not the name of a file inside the folder AUDIO"},
        {"huge", size(60000, 60000), badSize},
        {"no width", size(0, 272), badSize},
        {"negative", size(480, -272), badSize},
        {"one too many", size(4097, 1), badSize},
        {"largest", size(4096, 4096), ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P.nx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDemoDoc doc;
        fillSample(doc);
        c.change(doc);
        writeFile(path, doc.Serialize());
        CDemoDoc back;
        const CDemoDoc::Result opened = back.OnOpenDocument(path);
        EXPECT_EQ(opened.ok, !*c.reason);
        EXPECT_TRUE(opened.error.contains(QLatin1String(c.reason))) << opened.error.toStdString();
        if (!opened) {
            EXPECT_TRUE(back.pages.empty());
        }
    }
}

TEST(ProjectFile, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.filePath(QStringLiteral("missing-folder"));
    doc.projectFileName = QStringLiteral("P.nx");
    fillSample(doc);
    EXPECT_FALSE(doc.OnSaveDocument().ok);
    EXPECT_TRUE(doc.isModified());

    // Over an existing file, a save that cannot complete leaves the old content.
    doc.projectFolder = dir.path();
    ASSERT_TRUE(doc.OnSaveDocument());
    const QByteArray before = readFile(doc.projectFilePath());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    doc.pages[0]->container->RemoveAll();
    const bool saved = doc.OnSaveDocument().ok;
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!saved) { // root may write anyway
        EXPECT_EQ(readFile(doc.projectFilePath()), before);
    }
}

TEST(ProjectFile, OlderFolderLayoutIsUpgraded) {
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char* sub : {"TFT", "NX_SET", "ICON", "image"})
        root.mkdir(QLatin1String(sub));
    writeFile(root.filePath("NX_SET/3.ICO"), "new icon");
    writeFile(root.filePath("NX_SET/4.ICO"), "dup icon");
    writeFile(root.filePath("ICON/4.ICO"), "kept icon");
    writeFile(root.filePath("NX_SET/12.bin"), "font");
    writeFile(root.filePath("NX_SET/13.bin"), "old config");
    writeFile(root.filePath("NX_SET/1.jpg"), "page one");
    writeFile(root.filePath("NX_SET/CONFIG.txt"), "R1=07;");

    CDemoDoc doc;
    doc.screenWidth = 480;
    doc.screenHeight = 272;
    doc.version = 0x43171019;
    doc.addPage(QStringLiteral("1.jpg"), 1);
    writeFile(root.filePath("P.nx"), doc.Serialize());

    CDemoDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(root.filePath("P.nx")));
    EXPECT_EQ(readFile(root.filePath("ICON/3.ICO")), "new icon");
    EXPECT_EQ(readFile(root.filePath("ICON/4.ICO")), "kept icon");
    EXPECT_TRUE(QFile::exists(root.filePath("NX_SET/4.ICO"))) << "both copies stay";
    EXPECT_EQ(readFile(root.filePath("FONT/12.bin")), "font");
    EXPECT_FALSE(QFile::exists(root.filePath("NX_SET/13.bin")));
    EXPECT_EQ(readFile(root.filePath("IMAGE/1.jpg")), "page one");
    EXPECT_EQ(readFile(root.filePath("CONFIG.txt")), "R1=07;");
    EXPECT_FALSE(root.exists("TFT"));
    EXPECT_TRUE(root.exists("AUDIO"));
}

TEST(ProjectFile, DocumentTellsItsViewsWhatChanged) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.path();
    doc.projectFileName = QStringLiteral("P.nx");
    QStringList events;
    QObject::connect(&doc, &CDemoDoc::pageAdded,
                     [&](int i) { events << QStringLiteral("added %1").arg(i); });
    QObject::connect(&doc, &CDemoDoc::pageRemoved,
                     [&](int i) { events << QStringLiteral("removed %1").arg(i); });
    QObject::connect(&doc, &CDemoDoc::pagesReordered,
                     [&] { events << QStringLiteral("reordered"); });
    QObject::connect(&doc, &CDemoDoc::pagesReset, [&] { events << QStringLiteral("reset"); });
    QObject::connect(&doc, &CDemoDoc::entityChanged, [&](CDiagramEntity* e) {
        events << QStringLiteral("entity ") + QString::fromLatin1(e->GetDisplayName());
    });
    QObject::connect(&doc, &CDemoDoc::librariesChanged,
                     [&] { events << QStringLiteral("libraries"); });
    QObject::connect(&doc, &CDemoDoc::modifiedChanged,
                     [&](bool m) { events << QStringLiteral("modified %1").arg(m); });

    doc.addPage(QStringLiteral("0.jpg"), 0);
    doc.addPage(QStringLiteral("1.jpg"), 1);
    EXPECT_EQ(events, QStringList({"added 0", "modified 1", "added 1"}));
    events.clear();
    ASSERT_TRUE(doc.OnSaveDocument());
    doc.swapPages(0, 1);
    doc.swapPages(0, 5); // out of range: nothing
    EXPECT_EQ(events, QStringList({"modified 0", "reordered", "modified 1"}));
    events.clear();

    ASSERT_TRUE(doc.OnSaveDocument());
    auto button = std::make_unique<CDiagramEntity>();
    button->SetDisplayName("Start");
    CDiagramEntity* raw = button.get();
    doc.pages[0]->container->Add(std::move(button)); // a change made through the container
    doc.entityEdited(raw);
    doc.librariesEdited();
    doc.removePage(1);
    EXPECT_EQ(events,
              QStringList({"modified 0", "entity Start", "modified 1", "libraries", "removed 1"}));
    events.clear();
    doc.DeleteContents();
    EXPECT_EQ(events, QStringList({"reset", "libraries", "modified 0"}));
}
