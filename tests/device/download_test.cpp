/*
 * Tests the download of a project's NX_SET folder to a module's disk and to a chosen drive, plus
 * the checks and the dialog session around it. DiskDownloadJob is run with DownloadOptions that
 * decide which file types on the disk survive the clean-up and which project files are copied. A
 * FaultyVolume injects read-back corruption, write protection, a full disk or a vanishing volume.
 * Reports gathers the signals a job emits, and each test compares them with the exact sequence of
 * text lines it expects. DiskDownloadSession is driven through FakeDrives and FakeUi; it runs the
 * copy on a worker thread and refuses a second download while one is running.
 */
#include "common/settingsstore.h"
#include "device/download.h"
#include "device/downloadsession.h"
#include "support/fakedrives.h"
#include "support/fakeui.h"
#include "support/faultyvolume.h"
#include "support/printers.h"
#include "support/waituntil.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

using namespace tavo;
using namespace tavo::downloadtexts;
using Tree = QMap<QString, QByteArray>;
using test::FakeDrives;
using test::FakeUi;
using test::FaultyVolume;
using test::waitUntil;

namespace {

// Keys may hold slashes, as in "sub/keep.bin", so each file's parent path is created first.
// ASSERT_TRUE in this void helper returns only from the helper, so the calling test goes on after
// a failed open.
void makeTree(const QString& folder, const Tree& tree) {
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(it.value());
    }
}

// Every file below a folder (hidden ones too) by relative path, with its bytes.
Tree readTree(const QString& folder) {
    Tree tree;
    // QDir::Files leaves out directories, so an empty subfolder never shows up. QDir::Hidden adds
    // dot-files, so a stray hidden file left behind by a job would also be caught.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Keys are relative paths with '/' separators, so they compare directly with the Tree
        // literals written in the tests.
        tree.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return tree;
}

// QMap keeps its keys sorted, so the expected lists are written in that order, e.g. "1.WAV",
// "2.DZK", "2.ICO", "5.IMG", "TAVOII.bin".
QStringList names(const Tree& tree) {
    return tree.keys();
}

// What a job reported, in order.
struct Reports {
    // lines and statuses are parallel: index i of each comes from the same line signal.
    QStringList lines;
    QList<int> statuses;
    QStringList failed;
    // range and fileCount stay -1 when their signal never came; steps counts progressStep
    // emissions.
    int range = -1;
    int steps = 0;
    int fileCount = -1;
};

// Works for any source with line, fileFailed, progressRange and progressStep signals, which covers
// both job types and the session. The lambdas hold a reference to reports, so reports must outlive
// every emission from source.
template <class Source> void record(Source& source, Reports& reports) {
    QObject::connect(&source, &Source::line, [&reports](const QString& text, int status) {
        reports.lines << text;
        reports.statuses << status;
    });
    // Only the failed file's name is kept, in emission order; the second argument is ignored.
    QObject::connect(&source, &Source::fileFailed,
                     [&reports](const QString& name, const QString&) { reports.failed << name; });
    QObject::connect(&source, &Source::progressRange, [&reports](int n) { reports.range = n; });
    QObject::connect(&source, &Source::progressStep, [&reports] { ++reports.steps; });
}

// A project folder with its NX_SET and a disk folder (the TAVO_USER volume's root).
struct Folders {
    // Declared first because members are initialised in declaration order: the paths below need
    // dir to exist already. Everything under it is removed when Folders is destroyed.
    QTemporaryDir dir;
    QString project = dir.filePath(QStringLiteral("project"));
    QString source = dir.filePath(QStringLiteral("project/NX_SET"));
    QString disk = dir.filePath(QStringLiteral("disk"));
    QString target = dir.filePath(QStringLiteral("disk/NX_SET"));

    // With diskFiles as nullopt the disk gets no NX_SET, so the job has to create it; an empty
    // Tree still creates an empty NX_SET.
    Folders(const Tree& projectFiles, const std::optional<Tree>& diskFiles) {
        QDir().mkpath(source);
        QDir().mkpath(disk);
        makeTree(source, projectFiles);
        if (diskFiles) {
            QDir().mkpath(target);
            makeTree(target, *diskFiles);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Clean-up and copy rules of the download to the module's disk

struct RuleCase {
    const char* name;
    DownloadOptions options;
    // With nullopt the expected report has createFolder instead of keepFolder, deletions and
    // allDeleted.
    std::optional<Tree> disk; // nullopt: the disk has no NX_SET folder yet
    Tree project;
    // Sorted names, as readTree and names return them.
    QStringList after; // the disk's NX_SET afterwards
    // How many "deleted" lines the clean-up reports.
    int deletions;
    // The files expected to be copied, also in the order of their download lines.
    QStringList copied;
};

// gtest prints a parameter through this overload in failure messages; only the case name is shown.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class DiskRules : public testing::TestWithParam<RuleCase> {};

// The report sequence is rebuilt in full: beReady; then either keepFolder, one deleted per removed
// file and allDeleted, or createFolder; then counting, asFollows, preparing, one download line per
// copied file, allDownload and allSucceeded.
TEST_P(DiskRules, CleansAndCopiesByTheOptions) {
    const RuleCase& c = GetParam();
    Folders s(c.project, c.disk);
    DiskDownloadJob job(s.source, s.disk, c.options);
    Reports reports;
    record(job, reports);
    EXPECT_EQ(job.run(), DownloadOutcome::AllCopied);

    const Tree after = readTree(s.target);
    EXPECT_EQ(names(after), c.after);
    // Only copied files are compared with the project's bytes; files kept on the disk keep
    // whatever they held.
    for (const QString& name : c.copied)
        EXPECT_EQ(after.value(name), c.project.value(name)) << name.toStdString();
    EXPECT_EQ(readTree(s.source), c.project) << "the project's NX_SET is never changed";

    QStringList expected{beReady};
    if (c.disk) {
        expected << keepFolder;
        for (int i = 0; i < c.deletions; ++i)
            expected << deleted;
        expected << allDeleted;
    } else {
        expected << createFolder;
    }
    expected << counting << asFollows << preparing;
    for (const QString& name : c.copied)
        expected << download + name + successful;
    expected << allDownload << allSucceeded;
    EXPECT_EQ(reports.lines, expected);
    // Only the last line's status is checked here; the final line carries 2.
    EXPECT_EQ(reports.statuses.last(), 2);
    // Both equal the number of copied files, e.g. 3 in NoOption and 1 in PicturesKeptOut.
    EXPECT_EQ(reports.range, c.copied.size());
    EXPECT_EQ(reports.steps, c.copied.size());
}

// Worked case NoOption: a.IMG, b.txt and c.HZK are deleted (3 deletions), sub/keep.bin stays, and
// the three top-level project files are copied, while project's sub/inner.bin is not. The lambda
// turns each case name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Download, DiskRules,
    testing::Values(
        // Without options every file of the folder goes (subfolders stay) and every file of the
        // project's folder is copied, whatever its type; subfolders are not copied.
        RuleCase{"NoOption",
                 {},
                 Tree{{"a.IMG", "old"}, {"b.txt", "old"}, {"c.HZK", "old"}, {"sub/keep.bin", "k"}},
                 Tree{{"ConfigTouch.bin", "touch"},
                      {"0.IMG", "picture"},
                      {"0_NORD_ASC.HZK", "font"},
                      {"sub/inner.bin", "x"}},
                 {"0.IMG", "0_NORD_ASC.HZK", "ConfigTouch.bin", "sub/keep.bin"},
                 3,
                 {"0.IMG", "0_NORD_ASC.HZK", "ConfigTouch.bin"}},
        // Pictures kept out: the disk keeps its pictures and receives the configuration; the
        // unknown .HZK is neither kept on the disk nor copied; icons are not kept out.
        RuleCase{"PicturesKeptOut",
                 {.pictures = true},
                 Tree{{"5.IMG", "kept"},
                      {"6.JPG", "kept"},
                      {"old.bin", "o"},
                      {"9.HZK", "f"},
                      {"3.ICO", "i"}},
                 Tree{{"ConfigTouch.bin", "touch"}, {"0.IMG", "new"}, {"0_NORD_ASC.HZK", "f"}},
                 {"5.IMG", "6.JPG", "ConfigTouch.bin"},
                 3,
                 {"ConfigTouch.bin"}},
        // Every file on the disk is of a kept type: nothing to delete, no initialisation.
        RuleCase{"EverythingKept",
                 {.pictures = true, .fonts = true, .audio = true},
                 Tree{{"5.IMG", "kept"}, {"2.DZK", "kept"}, {"1.WAV", "kept"}},
                 Tree{{"TAVOII.bin", "config"},
                      {"1.IMG", "p"},
                      {"3.DZK", "f"},
                      {"4.MP3", "a"},
                      {"2.ICO", "i"}},
                 {"1.WAV", "2.DZK", "2.ICO", "5.IMG", "TAVOII.bin"},
                 0,
                 {"2.ICO", "TAVOII.bin"}},
        // No NX_SET folder on the disk yet: it is made.
        RuleCase{"NewFolder",
                 {.manual = true},
                 std::nullopt,
                 Tree{{"22.bin", "m"}, {"CONFIG.txt", "c"}, {"intro.AVI", "v"}},
                 {"22.bin", "CONFIG.txt"},
                 0,
                 {"22.bin", "CONFIG.txt"}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Failing copies

struct FaultCase {
    const char* name;
    // Sets up the faults on the volume; it receives the folders because the VolumeRemoved case
    // needs the disk path.
    std::function<void(FaultyVolume&, const Folders&)> arrange;
    // Names expected from fileFailed, in order.
    QStringList failed;
    // Sorted names left in the disk's NX_SET afterwards.
    QStringList after;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class DiskFaults : public testing::TestWithParam<FaultCase> {};

// The disk starts with b.IMG and old.txt, and no options are set, so the clean-up removes both
// unless a fault keeps one.
TEST_P(DiskFaults, AFailedFileLeavesNoCopyAndTheRestGoesOn) {
    const FaultCase& c = GetParam();
    // b.IMG holds 3 << 20, that is 3,145,728, bytes of 'p'.
    const Tree project{{"a.bin", "config"}, {"b.IMG", QByteArray(3 << 20, 'p')}, {"c.ICO", "i"}};
    Folders s(project, Tree{{"b.IMG", "old"}, {"old.txt", "o"}});
    auto volume = std::make_shared<FaultyVolume>();
    c.arrange(*volume, s);
    // The faults arranged by the case reach the job through this shared volume.
    DiskDownloadJob job(s.source, s.disk, {}, volume);
    Reports reports;
    record(job, reports);
    EXPECT_EQ(job.run(), DownloadOutcome::SomeFailed);

    EXPECT_EQ(reports.failed, c.failed);
    // Each project file must have a download line, ending in failure when the case expects it to
    // fail and in successful otherwise.
    for (const QString& name : project.keys())
        EXPECT_TRUE(reports.lines.contains(download + name +
                                           (c.failed.contains(name) ? failure : successful)))
            << name.toStdString();
    EXPECT_EQ(reports.lines.last(), someFailed);
    // All three files count as steps even when some fail.
    EXPECT_EQ(reports.steps, 3) << "every file was tried";
    const Tree after = readTree(s.target);
    EXPECT_EQ(names(after), c.after) << "no partial or differing copy is left";
    // A failed file that is still listed, as b.IMG under WriteProtected, keeps its old bytes, so
    // only the other files are compared with the project.
    for (const QString& name : c.after) {
        if (!c.failed.contains(name)) {
            EXPECT_EQ(after.value(name), project.value(name));
        }
    }
    EXPECT_EQ(readTree(s.source), project);
}

// Per case: ReadBackDiffers and DiskFull leave no b.IMG at all; WriteProtected leaves the old
// b.IMG; VolumeRemoved leaves nothing, because the disk folder itself goes away.
INSTANTIATE_TEST_SUITE_P(
    Download, DiskFaults,
    testing::Values(FaultCase{"ReadBackDiffers",
                              [](FaultyVolume& v, const Folders&) { v.corrupting = {"b.IMG"}; },
                              {"b.IMG"},
                              {"a.bin", "c.ICO"}},
                    // A write-protected file survives the clean-up and cannot be replaced.
                    FaultCase{"WriteProtected",
                              [](FaultyVolume& v, const Folders&) { v.writeProtected = {"b.IMG"}; },
                              {"b.IMG"},
                              {"a.bin", "b.IMG", "c.ICO"}},
                    FaultCase{"DiskFull",
                              [](FaultyVolume& v, const Folders&) { v.full = {"b.IMG"}; },
                              {"b.IMG"},
                              {"a.bin", "c.ICO"}},
                    // The volume goes away while the first file is written: every file fails.
                    FaultCase{"VolumeRemoved",
                              [](FaultyVolume& v, const Folders& s) {
                                  // The write of a.bin triggers the removal, and the folder
                                  // removed is the disk root, so the target disappears along with
                                  // it.
                                  v.vanishAfter = QStringLiteral("a.bin");
                                  v.vanishFolder = s.disk;
                              },
                              {"a.bin", "b.IMG", "c.ICO"},
                              {}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The protected a.bin is also a project file; the job still runs the copy and reports SomeFailed,
// while x.txt is cleaned away.
TEST(Download, WriteProtectedFileKeepsItsOldBytes) {
    Folders s(Tree{{"a.bin", "new"}}, Tree{{"a.bin", "old"}, {"x.txt", "x"}});
    auto volume = std::make_shared<FaultyVolume>();
    volume->writeProtected = {"a.bin"};
    DiskDownloadJob job(s.source, s.disk, {}, volume);
    EXPECT_EQ(job.run(), DownloadOutcome::SomeFailed);
    EXPECT_EQ(readTree(s.target), (Tree{{"a.bin", "old"}}));
}

// Unlike the previous test, the protected x.bin is not in the project: the clean-up fails, the
// outcome is NeedsInitialisation and nothing is copied.
TEST(Download, FolderThatCannotBeCleanedIsNotCopiedInto) {
    Folders s(Tree{{"a.bin", "new"}}, Tree{{"x.bin", "old"}, {"5.IMG", "kept"}});
    auto volume = std::make_shared<FaultyVolume>();
    volume->writeProtected = {"x.bin"};
    DiskDownloadJob job(s.source, s.disk, {.pictures = true}, volume);
    Reports reports;
    record(job, reports);
    EXPECT_EQ(job.run(), DownloadOutcome::NeedsInitialisation);
    // The report stops after allDeleted, with no counting or download lines.
    EXPECT_EQ(reports.lines, (QStringList{beReady, keepFolder, allDeleted}));
    // 5.IMG stays through the pictures option, x.bin stays through its protection, and a.bin never
    // arrives.
    EXPECT_EQ(names(readTree(s.target)), (QStringList{"5.IMG", "x.bin"}));
}

// ---------------------------------------------------------------------------------------------
// Download to a chosen drive

TEST(UsbDownload, EmptiesTheFolderFirstAndReportsAFileThatCannotBeReplaced) {
    // sub/x.bin is counted but, like the other subfolder files, it is not downloaded.
    const Tree project{{"a.bin", "a"}, {"p.IMG", "p"}, {"c.JPG", "c"}, {"sub/x.bin", "x"}};
    Folders s(project, Tree{{"a.bin", "old"}, {"p.IMG", "old"}, {"z.WAV", "old"}, {"d/y", "y"}});
    auto volume = std::make_shared<FaultyVolume>();
    volume->writeProtected = {"p.IMG"};
    // This job takes no DownloadOptions: every top-level file on the target is removed, but the
    // subfolder d stays.
    UsbDownloadJob job(s.source, s.disk, volume);
    Reports reports;
    record(job, reports);
    QObject::connect(&job, &UsbDownloadJob::fileCount, [&](int n) { reports.fileCount = n; });
    EXPECT_EQ(job.run(), DownloadOutcome::SomeFailed);

    // Four files: a.bin, c.JPG, p.IMG and sub/x.bin.
    EXPECT_EQ(reports.fileCount, 4) << "counted below the source folder";
    // Download lines come in sorted order a.bin, c.JPG, p.IMG. The failure line carries status 1
    // and the final someFailed line carries 2.
    EXPECT_EQ(reports.lines, (QStringList{usbReady, asFollows, download + "a.bin" + successful,
                                          download + "c.JPG" + successful,
                                          download + "p.IMG" + failure, someFailed}));
    EXPECT_EQ(reports.statuses, (QList<int>{0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(readTree(s.target),
              (Tree{{"a.bin", "a"}, {"c.JPG", "c"}, {"p.IMG", "old"}, {"d/y", "y"}}));

    // Without the protection the next run copies everything; earlier copies are emptied first.
    UsbDownloadJob again(s.source, s.disk);
    // This run uses no FaultyVolume, so the old p.IMG can now be replaced.
    Reports second;
    record(again, second);
    EXPECT_EQ(again.run(), DownloadOutcome::AllCopied);
    EXPECT_EQ(second.lines.last(), allSucceeded);
    EXPECT_EQ(readTree(s.target).value("p.IMG"), "p");
    EXPECT_EQ(readTree(s.source), project);
}

// ---------------------------------------------------------------------------------------------
// Checks before a download

TEST(Download, SystemDiskResolutionCheck) {
    // expected points to a downloadtexts string or to the local empty none, which means the disk
    // passes. A null content writes no file; QByteArray() is null, unlike an empty literal.
    struct Case {
        const char* fileName;
        QByteArray content; // null: no file
        const QString* expected;
    };
    const QString none;
    // Accepted: extra keys, an upper-case file name, CRLF line ends and spaces around '='.
    // Refused: a wrong height, Height before Width, bare numbers, and Width without Height. A
    // missing file asks for addSysinit.
    const Case cases[] = {
        {"sysinit.ini", "Width=800\nHeight=480\nOther=1\n", &none},
        {"SYSINIT.INI", "Width = 800\r\nHeight= 480\r\n", &none},
        {"sysinit.ini", "Width=800\nHeight=600\n", &resolutionMismatch},
        {"sysinit.ini", "Height=480\nWidth=800\n", &resolutionMismatch},
        {"sysinit.ini", "800\n480\n", &resolutionMismatch},
        {"sysinit.ini", "Width=800", &resolutionMismatch},
        {"sysinit.ini", QByteArray(), &addSysinit},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps an earlier case's file from being seen.
        QTemporaryDir root;
        if (!c.content.isNull()) {
            QFile file(root.filePath(QLatin1String(c.fileName)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        // 800 by 480 is the resolution the project expects. The content is streamed so a failure
        // shows which case it was.
        EXPECT_EQ(checkSystemDisk(root.path(), 800, 480), *c.expected) << c.content.constData();
    }
}

// A non-empty string means the target is refused. The target is refused when it equals the source
// or lies inside it. NX_SET2 shares the source's text as a prefix yet is accepted, so the check
// compares folders rather than plain string prefixes.
TEST(Download, TargetInsideTheProjectOutputIsRefused) {
    QTemporaryDir dir;
    const QString source = dir.filePath("p/NX_SET");
    QDir().mkpath(source);
    EXPECT_FALSE(checkTargetFolder(source, dir.filePath("p/NX_SET")).isEmpty());
    EXPECT_FALSE(checkTargetFolder(source, dir.filePath("p/NX_SET/NX_SET")).isEmpty());
    EXPECT_TRUE(checkTargetFolder(source, dir.filePath("disk/NX_SET")).isEmpty());
    EXPECT_TRUE(checkTargetFolder(source, dir.filePath("p/NX_SET2")).isEmpty());
}

TEST(Download, OptionsPersistUnderTheirSettingsKeys) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("s.ini"));
    // A store with no saved options loads the defaults.
    EXPECT_EQ(DownloadOptions::load(store), DownloadOptions{});
    const DownloadOptions options{.pictures = true, .audio = true, .manual = true};
    options.save(store);
    store.sync();
    // All values live in the LastFile group. The three options that are set write 1 under these
    // keys, and the remaining keys write 0.
    for (const char* key : {"checkJpg", "Audio", "UserAvi"})
        EXPECT_EQ(store.value("LastFile", key).toInt(), 1) << key;
    for (const char* key : {"checkHzkII", "checkIconII"})
        EXPECT_EQ(store.value("LastFile", key).toInt(), 0) << key;
    // A new store on the same file, after sync, reads back the same options.
    EXPECT_EQ(DownloadOptions::load(SettingsStore(dir.filePath("s.ini"))), options);

    QString unknown;
    // Names are separated by commas, may carry spaces and are matched regardless of case.
    EXPECT_EQ(DownloadOptions::fromNames("pictures, Audio,manual", &unknown), options);
    // One unknown name makes the whole result nullopt, and that name is written to unknown.
    EXPECT_EQ(DownloadOptions::fromNames("fonts,videos", &unknown), std::nullopt);
    EXPECT_EQ(unknown, "videos");
}

// ---------------------------------------------------------------------------------------------
// The session behind the dialog: disks, checks, worker thread, initialisation

namespace {

// Shared fixture for the session tests. drives and ui are declared before session because session
// is constructed with them and members are initialised in declaration order. The project's NX_SET
// holds TAVOII.bin and 0.IMG.
struct SessionSetup {
    FakeDrives drives;
    FakeUi ui;
    DiskDownloadSession session{drives, ui};
    QTemporaryDir project;
    Reports reports;
    // Holds the flag from the last finished signal; empty until one arrives.
    std::optional<bool> finished;
    // Becomes false if any line signal is delivered on a thread other than the application's.
    bool reportsOnMainThread = true;

    SessionSetup() {
        QDir().mkpath(project.filePath("NX_SET"));
        makeTree(project.filePath("NX_SET"), Tree{{"TAVOII.bin", "t"}, {"0.IMG", "p"}});
        // The 800 by 480 resolution is what the system disk's sysinit.ini must match.
        session.setProject(project.path(), 800, 480);
        record(session, reports);
        QObject::connect(&session, &DiskDownloadSession::line, [this] {
            reportsOnMainThread &= QThread::currentThread() == qApp->thread();
        });
        QObject::connect(&session, &DiskDownloadSession::finished,
                         [this](bool all) { finished = all; });
    }
    // Returns false at once when download refuses to start. Otherwise it returns waitUntil's
    // result on whether finished was emitted; finished is cleared first so an earlier run's value
    // cannot satisfy the wait.
    bool run() {
        finished.reset();
        if (!session.download())
            return false;
        return waitUntil([this] { return finished.has_value(); });
    }
};

} // namespace

// With no disks the status is notConnected. The system disk alone already gives connected, but
// download needs the user disk. Both check failures show a UI text and leave the user disk
// untouched; only a matching sysinit.ini lets the copy run.
TEST(DownloadSession, ScansDisksChecksTheSystemDiskAndCopiesOnAWorker) {
    SessionSetup s;
    s.session.scan();
    EXPECT_EQ(s.session.statusText(), notConnected);
    EXPECT_FALSE(s.session.download()) << "no TAVO_USER disk: nothing happens";

    const RemovableVolume sys = s.drives.plug(systemLabel);
    s.session.scan();
    EXPECT_EQ(s.session.statusText(), connected);
    const RemovableVolume user = s.drives.plug(userLabel);
    s.session.scan();
    ASSERT_TRUE(s.session.disks().user);
    EXPECT_EQ(s.session.disks().user->mountPoint, user.mountPoint);

    // TAVO_SYS without sysinit.ini, then with the wrong resolution: stopped before any change.
    makeTree(user.mountPoint, Tree{{"NX_SET/old.bin", "o"}});
    // The system disk has no sysinit.ini yet, so download refuses and shows addSysinit.
    EXPECT_FALSE(s.session.download());
    makeTree(sys.mountPoint, Tree{{"sysinit.ini", "W=800\nH=600\n"}});
    EXPECT_FALSE(s.session.download());
    EXPECT_EQ(s.ui.texts(), (QStringList{addSysinit, resolutionMismatch}));
    EXPECT_EQ(names(readTree(user.mountPoint)), QStringList{"NX_SET/old.bin"});

    makeTree(sys.mountPoint, Tree{{"sysinit.ini", "W=800\nH=480\n"}});
    ASSERT_TRUE(s.run());
    EXPECT_TRUE(*s.finished);
    EXPECT_TRUE(s.reportsOnMainThread);
    EXPECT_EQ(s.reports.lines.last(), allSucceeded);
    // Equal trees also show that old.bin was cleaned out of the disk.
    EXPECT_EQ(readTree(QDir(user.mountPoint).filePath("NX_SET")),
              readTree(s.project.filePath("NX_SET")));
    EXPECT_FALSE(s.session.running());
}

// onWritten blocks the worker on an empty semaphore after a write, so the session stays running
// while the test tries a second download of each kind.
TEST(DownloadSession, OneDownloadAtATime) {
    SessionSetup s;
    s.drives.plug(userLabel);
    s.session.scan();
    QSemaphore gate;
    auto volume = std::make_shared<FaultyVolume>();
    volume->onWritten = [&gate] { gate.acquire(); };
    s.session.setVolumeIo(volume);
    ASSERT_TRUE(s.session.download());
    EXPECT_TRUE(s.session.running());

    EXPECT_FALSE(s.session.download());
    EXPECT_EQ(s.ui.texts(), QStringList{alreadyRunning});
    UsbDownload usb;
    QTemporaryDir drive;
    // The USB download sees the running disk download too, so the two kinds of download exclude
    // each other.
    EXPECT_EQ(usb.start(s.project.path(), drive.path()), alreadyRunning);
    EXPECT_FALSE(QDir(drive.filePath("NX_SET")).exists());

    // Each acquire() takes one permit, so 10 permits let the blocked worker go on.
    gate.release(10);
    ASSERT_TRUE(waitUntil([&] { return s.finished.has_value(); }));
    EXPECT_TRUE(*s.finished);
    ASSERT_TRUE(waitUntil([] { return !downloadRunning(); }));
    // An empty string means start accepted the download.
    EXPECT_EQ(usb.start(s.project.path(), drive.path()), QString());
    ASSERT_TRUE(waitUntil([&] { return !usb.running(); }));
}

// With the project's NX_SET gone, download shows exactly one message, which names F7, and the
// disk's old file stays.
TEST(DownloadSession, MissingOutputFolderStopsBeforeTheDisk) {
    SessionSetup s;
    const RemovableVolume user = s.drives.plug(userLabel);
    makeTree(user.mountPoint, Tree{{"NX_SET/old.bin", "o"}});
    s.session.scan();
    QDir(s.project.filePath("NX_SET")).removeRecursively();
    EXPECT_FALSE(s.session.download());
    ASSERT_EQ(s.ui.messages.size(), 1);
    EXPECT_TRUE(s.ui.messages[0].text.contains("F7"));
    EXPECT_EQ(names(readTree(user.mountPoint)), QStringList{"NX_SET/old.bin"});
}

// The write-protected x.bin makes the clean-up fail, so finished reports false in every case. Only
// a removable disk is offered initialisation, and it is formatted only on Yes.
TEST(DownloadSession, DiskThatCannotBeCleanedIsInitialisedOnlyWhenConfirmed) {
    struct Case {
        const char* name;
        bool removable;
        std::optional<Answer> answer; // nullopt: never asked
        bool formatted;
    };
    for (const Case& c :
         {Case{"confirmed", true, Answer::Yes, true}, Case{"declined", true, Answer::No, false},
          Case{"not removable", false, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        SessionSetup s;
        // The second argument sets whether the fake volume is removable.
        const RemovableVolume user = s.drives.plug(userLabel, c.removable);
        makeTree(user.mountPoint, Tree{{"NX_SET/x.bin", "old"}});
        s.session.scan();
        auto volume = std::make_shared<FaultyVolume>();
        volume->writeProtected = {"x.bin"};
        s.session.setVolumeIo(volume);
        if (c.answer)
            s.ui.answers.push_back(*c.answer);
        ASSERT_TRUE(s.run());
        EXPECT_FALSE(*s.finished);

        // Every queued answer was consumed, so a queued question was indeed asked.
        EXPECT_EQ(s.ui.answers.size(), 0u);
        // The first message counts as the question when it names the device and "8.0 GB".
        const bool asked = !s.ui.messages.isEmpty() &&
                           s.ui.messages[0].text.contains(user.device) &&
                           s.ui.messages[0].text.contains("8.0 GB");
        EXPECT_EQ(asked, c.answer.has_value()) << "the question names the device and its size";
        EXPECT_EQ(s.drives.formatted().size(), c.formatted ? 1 : 0);
        EXPECT_FALSE(s.reports.lines.contains(counting)) << "nothing is copied";
        if (c.formatted) {
            EXPECT_TRUE(s.reports.lines.contains(initialising));
            EXPECT_TRUE(s.reports.lines.contains(initialised));
            EXPECT_EQ(s.ui.texts().last(), downloadAgain);
            // After formatting the mount point is empty, and the UI last asks for downloadAgain.
            EXPECT_TRUE(readTree(user.mountPoint).isEmpty());
        } else {
            EXPECT_FALSE(s.reports.lines.contains(initialising));
            EXPECT_EQ(names(readTree(user.mountPoint)), QStringList{"NX_SET/x.bin"});
        }
    }
}
