#include "project/demodoc.h"
#include "project/newproject.h"
#include "project/saveas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavo;

namespace {

struct Project {
    QTemporaryDir dir;
    CDemoDoc doc;
    QString folder() const { return dir.filePath(QStringLiteral("P")); }

    Project() {
        QString error;
        EXPECT_TRUE(createProject(doc, {dir.path(), QStringLiteral("P"), QSize(64, 32), 0}, nullptr,
                                  &error))
            << error.toStdString();
        EXPECT_TRUE(doc.OnSaveDocument());
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
};

} // namespace

TEST(SaveProjectAs, CopiesTheFolder) {
    struct Case {
        const char* chosen;   // relative to the temporary folder
        const char* expected; // the project file afterwards
        const char* occupied; // a file put into the chosen folder first, or null
    } cases[] = {
        {"new/Copy.nx", "new/Copy.nx", nullptr},     // a new folder
        {"busy/Copy", "busy/Copy/Copy.nx", "x.txt"}, // a folder in use: a sub-folder
    };
    for (const Case& c : cases) {
        Project p;
        if (c.occupied) {
            QDir().mkpath(QFileInfo(p.path(QString::fromLatin1(c.chosen))).path());
            QFile file(QFileInfo(p.path(QString::fromLatin1(c.chosen))).path() + u'/' +
                       QString::fromLatin1(c.occupied));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const CDemoDoc::Result saved = saveProjectAs(p.doc, p.path(QString::fromLatin1(c.chosen)));
        ASSERT_TRUE(saved) << saved.error.toStdString();
        const QString expected = p.path(QString::fromLatin1(c.expected));
        EXPECT_EQ(p.doc.projectFilePath(), expected);
        const QString folder = QFileInfo(expected).path();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/IMAGE/0.jpg"))) << c.chosen;
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/CONFIG.txt")));
        EXPECT_TRUE(QFileInfo::exists(p.path(QStringLiteral("P/P.nx")))) << "the original stays";
        if (folder != p.folder()) {
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/P.nx")));
        }
        CDemoDoc reopened;
        EXPECT_TRUE(reopened.OnOpenDocument(expected));
        EXPECT_EQ(reopened.pages.size(), 1u);
    }
}

TEST(SaveProjectAs, RefusesPlacesThatWouldMixProjectsAndChangesNothing) {
    Project p;
    QDir().mkpath(p.path(QStringLiteral("busy/Copy")));
    QFile(p.path(QStringLiteral("busy/x.txt"))).open(QIODevice::WriteOnly);
    QFile(p.path(QStringLiteral("busy/Copy/y.txt"))).open(QIODevice::WriteOnly);
    for (const char* chosen : {"busy/Copy.nx", "P/IMAGE/Inside.nx", "P/Beside.nx"}) {
        const CDemoDoc::Result saved = saveProjectAs(p.doc, p.path(QString::fromLatin1(chosen)));
        EXPECT_FALSE(saved) << chosen;
        EXPECT_FALSE(saved.error.isEmpty());
        EXPECT_EQ(p.doc.projectFilePath(), p.path(QStringLiteral("P/P.nx")));
    }
    EXPECT_EQ(QDir(p.path(QStringLiteral("busy/Copy"))).entryList(QDir::Files),
              QStringList{QStringLiteral("y.txt")});
    EXPECT_FALSE(QFileInfo::exists(p.path(QStringLiteral("P/IMAGE/Inside.nx"))));
    EXPECT_FALSE(QFileInfo::exists(p.path(QStringLiteral("P/Beside.nx"))));
}
