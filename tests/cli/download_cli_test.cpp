/*
 * Runs `tavo download` end to end on a new 800x480 project whose NX_SET folder is replaced by
 * hand-made files, and copies into plain folders that stand for a module's drive. The steps run in
 * order in one test and share the project, its NX_SET and the disk folder, so later checks rely on
 * earlier state. One example is the disk that keeps 5.IMG and later gets old.bin. Exit code 0
 * means every file was copied, 1 a failed or refused copy, and 2 misuse of the arguments.
 */
#include "support/printers.h"
#include "support/runcli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using tavo::test::CliRun;
using tavo::test::runTavo;

namespace {

// Parent folders are made first so nested names such as sub/x.bin can be written; a failed open
// ends only this helper, and the test carries on.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Only regular files are listed, sorted by name, so a subfolder, or a folder named like a file,
// never shows up and lists compare in a fixed order.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(DownloadCli, CopiesToANamedFolderAndFailsWhenAFileCannotBeCopied) {
    QTemporaryDir dir;
    const CliRun created =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--screen", "800x480"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    // `tavo new` prints the path of the .nx file; trimmed drops the newline.
    const QString nx = created.out.trimmed();
    const QString nxset = dir.filePath("P/NX_SET");
    // NX_SET becomes a known set: the config, one picture of 100000 bytes, a font file of a kind
    // the download does not copy, and a file in a subfolder.
    QDir(nxset).removeRecursively();
    write(nxset + "/TAVOII.bin", "config");
    write(nxset + "/0.IMG", QByteArray(100000, 'p'));
    write(nxset + "/1_ASC.HZK", "font");
    write(nxset + "/sub/x.bin", "x");

    // Pictures kept out: the disk keeps its picture; the unknown .HZK is not copied.
    const QString disk = dir.filePath("disk");
    write(disk + "/NX_SET/5.IMG", "kept");
    // The output lines are matched exactly, spacing included.
    CliRun run = runTavo({"download", nx, "--to", disk, "--skip", "pictures"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(),
              (QStringList{"Be ready to download......",
                           "Don't create a new folder of NX_SET,delete not selected file.",
                           "All no selected files have been deleted.", "Find the number of files.",
                           "Download the file as follows: ",
                           "Is preparing to download the NX_SET file to the TAVO_USER folder!",
                           "DownloadTAVOII.bin-successful ", "All download.",
                           "Download all files successfully"}));
    // 5.IMG was already on the disk and is kept; 0.IMG is skipped as a picture, and 1_ASC.HZK and
    // sub are not copied.
    EXPECT_EQ(filesIn(disk + "/NX_SET"), (QStringList{"5.IMG", "TAVOII.bin"}));

    // The quick copy to a drive takes every file but no subfolder.
    const QString stick = dir.filePath("stick");
    QDir().mkpath(stick);
    run = runTavo({"download", nx, "--usb", "--to", stick});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(filesIn(stick + "/NX_SET"), (QStringList{"0.IMG", "1_ASC.HZK", "TAVOII.bin"}));
    EXPECT_FALSE(QFileInfo::exists(stick + "/NX_SET/sub"));

    // A folder in the way of a file: that file fails, the others are copied, exit status 1.
    const QString blocked = dir.filePath("blocked");
    // A folder named TAVOII.bin sits where that file's copy must go.
    QDir().mkpath(blocked + "/NX_SET/TAVOII.bin");
    run = runTavo({"download", nx, "--to", blocked});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("DownloadTAVOII.bin-failure\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Download0.IMG-successful \n"));
    EXPECT_TRUE(run.out.endsWith("Download file failed\n"));
    EXPECT_TRUE(run.err.contains("TAVOII.bin: cannot name the copy")) << run.err.toStdString();
    // TAVOII.bin is missing here because filesIn does not list the folder in its place.
    EXPECT_EQ(filesIn(blocked + "/NX_SET"), (QStringList{"0.IMG", "1_ASC.HZK"}));

    // The project's own folder as the target is refused; NX_SET stays as it was.
    run = runTavo({"download", nx, "--to", dir.filePath("P")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("the project's own NX_SET folder")) << run.err.toStdString();
    // The three files are as before; sub is a folder and so is not listed.
    EXPECT_EQ(filesIn(nxset), (QStringList{"0.IMG", "1_ASC.HZK", "TAVOII.bin"}));

    // A TAVO_SYS folder whose resolution differs stops before the disk is touched.
    write(dir.filePath("sys/sysinit.ini"), "W=800\nH=600\n");
    // old.bin shows that the disk was left untouched.
    write(disk + "/NX_SET/old.bin", "old");
    run = runTavo({"download", nx, "--to", disk, "--sys", dir.filePath("sys")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("does not match")) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(disk + "/NX_SET/old.bin"));

    // Each argument list is refused as misuse with code 2, not the 1 of a failed copy; the joined
    // arguments name the failing case.
    for (const QStringList& usage : {QStringList{"download", nx, "--usb"},
                                     QStringList{"download", nx, "--to", disk, "--skip", "videos"},
                                     QStringList{"download", nx, "--usb", "--to", disk, "--format"},
                                     QStringList{"download", "--to", disk}})
        EXPECT_EQ(runTavo(usage).code, 2) << usage.join(' ').toStdString();
}
