// Every command that deletes or writes files, with a symbolic link planted in the folder it works
// on that points outside: the command works on the link itself, never on what it points to.

#include "support/faults.h"
#include "support/printers.h"
#include "support/runcli.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

using tavo::test::CliRun;
using tavo::test::runTavo;

namespace {

// Whatever stands at the link's name is removed first, since QFile::link fails when the name
// already exists.
void link(const QString& target, const QString& name) {
    QDir().mkpath(QFileInfo(name).path());
    QFile::remove(name);
    QDir(name).removeRecursively();
    ASSERT_TRUE(QFile::link(target, name)) << name.toStdString();
}

struct Case {
    // The plant step only places links; the command run afterwards must leave outside as it was.
    const char* name;
    // Plants the links; project is the project folder, outside the folder to keep, volume a
    // folder standing for a module's drive.
    std::function<void(const QString& project, const QString& outside, const QString& volume)>
        plant;
    QStringList args; // P.nx and VOL stand for the project file and the drive
};

} // namespace

TEST(LinksCli, NoCommandChangesAnythingALinkInItsFolderPointsTo) {
    // Builds a plant step that replaces a whole project folder with a link to outside.
    const auto folderLink = [](const char* folder) {
        return [folder](const QString& project, const QString& outside, const QString&) {
            link(outside, project + "/" + folder);
        };
    };
    const Case cases[] = {
        {"rotate, NX_SET a link", folderLink("NX_SET"), {"rotate", "P.nx"}},
        {"rotate, TEMP a link", folderLink("TEMP"), {"rotate", "P.nx"}},
        {"rotate, links in NX_SET",
         [](const QString& project, const QString& outside, const QString&) {
             // One link to a file and one to a folder, both placed inside NX_SET.
             link(outside + "/precious", project + "/NX_SET/9.IMG");
             link(outside, project + "/NX_SET/sub");
         },
         {"rotate", "P.nx"}},
        {"resize, NX_SET a link", folderLink("NX_SET"), {"resize", "P.nx", "--screen", "32x16"}},
        {"resize, pictures that are links",
         [](const QString& project, const QString& outside, const QString&) {
             link(outside + "/precious", project + "/NX_SET/0.IMG");
             link(outside + "/picture.jpg", project + "/IMAGE/0.jpg");
         },
         {"resize", "P.nx", "--screen", "32x16"}},
        {"build, NX_SET a link", folderLink("NX_SET"), {"build", "P.nx"}},
        {"variables, the workbook a link",
         [](const QString& project, const QString& outside, const QString&) {
             link(outside + "/precious", project + "/VariateConfig.xlsx");
         },
         {"variables", "P.nx", "--xlsx"}},
        {"download, NX_SET of the drive a link",
         [](const QString&, const QString& outside, const QString& volume) {
             // The drive's own NX_SET is a link to outside.
             link(outside, volume + "/NX_SET");
         },
         {"download", "P.nx", "--to", "VOL"}},
        {"download, links in NX_SET of the drive",
         [](const QString&, const QString& outside, const QString& volume) {
             // Links planted under names in the drive's NX_SET: the dot-named .part name and
             // 5.IMG.
             link(outside + "/precious", volume + "/NX_SET/.TAVOII.bin.part");
             link(outside + "/precious", volume + "/NX_SET/5.IMG");
         },
         {"download", "P.nx", "--to", "VOL"}},
        {"quick download, NX_SET of the drive a link",
         [](const QString&, const QString& outside, const QString& volume) {
             link(outside, volume + "/NX_SET");
         },
         {"download", "P.nx", "--usb", "--to", "VOL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and a built project, so NX_SET and IMAGE exist before the
        // links replace parts of them.
        QTemporaryDir dir;
        const CliRun created =
            runTavo({"new", "--path", dir.path(), "--name", "P", "--screen", "64x32"});
        ASSERT_EQ(created.code, 0) << created.err.toStdString();
        const QString nx = created.out.trimmed();
        const QString project = QFileInfo(nx).path();
        ASSERT_EQ(runTavo({"build", nx}).code, 0);
        const QString outside = dir.filePath("outside"), volume = dir.filePath("volume");
        ASSERT_TRUE(QDir().mkpath(outside + "/sub") && QDir().mkpath(volume));
        tavo::test::writeFile(outside + "/precious", "keep");
        tavo::test::writeFile(outside + "/sub/inner", "keep too");
        ASSERT_TRUE(QFile::copy(project + "/IMAGE/0.jpg", outside + "/picture.jpg"));
        // precious is made read-only for its owner, so any change to its permissions shows in the
        // later check.
        QFile::setPermissions(outside + "/precious", QFile::ReadOwner);
        c.plant(project, outside, volume);
        // The snapshot is taken after the links are placed, so only what the command does is
        // compared.
        const auto before = tavo::test::snapshot(outside);

        QStringList args = c.args;
        // The regexes are anchored, so only an argument that is exactly P.nx or VOL is replaced.
        args.replaceInStrings(QRegularExpression("^P\\.nx$"), nx);
        args.replaceInStrings(QRegularExpression("^VOL$"), volume);
        const CliRun run = runTavo(args);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(tavo::test::snapshot(outside), before);
        // The mask 0x7000 keeps the owner read, write and execute bits of QFile::Permissions.
        EXPECT_EQ(QFile::permissions(outside + "/precious") & 0x7000, QFile::ReadOwner);
        // sub, which a folder link points to, must still exist.
        EXPECT_TRUE(QFileInfo::exists(outside + "/sub"));
    }
}

// A FIFO or device named as the workbook is refused, and stays what it was.
TEST(LinksCli, AWorkbookTargetThatIsNoRegularFileIsRefused) {
    QTemporaryDir dir;
    const CliRun created =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--screen", "64x32"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    const QString fifo = dir.filePath("fifo");
    // A FIFO at the workbook's path, readable and writable by its owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CliRun run = runTavo({"variables", created.out.trimmed(), "--xlsx=" + fifo});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(fifo + ": it is not a regular file")) << run.err.toStdString();
    struct stat info {};
    // lstat does not follow links, so the node itself must still be a FIFO.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
