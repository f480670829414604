/*
 * Tests the atomic file write and every writer built on it. A fault injected at each step, through
 * ScopedFaultHook and test::failOn, must make the write fail with "Cannot write <path>: <reason>",
 * keep the old content, and leave no temporary behind. Also covered: short writes under a file
 * size limit, refusal of targets that are not regular files, removal of folder trees that hold
 * links and read-only folders, and recognition of the tool's temporary names.
 */
#include "common/files.h"
#include "compiler/variablelist.h"
#include "model/keycodes.h"
#include "project/demodoc.h"
#include "project/screenconfig.h"
#include "resources/icongenerator.h"
#include "resources/imagecodec.h"
#include "resources/librarylist.h"
#include "support/faults.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavo;
using test::ScopedFaultHook;

namespace {

// The names in a folder, hidden ones included: a failed write must leave no temporary.
QStringList namesIn(const QString& folder) {
    // Hidden entries are listed because temporary names start with a dot. Sorting by name keeps
    // the list comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST(SafeWrite, AFailureAtAnyStepKeepsTheOldFileAndSaysWhy) {
    // Each case fails one step of the write with an errno value, and reason is the system message
    // expected for that value.
    const struct {
        FileOp op;
        int code;
        const char* reason;
    } cases[] = {{FileOp::Create, EACCES, "Permission denied"},
                 {FileOp::Write, ENOSPC, "No space left on device"},
                 {FileOp::Flush, EIO, "Input/output error"},
                 {FileOp::Rename, EROFS, "Read-only file system"}};
    for (const auto& c : cases) {
        // A fresh folder for every case keeps one case's leftovers out of the next case's listing.
        QTemporaryDir dir;
        const QString path = dir.filePath("file.bin");
        test::writeFile(path, "old");
        QString error;
        {
            // The hook lives only for the write. It is gone before the old content and folder
            // listing are read back.
            ScopedFaultHook hook(test::failOn(c.op, "file.bin", c.code));
            EXPECT_FALSE(writeFileAtomically(path, QByteArray(100000, 'n'), &error)) << c.reason;
        }
        EXPECT_EQ(error, QStringLiteral("Cannot write %1: %2").arg(path, c.reason));
        EXPECT_EQ(test::readFile(path), "old") << c.reason;
        // Even a failed rename must remove the temporary, leaving only the target.
        EXPECT_EQ(namesIn(dir.path()), QStringList{"file.bin"}) << c.reason;
    }

    // Without a fault the file is replaced and keeps its permissions.
    QTemporaryDir dir;
    const QString path = dir.filePath("file.bin");
    test::writeFile(path, "old");
    // The file is made owner read and write only. The check below proves the replacement keeps
    // exactly these bits instead of getting fresh defaults.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(writeFileAtomically(path, "new", nullptr, Durability::UserData));
    EXPECT_EQ(test::readFile(path), "new");
    EXPECT_EQ(QFile::permissions(path) & (QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::WriteOwner);
    EXPECT_EQ(namesIn(dir.path()), QStringList{"file.bin"});
}

// Every writer of the tool's files goes through the safe write: a full disk fails the write,
// says so, and leaves the earlier file as it was.
TEST(SafeWrite, EveryWriterReportsAFullDiskAndKeepsTheOldFile) {
    // Each writer writes its file under the given folder and returns its error text.
    struct Writer {
        const char* name;
        const char* file; // the written file, relative to the folder
        std::function<QString(const QString& folder)> write; // the error text, empty on success
    };
    const Writer writers[] = {
        {"project file", "P/P.nx",
         [](const QString& folder) {
             CDemoDoc doc;
             doc.projectFolder = QDir(folder).filePath("P");
             doc.projectFileName = "P.nx";
             doc.addPage("1.jpg", 1);
             const CDemoDoc::Result saved = doc.OnSaveDocument();
             // A failed save must leave the document marked modified, so the unsaved changes are
             // not treated as saved.
             EXPECT_TRUE(doc.isModified()) << "a failed save keeps the document modified";
             return saved.error;
         }},
        {"CONFIG.txt", "CONFIG.txt",
         [](const QString& folder) {
             QString error;
             ScreenConfig::forNewProject(1).save(QDir(folder).filePath("CONFIG.txt"), &error);
             return error;
         }},
        {"picture", "0.jpg",
         [](const QString& folder) {
             QString error;
             Picture::filled(8, 8, 0xFF0000FF)
                 .saveJpeg(QDir(folder).filePath("0.jpg"), 100, &error);
             return error;
         }},
        {"icon library", "1.ICO",
         [](const QString& folder) {
             const QString source = QDir(folder).filePath("0.bmp");
             Picture::filled(4, 4, 0xFF00FF00).saveBmp(source);
             return generateIconLibrary({iconSource(source)}, QDir(folder).filePath("1.ICO"),
                                        IconLayout::Normal)
                 .error;
         }},
        {"workbook", "VariateConfig.xlsx",
         [](const QString& folder) {
             QString error;
             writeVariableWorkbook({}, QDir(folder).filePath("VariateConfig.xlsx"), &error);
             return error;
         }},
        {"key list", "user-defined keycode.txt",
         [](const QString& folder) {
             UserKeyList keys;
             QString error;
             EXPECT_TRUE(keys.load(QDir(folder).filePath(UserKeyList::fileName()), &error));
             keys.add("0x01", "one");
             keys.save(&error);
             return error;
         }},
        {"library copy", "ICON/2.ICO",
         [](const QString& folder) {
             const QString source = QDir(folder).filePath("2.ICO");
             test::writeFile(source, QByteArray(5000, 'i'));
             QStringList listed;
             // listed must stay empty, so a failed copy adds nothing to the library list.
             const LibraryAddition addition =
                 addLibraryFiles(QDir(folder).filePath("ICON"), listed, {source});
             EXPECT_TRUE(listed.isEmpty());
             return addition.error;
         }},
    };
    for (const Writer& w : writers) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QString::fromLatin1(w.file));
        // Parent folders such as P and ICON are created first so that the old target can be
        // written.
        QDir().mkpath(QFileInfo(target).path());
        test::writeFile(target, "old");
        QString error;
        {
            // The fault matches by file name, so only the target's write fails, with ENOSPC.
            ScopedFaultHook hook(test::failOn(FileOp::Write, QFileInfo(target).fileName(), ENOSPC));
            error = w.write(dir.path());
        }
        EXPECT_EQ(error, QStringLiteral("Cannot write %1: No space left on device").arg(target))
            << w.name;
        EXPECT_EQ(test::readFile(target), "old") << w.name;
        // Other files share these folders, such as source pictures, so only the tool's temporary
        // names are checked for instead of an exact listing.
        for (const QString& name : namesIn(QFileInfo(target).path()))
            EXPECT_FALSE(isOwnTemporaryName(name)) << w.name << ": " << name.toStdString();
    }
}

// A write the system takes only in part is continued, and when the system refuses the rest its
// reason is given (here the file size limit; on a full disk "No space left on device").
TEST(SafeWrite, AShortWriteGivesTheSystemsReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("file.bin");
    test::writeFile(path, "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // With a 4096-byte limit, 10000 bytes can only be written in part, so the write must continue
    // and then report the system's refusal.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = writeFileAtomically(path, QByteArray(10000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit and handler are restored before any check, so later tests run under the original
    // limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("Cannot write %1: File too large").arg(path));
    EXPECT_EQ(test::readFile(path), "old");
    EXPECT_EQ(namesIn(dir.path()), QStringList{"file.bin"});
}

// A target that is not a regular file is refused, not replaced by one.
TEST(SafeWrite, ATargetThatIsNoRegularFileIsRefused) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo"), folder = dir.filePath("folder");
    // The targets are a FIFO, a folder, a link to the FIFO and a link to a device.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo")));
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("to-device")));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"fifo", "it is not a regular file"},
                 {"folder", "it is a folder"},
                 {"to-fifo", "it is not a regular file"},
                 {"to-device", "it is not a regular file"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        QString error;
        EXPECT_FALSE(writeFileAtomically(path, "new", &error)) << c.name;
        // Only the start is compared, because the message may go on after the reason.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write %1: %2").arg(path, c.reason)))
            << error.toStdString();
    }
    struct stat info {};
    // lstat inspects the entry itself, proving the FIFO was not replaced by a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The link stays a link, so nothing was written in its place.
    EXPECT_TRUE(QFileInfo(dir.filePath("to-device")).isSymLink());
    EXPECT_EQ(namesIn(dir.path()), QStringList({"folder", "to-device", "to-fifo"}))
        << "no temporary is left (the FIFO is a system entry, not listed)";
}

// Removing a folder removes links as links: nothing they point to changes, not even its
// permissions, and read-only folders inside go all the same.
TEST(RemoveFolderTree, RemovesLinksAsLinksAndNothingOutside) {
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside"), folder = dir.filePath("folder");
    // Outside holds a read-only file. The tree holds a locked folder with a file and a link to
    // outside, a link to the file, and a dangling link.
    ASSERT_TRUE(QDir().mkpath(outside) && QDir().mkpath(folder + "/locked"));
    test::writeFile(outside + "/precious", "keep");
    QFile::setPermissions(outside + "/precious", QFile::ReadOwner);
    test::writeFile(folder + "/locked/file", "x");
    ASSERT_TRUE(QFile::link(outside, folder + "/locked/to-folder"));
    ASSERT_TRUE(QFile::link(outside + "/precious", folder + "/to-file"));
    ASSERT_TRUE(QFile::link(dir.filePath("nothing"), folder + "/dangling"));
    // Without write permission on locked, its entries cannot be removed as they are, yet the
    // removal must still succeed.
    QFile::setPermissions(folder + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    // A top-level link to outside checks that removing a link path removes only the link.
    ASSERT_TRUE(QFile::link(outside, dir.filePath("link")));

    QString error;
    EXPECT_TRUE(removeFolderTree(dir.filePath("link"), &error)) << error.toStdString();
    EXPECT_TRUE(removeFolderTree(folder, &error)) << error.toStdString();
    EXPECT_TRUE(removeFolderTree(folder, &error)) << "a folder that is gone counts as removed";
    EXPECT_EQ(namesIn(dir.path()), QStringList{"outside"});
    EXPECT_EQ(namesIn(outside), QStringList{"precious"});
    EXPECT_EQ(test::readFile(outside + "/precious"), "keep");
    // 0x7000 covers the owner read, write and execute bits. Only owner read must remain, so the
    // file's permissions were not touched through a link.
    EXPECT_EQ(QFile::permissions(outside + "/precious") & 0x7000, QFile::ReadOwner);
}

TEST(SafeWrite, StaleTemporariesAreRecognisedByTheirOwnForm) {
    // The accepted form is a leading dot, the target name, ".tavo-" and six characters. Four
    // characters, or no leading dot, are rejected.
    EXPECT_TRUE(isOwnTemporaryName(".P.nx.tavo-Ab12xZ"));
    EXPECT_TRUE(isOwnTemporaryName(".12.IMG.tavo-000000"));
    EXPECT_FALSE(isOwnTemporaryName(".config.backup")) << "a user's hidden file";
    EXPECT_FALSE(isOwnTemporaryName("P.nx.tavo-Ab12xZ"));
    EXPECT_FALSE(isOwnTemporaryName(".P.nx.tavo-Ab12"));
}
