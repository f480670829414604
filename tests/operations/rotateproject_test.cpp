/*
 * Tests turning a project by 180 degrees. rotateProject180 rewrites the R4 line in CONFIG.txt,
 * sets registers[3] to the value it now holds and deletes NX_SET. Unless the new value is 00, it
 * then fills TEMP with copies of the BMP and JPG pictures made for that value. Each step writes a
 * line to the output. A project without an R4 line is refused with nothing deleted, and running
 * the turn twice gives back CONFIG.txt as it was.
 */
#include "common/files.h"
#include "model/uiservices.h"
#include "operations/rotateproject.h"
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

// A 480 x 272 project whose CONFIG.txt holds the given R4 line and whose IMAGE folder holds
// 0.jpg, 1.bmp (top-left pixel white), 2.Jpg and 3.png; NX_SET and TEMP hold old files.
struct Project {
    QTemporaryDir dir;
    CDemoDoc doc;
    TextOutput output;

    explicit Project(const QByteArray& r4Line) {
        QString error;
        EXPECT_TRUE(createProject(doc, {dir.path(), "P", QSize(480, 272), 0}, nullptr, &error));
        QByteArray config = readFile(doc.folderPath("CONFIG.txt"));
        // Replacing the new project's R4=00; sets the register; passing R5=00; leaves the config
        // with no R4 line at all.
        config.replace("R4=00;", r4Line);
        writeFile(doc.folderPath("CONFIG.txt"), config);
        Picture marked = Picture::filled(480, 272, 0xFF000000);
        // The white corner pixel shows where the turn moves the picture's origin.
        marked.image().setPixel(0, 0, qRgb(255, 255, 255));
        marked.saveBmp(doc.folderPath("IMAGE/1.bmp"));
        marked.saveJpeg(doc.folderPath("IMAGE/2.Jpg"));
        marked.image().save(doc.folderPath("IMAGE/3.png"));
        writeFile(doc.folderPath("NX_SET/TAVOII.bin"), "old");
        QDir().mkpath(doc.folderPath("TEMP/sub"));
        writeFile(doc.folderPath("TEMP/sub/old.jpg"), "old");
        // A read-only file in a subfolder; when the turn ends at R4=00 the whole TEMP folder must
        // still be gone.
        QFile::setPermissions(doc.folderPath("TEMP/sub/old.jpg"), QFileDevice::ReadOwner);
    }
    QStringList temp() const {
        return QDir(doc.folderPath("TEMP")).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST(Rotate180, MapsTheRegisterAndRotatesThePictures) {
    // For 00 to 03 the value gains two quarter turns modulo 4. Ending at 00 needs no copies, so
    // TEMP is removed. The single-digit line keeps its width and trailing spaces, while 07 is left
    // unchanged and its copy is not turned, so the white stays at (0, 0).
    const struct {
        QByteArray line, expected;
        int r4; // the register value afterwards (0 from the new project when out of range)
        bool temp;
        QSize size;    // of TEMP/1.bmp
        QPoint marked; // where the white corner went
    } kCases[] = {
        {"R4=00;", "R4=02;", 2, true, {480, 272}, {479, 271}},
        {"R4=01;", "R4=03;", 3, true, {272, 480}, {271, 0}},
        {"R4=02;", "R4=00;", 0, false, {}, {}},
        {"R4=03;", "R4=01;", 1, true, {272, 480}, {0, 479}},
        {"R4=0;  ", "R4=2;  ", 2, true, {480, 272}, {479, 271}},
        {"R4=07;", "R4=07;", 0, true, {480, 272}, {0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line.toStdString());
        Project p(c.line);
        const QByteArray before = readFile(p.doc.folderPath("CONFIG.txt"));
        QString error;
        ASSERT_TRUE(rotateProject180(p.doc, p.output, &error)) << error.toStdString();
        EXPECT_EQ(readFile(p.doc.folderPath("CONFIG.txt")),
                  QByteArray(before).replace(c.line, c.expected));
        EXPECT_FALSE(QFileInfo::exists(p.doc.folderPath("NX_SET")));
        // registers[3] holds the R4 value.
        EXPECT_EQ(p.doc.registers[3], c.r4);
        if (!c.temp) {
            EXPECT_FALSE(QFileInfo::exists(p.doc.folderPath("TEMP")));
            EXPECT_EQ(p.output.text(), "Project begin to rotate 180 angle...\n"
                                       "Success to alter the file of CONFIG.txt...\n"
                                       "Project success to rotate 180 angle!\n");
            continue;
        }
        // Every BMP and JPG (extension in either case, not mixed) is copied; every file has its
        // line.
        EXPECT_EQ(p.temp(), QStringList({"0.jpg", "1.bmp"}));
        const std::optional<Picture> turned = Picture::load(p.doc.folderPath("TEMP/1.bmp"));
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->size(), c.size);
        EXPECT_EQ(turned->image().pixel(c.marked), qRgb(255, 255, 255));
        EXPECT_EQ(p.output.text(), "Project begin to rotate 180 angle...\n"
                                   "Success to alter the file of CONFIG.txt...\n"
                                   "Begin to rotate the pictures...\n"
                                   "rotate the 0.jpg picture file...\n"
                                   "rotate the 1.bmp picture file...\n"
                                   "rotate the 2.Jpg picture file...\n"
                                   "rotate the 3.png picture file...\n"
                                   "Project success to rotate 180 angle!\n");
    }
}

TEST(Rotate180, TwiceGivesBackTheProjectAndWithoutR4NothingChanges) {
    Project p("R4=00;");
    const QByteArray before = readFile(p.doc.folderPath("CONFIG.txt"));
    QString error;
    ASSERT_TRUE(rotateProject180(p.doc, p.output, &error));
    ASSERT_TRUE(rotateProject180(p.doc, p.output, &error));
    // Two turns add four quarter turns, giving back the original line byte for byte; ending at
    // R4=00 leaves neither TEMP nor NX_SET.
    EXPECT_EQ(readFile(p.doc.folderPath("CONFIG.txt")), before);
    EXPECT_FALSE(QFileInfo::exists(p.doc.folderPath("TEMP")));
    EXPECT_FALSE(QFileInfo::exists(p.doc.folderPath("NX_SET")));

    Project none("R5=00;");
    // Refused before anything is deleted, so the old files below remain.
    EXPECT_FALSE(rotateProject180(none.doc, none.output, &error));
    EXPECT_TRUE(error.contains("no R4 line"));
    EXPECT_TRUE(QFileInfo::exists(none.doc.folderPath("NX_SET/TAVOII.bin")));
    EXPECT_EQ(none.temp(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(none.doc.folderPath("TEMP/sub/old.jpg")));
}

TEST(Rotate180, CommandLine) {
    Project p("R4=01;");
    ASSERT_TRUE(p.doc.OnSaveDocument().ok);
    test::CliRun run = test::runTavo({"rotate", p.doc.projectFilePath()});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines().first(), "Project begin to rotate 180 angle...");
    EXPECT_EQ(run.lines().last(), "Project success to rotate 180 angle!");
    EXPECT_TRUE(readFile(p.doc.folderPath("CONFIG.txt")).contains("R4=03;"));
    // Without a project path the command is a usage error with exit code 2.
    EXPECT_EQ(test::runTavo({"rotate"}).code, 2);
}
