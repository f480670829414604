// Generation under failing and interrupted writes: NX_SET is replaced as a whole or not at all.

#include "common/files.h"
#include "common/folderreplacement.h"
#include "common/strings.h"
#include "compiler/generation.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "support/fakeui.h"
#include "support/faults.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavo;
using test::ScopedFaultHook;

namespace {

using Snapshot = QMap<QString, QByteArray>;

// A project built once (its NX_SET is the old set) and then changed so that every file of the
// next build differs: a new control and a new initial value (TAVOII.bin and 22.bin), a changed
// icon library and a new page picture. NX_SET also holds a file of the user's own.
struct ChangedProject {
    QTemporaryDir dir;
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;
    Snapshot before;

    ChangedProject() {
        QString error;
        EXPECT_TRUE(createProject(doc, {dir.path(), "P", QSize(64, 32), 0}, nullptr, &error));
        put("ICON/3.ICO", "icon-old");
        put("FONT/4.DZK", "font");
        put("AUDIO/5.WAV", "wave");
        doc.iconFiles = {"3.ICO"};
        doc.fontFiles = {"4.DZK"};
        doc.audioFiles = {"5.WAV"};
        Picture::filled(64, 32, 0xFFFF0000).saveBmp(doc.folderPath("IMAGE/1.bmp"));
        doc.addPage("1.bmp", 1);
        put("NX_SET/user.txt", "mine");
        EXPECT_TRUE(generate().succeeded()) << output.text().toStdString();
        before = *test::snapshot(nxSet());

        auto variable = KindRegistry::create(*KindRegistry::byKeyword("ASCII"), 0);
        variable->SetBounds(0, 0, 30, 10);
        auto* v = static_cast<CDispVariateASC*>(variable.get());
        v->VP = 0x10;
        v->initialLow = 7;
        doc.pages[0]->container->Add(std::move(variable));
        auto button = std::make_unique<CDiagramEntity>();
        button->SetBounds(0, 12, 30, 30);
        doc.pages[1]->container->Add(std::move(button));
        put("ICON/3.ICO", "icon-new");
        Picture::filled(64, 32, 0xFF00FF00).saveJpeg(doc.folderPath("IMAGE/2.jpg"));
        doc.addPage("2.jpg", 2);
        EXPECT_TRUE(doc.OnSaveDocument());
    }
    void put(const QString& relative, const QByteArray& bytes) {
        test::writeFile(doc.folderPath(relative), bytes);
    }
    QString nxSet() const { return doc.folderPath("NX_SET"); }
    GenerationResult generate() {
        output.clear();
        return generateConfiguration(doc, ui, output);
    }
};

// Hidden entries of the project folder and of NX_SET: what an interrupted run left behind.
QStringList leftovers(const QString& projectFolder) {
    QStringList found;
    for (const QString& folder : {projectFolder, projectFolder + "/NX_SET"})
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name.startsWith(u'.'))
                found << name;
    return found;
}

} // namespace

TEST(GenerationFaults, AFailedWriteLeavesTheOldSetAndNamesFileAndReason) {
    struct Case {
        FileOp op;
        QString file;
        int code;
        int bit;
    };
    const Case cases[] = {
        {FileOp::Write, "/TAVOII.bin", ENOSPC, CombinedFileFailed},
        {FileOp::Write, "/22.bin", ENOSPC, InitialFileFailed},
        {FileOp::Rename, "/CONFIG.txt", EACCES, OutputFolderFailed},
        {FileOp::Write, "/3.ICO", ENOSPC, IconOrAudioCopyFailed},
        {FileOp::Flush, "/4.DZK", EIO, FontCopyFailed},
        {FileOp::Create, "/2.JPG", ENOSPC, PictureFailed},
        {FileOp::Link, "/user.txt", ENOSPC, OutputFolderFailed},
    };
    for (const Case& c : cases) {
        ChangedProject p;
        GenerationResult result;
        {
            ScopedFaultHook hook(test::failOn(c.op, c.file, c.code));
            result = p.generate();
        }
        const std::string name = c.file.toStdString();
        EXPECT_FALSE(result.succeeded()) << name;
        EXPECT_EQ(result.errorCode, c.bit) << name;
        EXPECT_EQ(result.resultText, strings::format(114, {c.bit})) << name;
        EXPECT_TRUE(result.problems.contains(QStringLiteral("Cannot write %1%2: %3")
                                                 .arg(p.nxSet(), c.file, systemErrorText(c.code))))
            << name << ": " << result.problems.join('|').toStdString();
        EXPECT_TRUE(p.output.text().contains("was left as it was")) << name;
        EXPECT_EQ(test::snapshot(p.nxSet()), p.before) << name;
        EXPECT_TRUE(leftovers(p.doc.projectFolder).isEmpty()) << name;
    }

    // The folder itself: it cannot be written, or the new set cannot take its place.
    for (FileOp op : {FileOp::MakeFolder, FileOp::Exchange}) {
        ChangedProject p;
        GenerationResult result;
        {
            ScopedFaultHook hook([op](FileOp o, const QString&) { return o == op ? EACCES : 0; });
            result = p.generate();
        }
        EXPECT_EQ(result.errorCode, OutputFolderFailed);
        EXPECT_EQ(result.problems.value(0),
                  QStringLiteral("Cannot write %1: Permission denied").arg(p.nxSet()));
        EXPECT_EQ(test::snapshot(p.nxSet()), p.before);
        EXPECT_TRUE(leftovers(p.doc.projectFolder).isEmpty());
    }
}

TEST(GenerationFaults, AFailedSaveIsNotReportedAsSuccess) {
    ChangedProject p;
    const QByteArray saved = test::readFile(p.doc.projectFilePath());
    // A change the save has to write: a file that holds the document's bytes stays as it is.
    p.doc.pages[1]->container->GetAt(0)->OffsetBounds(1, 0);
    p.doc.setModified(true);
    GenerationResult result;
    {
        ScopedFaultHook hook(test::failOn(FileOp::Write, "/P.nx", ENOSPC));
        result = p.generate();
    }
    const QString reason =
        QStringLiteral("Cannot write %1: No space left on device").arg(p.doc.projectFilePath());
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.errorCode, 0);
    EXPECT_NE(result.resultText, strings::text(113));
    EXPECT_TRUE(result.resultText.contains("could not be saved"));
    EXPECT_TRUE(p.output.text().contains("Save file-failure\n" + reason + "\n"));
    EXPECT_EQ(p.ui.texts().value(0), strings::text(strings::SaveFailed) + '\n' + reason);
    EXPECT_EQ(test::readFile(p.doc.projectFilePath()), saved);
    EXPECT_TRUE(p.doc.isModified());
}

TEST(GenerationFaults, TemporariesOfInterruptedRunsGoAtTheNextBuild) {
    ChangedProject p;
    p.put("NX_SET/.12.IMG.x1Y2z3", "old tool");
    p.put("NX_SET/.TAVOII.bin.tavo-abcdef", "ours");
    p.put("P.nx.Ab12cd", "old tool");
    p.put(".P.nx.tavo-Ab12cd", "ours");
    p.put(".config.backup", "the user's");
    QDir(p.doc.projectFolder).mkpath(".NX_SET.build/sub");
    ASSERT_TRUE(p.generate().succeeded()) << p.output.text().toStdString();
    EXPECT_EQ(QDir(p.doc.projectFolder).entryList(QDir::Files | QDir::Hidden),
              QStringList({".config.backup", "CONFIG.txt", "P.nx"}));
    EXPECT_TRUE(leftovers(p.doc.projectFolder) == QStringList{".config.backup"});
}

// An output folder that is a link is replaced as a link: the project gets a real NX_SET and the
// folder the link pointed to keeps exactly what it held.
TEST(GenerationFaults, AnOutputFolderThatIsALinkIsReplacedAsALink) {
    ChangedProject p;
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath("module-disk");
    ASSERT_TRUE(QDir().rename(p.nxSet(), real));
    ASSERT_TRUE(QFile::link(real, p.nxSet()));
    const Snapshot outside = *test::snapshot(real);
    ASSERT_TRUE(p.generate().succeeded()) << p.output.text().toStdString();
    EXPECT_FALSE(QFileInfo(p.nxSet()).isSymLink());
    EXPECT_TRUE(QFile::exists(p.nxSet() + "/2.JPG"));
    EXPECT_TRUE(QFile::exists(p.nxSet() + "/1.IMG")) << "made anew, not taken from the link";
    EXPECT_EQ(test::snapshot(real), outside);
    EXPECT_EQ(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"module-disk"});
}

// A run killed at any file operation (the fault hook kills the process at the k-th one) leaves
// NX_SET wholly old or wholly new: TAVOII.bin and 22.bin of one run, every library copy present.
// Where the file system cannot exchange folders the swap takes two renames, and opening the
// project finishes it. The next build leaves no temporaries.
TEST(GenerationFaults, AKillAtAnyFileOperationLeavesTheOldOrTheNewSet) {
    for (const bool exchange : {true, false}) {
        ChangedProject p;
        const QString project = p.doc.projectFolder;
        const auto faults = [exchange](FileOp op) {
            return !exchange && op == FileOp::Exchange ? EINVAL : 0;
        };

        // An uninterrupted run counts the operations and gives the new set.
        QTemporaryDir work;
        ASSERT_TRUE(test::copyTree(project, work.filePath("whole")));
        std::atomic<int> operations{0};
        {
            CDemoDoc doc;
            ASSERT_TRUE(doc.OnOpenDocument(work.filePath("whole/P.nx")));
            ScopedFaultHook hook([&](FileOp op, const QString&) {
                ++operations;
                return faults(op);
            });
            ASSERT_TRUE(generateConfiguration(doc, p.ui, p.output).succeeded());
        }
        const Snapshot after = *test::snapshot(work.filePath("whole/NX_SET"));
        ASSERT_NE(after, p.before);
        ASSERT_GT(operations, 20);

        for (int k = 1; k <= operations; ++k) {
            const QString copy = work.filePath(QString::number(k));
            ASSERT_TRUE(test::copyTree(project, copy));
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                CDemoDoc doc;
                test::FakeUi ui;
                TextOutput output;
                if (!doc.OnOpenDocument(copy + "/P.nx"))
                    _exit(2);
                std::atomic<int> count{0};
                setFileFaultHook([&](FileOp op, const QString&) {
                    if (++count == k)
                        ::kill(::getpid(), SIGKILL);
                    return faults(op);
                });
                generateConfiguration(doc, ui, output);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "run " << k << " was not killed";

            if (!exchange)
                FolderReplacement::recover(copy + "/NX_SET");
            const std::optional<Snapshot> found = test::snapshot(copy + "/NX_SET");
            ASSERT_TRUE(found) << "killed at operation " << k << ": NX_SET is gone";
            EXPECT_TRUE(*found == p.before || *found == after)
                << (exchange ? "" : "two renames, ") << "killed at operation " << k << ": "
                << found->keys().join(' ').toStdString();

            CDemoDoc doc;
            test::FakeUi ui;
            TextOutput output;
            ASSERT_TRUE(doc.OnOpenDocument(copy + "/P.nx")) << k;
            EXPECT_TRUE(generateConfiguration(doc, ui, output).succeeded()) << k;
            EXPECT_EQ(test::snapshot(copy + "/NX_SET"), after) << k;
            EXPECT_TRUE(leftovers(copy).isEmpty())
                << "killed at operation " << k << ": " << leftovers(copy).join(' ').toStdString();
        }
    }
}
