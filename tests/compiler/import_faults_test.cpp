// Imports from hostile or damaged sources and onto failing disks: each either builds the whole
// project or leaves nothing at all, names every part that failed, and never reads a file that
// lies outside the source folder.
#include "common/bytes.h"
#include "common/files.h"
#include "compiler/combinedfile.h"
#include "compiler/importproject.h"
#include "project/demodoc.h"
#include "resources/imagecodec.h"
#include "support/fakeui.h"
#include "support/faults.h"
#include "support/runcli.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavo;
using test::readFile;
using test::writeFile;

namespace {

// Screen size of every picture in the source folder; the raw-picture message quotes it.
constexpr int kWidth = 320, kHeight = 240;

// A raw module picture of the screen size, one colour, with its byte sum.
QByteArray rawPicture() {
    // 320 * 240 pixels at two bytes each is 153600 bytes; the two-byte sum is appended low byte
    // first, giving 153602.
    QByteArray raw(kWidth * kHeight * 2, '\x1F');
    const quint16 sum = byteSum(raw);
    return raw.append(char(sum & 0xFF)).append(char(sum >> 8));
}

// A folder as a module is loaded from, with a picture of each kind, a library and a text, and
// beside it a storage folder for the new project and an outside folder no import may touch.
struct Folders {
    // Each instance gets its own temporary root, so no two cases share files.
    QTemporaryDir dir;
    QString source = dir.filePath("source");
    QString storage = dir.filePath("storage");
    QString outside = dir.filePath("outside");

    Folders() {
        for (const QString& folder : {source, storage, outside})
            QDir().mkpath(folder);
        // The source holds a JPEG page, a raw page, a library, a text file and a combined file
        // assembled from no sections.
        Picture::filled(kWidth, kHeight, 0xFF2040A0).saveJpeg(source + "/1.JPG");
        writeFile(source + "/2.IMG", rawPicture());
        writeFile(source + "/3.ICO", "icon");
        writeFile(source + "/notes.txt", "kept\n");
        writeFile(source + "/TAVOII.bin", assembleCombinedFile({}));
        // Files outside the source that the link cases point at; every case checks afterwards that
        // secret.txt is unchanged.
        writeFile(outside + "/secret.txt", "outside\n");
        Picture::filled(kWidth, kHeight, 0xFFFF0000).saveJpeg(outside + "/secret.jpg");
    }
    QString in(const QString& name) const { return source + '/' + name; }
    // What the storage folder holds, hidden entries included.
    QStringList stored() const {
        // Hidden entries are listed too, so a leftover hidden build folder would fail the empty
        // check.
        return QDir(storage).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

struct Imported {
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;
    ImportResult result;
};

// Imports the source into storage as Imported with JPEG mode on, keeping the result for the
// checks.
void importInto(Imported& imported, const Folders& folders) {
    const ImportParams params{folders.source, folders.storage, QStringLiteral("Imported"),
                              ImportSettings::forSource(folders.source, true)};
    imported.result = importProject(imported.doc, params, &imported.ui, imported.output);
}

// A refused import: the reason names the part, nothing is left and nothing stays open.
void expectNothingMade(const Imported& imported, const Folders& folders, const QString& part,
                       const QString& reason) {
    // A refusal must name the part followed by a colon and give the reason. It must also print no
    // success line, leave storage empty, and leave the document with no pages and closed.
    EXPECT_FALSE(imported.result.complete);
    EXPECT_TRUE(imported.result.error.contains(part + ": ")) << imported.result.error.toStdString();
    EXPECT_TRUE(imported.result.error.contains(reason)) << imported.result.error.toStdString();
    EXPECT_FALSE(imported.output.text().contains("All files have been imported!"));
    EXPECT_EQ(folders.stored(), QStringList());
    EXPECT_TRUE(imported.doc.pages.empty());
    EXPECT_FALSE(imported.doc.projectOpen);
}

} // namespace

TEST(ImportFaults, TheSourceBuildsTheWholeProjectAndItsFile) {
    Folders folders;
    Imported imported;
    importInto(imported, folders);
    ASSERT_TRUE(imported.result.complete) << imported.result.error.toStdString();
    EXPECT_TRUE(imported.output.text().endsWith("All files have been imported! \n"));
    EXPECT_EQ(folders.stored(), QStringList{"Imported"});
    // The project file is saved with the pages: nothing waits for a later save.
    CDemoDoc back;
    // A new document opens the file from disk, so the import itself must have saved the pages.
    ASSERT_TRUE(back.OnOpenDocument(folders.storage + "/Imported/Imported.nx").ok);
    ASSERT_EQ(back.pages.size(), 2u);
    // The raw 2.IMG page comes back as 2.JPG, converted in JPEG mode.
    EXPECT_EQ(back.pages[1]->pictureFile, "2.JPG");
    EXPECT_EQ(back.iconFiles, QStringList{"3.ICO"});
    EXPECT_EQ(readFile(folders.storage + "/Imported/notes.txt"), "kept\n");
}

TEST(ImportFaults, LinksNamesDamagedFilesAndSizesRefuseTheImport) {
    struct Case {
        const char* name;
        std::function<void(const Folders&)> plant;
        QString part;
        QString reason;
    };
    // Makes a case that puts, under a source name, a symbolic link into the outside folder.
    const auto link = [](const char* target, const char* name) {
        return [=](const Folders& f) {
            ASSERT_EQ(::symlink(qPrintable(f.outside + '/' + target), qPrintable(f.in(name))), 0);
        };
    };
    // Makes a case that truncates or extends a source file to the given size through
    // QFile::resize.
    const auto cut = [](const char* name, qsizetype bytes) {
        return [=](const Folders& f) { ASSERT_TRUE(QFile::resize(f.in(name), bytes)); };
    };
    // A BMP header alone, whose size fields say 2147483647 x 2147483647.
    QByteArray header(66, '\0');
    // Bytes 14, 18 and 22 hold the BMP info-header size 40, then the width and height,
    // little-endian.
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<qint32>(40, header.data() + 14);
    qToLittleEndian<qint32>(0x7FFFFFFF, header.data() + 18);
    qToLittleEndian<qint32>(0x7FFFFFFF, header.data() + 22);
    const Case cases[] = {
        {"a link to a picture outside", link("secret.jpg", "5.JPG"), "5.JPG",
         "it is a symbolic link"},
        {"a link to a text outside", link("secret.txt", "hostname.txt"), "hostname.txt",
         "it is a symbolic link"},
        {"a link to a library outside", link("secret.txt", "4.ICO"), "4.ICO",
         "it is a symbolic link"},
        {"a FIFO",
         [](const Folders& f) { ASSERT_EQ(::mkfifo(qPrintable(f.in("pipe.TXT")), 0600), 0); },
         "pipe.TXT", "not a regular file"},
        {"the combined file cut short", cut("TAVOII.bin", 100), "TAVOII.bin", "directory"},
        {"a raw picture cut short", cut("2.IMG", 100), "2.IMG",
         "the file holds 100 bytes; a module picture of the screen size 320 x 240 takes 153602"},
        // Refused by its size: a read of its 3 GB would exhaust the memory.
        {"a raw picture of 3 GB", cut("2.IMG", qsizetype(3) << 30), "2.IMG",
         "the file holds 3221225472 bytes"},
        {"a page number past the limit",
         [](const Folders& f) { QFile::copy(f.in("1.JPG"), f.in("65536.JPG")); }, "65536.JPG",
         "would become page 65536"},
        {"a first picture that tells an absurd size",
         [&header](const Folders& f) { writeFile(f.in("0.IMG"), header); }, "0.IMG",
         "The screen size 2147483647 x 2147483647 is not valid"},
    };
    // Each case gets fresh folders, and the outside text must stay unchanged whatever was planted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        c.plant(folders);
        Imported imported;
        importInto(imported, folders);
        expectNothingMade(imported, folders, c.part, c.reason);
        EXPECT_EQ(readFile(folders.outside + "/secret.txt"), "outside\n");
    }
}

TEST(ImportFaults, AFailingDiskLeavesNothingAndNamesThePart) {
    struct Case {
        FileOp op;
        const char* pathEnd;
        const char* part;
    };
    // Each failing step names the source part it came from: a failed write of IMAGE/2.JPG is
    // blamed on 2.IMG, which it converts, and a failed final rename on the project name.
    const Case cases[] = {
        {FileOp::Create, "IMAGE/1.JPG", "1.JPG"},
        {FileOp::Write, "IMAGE/2.JPG", "2.IMG"},
        {FileOp::Write, "ICON/3.ICO", "3.ICO"},
        {FileOp::Write, "/notes.txt", "notes.txt"},
        {FileOp::Flush, "/CONFIG.txt", "CONFIG.txt"},
        {FileOp::Write, "Imported.nx", "Imported.nx"},
        {FileOp::Rename, "storage/Imported", "Imported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathEnd);
        Folders folders;
        Imported imported;
        {
            // The hook fails the given operation with ENOSPC on a path with that ending; it is
            // removed when the block ends, before the checks.
            const test::ScopedFaultHook fault(test::failOn(c.op, c.pathEnd, ENOSPC));
            importInto(imported, folders);
        }
        expectNothingMade(imported, folders, c.part, "No space left on device");
    }

    // With the space back, the same name imports.
    Folders folders;
    Imported imported;
    // A refused import leaves nothing that would block the same name.
    importInto(imported, folders);
    EXPECT_TRUE(imported.result.complete) << imported.result.error.toStdString();
}

TEST(ImportFaults, TheCommandLineFailsWithEveryPartAndLeavesNothing) {
    Folders folders;
    // Two parts are damaged, so the message must list both.
    QFile::resize(folders.in("2.IMG"), 100);
    QFile::resize(folders.in("TAVOII.bin"), 100);
    const QStringList args{"import", folders.source, "--path", folders.storage, "--name", "P"};
    const test::CliRun failed =
        test::runTavo(args, {}, {"TAVO_SETTINGS_FILE=" + folders.dir.filePath("s.ini")});
    // A failed import exits with code 1.
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.startsWith("tavo import: The import created no project, as these "
                                      "parts failed:\n  "))
        << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains("\n  2.IMG: ")) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains("\n  TAVOII.bin: ")) << failed.err.toStdString();
    EXPECT_FALSE(failed.out.contains("All files have been imported!"));
    EXPECT_EQ(folders.stored(), QStringList());

    // Mended, the source imports under the same name.
    writeFile(folders.in("2.IMG"), rawPicture());
    writeFile(folders.in("TAVOII.bin"), assembleCombinedFile({}));
    // The same arguments succeed once both files are mended, showing the failed run left no folder
    // named P.
    const test::CliRun mended =
        test::runTavo(args, {}, {"TAVO_SETTINGS_FILE=" + folders.dir.filePath("s.ini")});
    EXPECT_EQ(mended.code, 0) << mended.err.toStdString();
    EXPECT_TRUE(mended.out.contains("All files have been imported!"));
    EXPECT_EQ(folders.stored(), QStringList{"P"});
}
