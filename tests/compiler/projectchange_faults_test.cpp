// The commands that rewrite a project (rotation, resolution change) on a full disk and when
// killed: the project is left wholly as it was or wholly changed, never a mixture.

#include "common/files.h"
#include "model/diagramentity.h"
#include "model/uiservices.h"
#include "operations/resolution.h"
#include "operations/rotateproject.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "support/faults.h"
#include "support/printers.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavo;
using test::ScopedFaultHook;

namespace {

using Snapshot = QMap<QString, QByteArray>;

// A saved 64 x 32 project turned by a quarter (R4=03, so TEMP is in use) with a BMP page and a
// control, built once: NX_SET holds its module pictures.
void makeProject(const QString& folder) {
    CDemoDoc doc;
    QString error;
    ASSERT_TRUE(createProject(doc, {folder, "P", QSize(64, 32), 0}, nullptr, &error));
    QByteArray config = test::readFile(doc.folderPath("CONFIG.txt"));
    test::writeFile(doc.folderPath("CONFIG.txt"), config.replace("R4=00;", "R4=03;"));
    Picture::filled(64, 32, 0xFF336699).saveBmp(doc.folderPath("IMAGE/1.bmp"));
    doc.addPage("1.bmp", 1);
    auto entity = std::make_unique<CDiagramEntity>();
    entity->SetBounds(10, 10, 20, 20);
    doc.pages[1]->container->Add(std::move(entity));
    ASSERT_TRUE(doc.OnSaveDocument().ok);
    for (const char* name : {"0.JPG", "1.IMG", "TAVOII.bin"})
        test::writeFile(doc.folderPath(QStringLiteral("NX_SET/") + name), "old");
}

struct Change {
    const char* name;
    std::function<bool(CDemoDoc&, QString*)> run;
};

const Change kChanges[] = {
    {"rotate",
     [](CDemoDoc& doc, QString* error) {
         TextOutput output;
         return rotateProject180(doc, output, error);
     }},
    {"resize",
     [](CDemoDoc& doc, QString* error) {
         TextOutput output;
         return changeResolution(doc, QSize(32, 48), output, error);
     }},
};

// The project as a reader sees it after opening it (which finishes or discards an interrupted
// change).
Snapshot opened(const QString& folder) {
    CDemoDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(folder + "/P.nx").ok);
    return *test::snapshot(folder);
}

QStringList changeLeftovers(const QString& folder) {
    return QDir(folder).entryList({".tavo-change*"}, QDir::AllEntries | QDir::Hidden);
}

} // namespace

// A write that fails (the disk is full) at any file of the change: false with the system's
// reason, the project and the open document exactly as before, nothing staged left behind.
TEST(ProjectChangeFaults, AFullDiskLeavesTheProjectAsItWas) {
    const struct {
        const char* file; // the end of the path whose write fails
    } files[] = {{"1.bmp"}, {"0.jpg"}, {"CONFIG.txt"}, {"P.nx"}, {"steps"}};
    for (const Change& change : kChanges) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(change.name) + " failing at " + f.file);
            QTemporaryDir dir;
            makeProject(dir.path());
            const QString folder = dir.filePath("P");
            const Snapshot before = *test::snapshot(folder);
            CDemoDoc doc;
            ASSERT_TRUE(doc.OnOpenDocument(folder + "/P.nx").ok);
            const QByteArray document = doc.Serialize();
            QString error;
            bool changed = false;
            bool asked = false;
            {
                ScopedFaultHook hook([&](FileOp op, const QString& path) {
                    const bool hit = op == FileOp::Write && path.endsWith(f.file) &&
                                     path.contains(".tavo-change");
                    asked = asked || hit;
                    return hit ? ENOSPC : 0;
                });
                changed = change.run(doc, &error);
            }
            if (!asked) {
                EXPECT_TRUE(changed) << "this change writes no such file";
                continue;
            }
            EXPECT_FALSE(changed);
            EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
            EXPECT_FALSE(error.contains(".tavo-change")) << "names the project's own file";
            EXPECT_EQ(*test::snapshot(folder), before);
            EXPECT_EQ(changeLeftovers(folder), QStringList());
            EXPECT_EQ(doc.Serialize(), document);
        }
    }
}

// A run killed at any file operation leaves the old project or the new one once it is opened
// again; what it left is finished or discarded, and nothing of it stays behind.
TEST(ProjectChangeFaults, AKillAtAnyFileOperationLeavesTheOldOrTheNewProject) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        QTemporaryDir dir;
        makeProject(dir.filePath("original"));
        const QString original = dir.filePath("original/P");
        const Snapshot before = opened(original);

        // An uninterrupted run counts the operations and gives the new project.
        ASSERT_TRUE(test::copyTree(original, dir.filePath("whole")));
        std::atomic<int> operations{0};
        {
            CDemoDoc doc;
            ASSERT_TRUE(doc.OnOpenDocument(dir.filePath("whole/P.nx")).ok);
            ScopedFaultHook hook([&](FileOp, const QString&) {
                ++operations;
                return 0;
            });
            QString error;
            ASSERT_TRUE(change.run(doc, &error)) << error.toStdString();
        }
        const Snapshot after = opened(dir.filePath("whole"));
        ASSERT_NE(after, before);
        ASSERT_GT(operations, 10);

        for (int k = 1; k <= operations; ++k) {
            const QString copy = dir.filePath(QString::number(k));
            ASSERT_TRUE(test::copyTree(original, copy));
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                CDemoDoc doc;
                if (!doc.OnOpenDocument(copy + "/P.nx"))
                    _exit(2);
                std::atomic<int> count{0};
                setFileFaultHook([&](FileOp, const QString&) {
                    if (++count == k)
                        ::kill(::getpid(), SIGKILL);
                    return 0;
                });
                QString error;
                change.run(doc, &error);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "run " << k << " was not killed";
            const Snapshot found = opened(copy);
            EXPECT_TRUE(found == before || found == after)
                << "killed at operation " << k << ": " << found.keys().join(' ').toStdString();
            EXPECT_EQ(changeLeftovers(copy), QStringList()) << k;
        }
    }
}
