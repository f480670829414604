#include "projectchange.h"

#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

namespace {

const QLatin1String kBuilding(".tavo-change.build");
const QLatin1String kReady(".tavo-change.ready");
const QLatin1String kSteps("steps");

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

bool exists(const QString& path, struct stat* info = nullptr) {
    struct stat found {};
    const bool there = ::lstat(native(path).constData(), &found) == 0;
    if (info)
        *info = found;
    return there;
}

// The first folder on the way from the project folder to the entry that is not a real folder
// (a symbolic link, a file); empty when there is none.
QString linkOnTheWay(const QString& folder, const QString& relative) {
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    QString path = folder;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += u'/' + parts[i];
        struct stat info {};
        if (exists(path, &info) && !S_ISDIR(info.st_mode))
            return path;
    }
    return {};
}

void syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int renameEntry(const QString& from, const QString& to) {
    if (const int fault = injectedFault(FileOp::Rename, to))
        return fault;
    return ::rename(native(from).constData(), native(to).constData()) == 0 ? 0 : errno;
}

// Puts the steps of a complete change in place. Each step can be repeated: an entry already
// moved is not in the staging folder any more, a removed one is not in the project. 0 or the
// errno of the step that failed, whose target is then named in failed.
int applySteps(const QString& folder, const QString& ready, QString* failed) {
    QByteArray list;
    if (!readWholeFile(QDir(ready).filePath(kSteps), &list, nullptr))
        return 0; // no list: the change was never complete
    int index = 0;
    for (const QByteArray& line : list.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2)
            continue;
        const bool put = fields[0] == "put" && fields.size() == 3;
        const QString relative = QFile::decodeName(fields.last());
        const QString target = QDir(folder).filePath(relative);
        const QString aside = QDir(ready).filePath(QStringLiteral("old-%1").arg(index++));
        if (!linkOnTheWay(folder, relative).isEmpty())
            continue; // never through a link
        const QString staged = put ? QDir(ready).filePath(QFile::decodeName(fields[1])) : QString();
        if (put && !exists(staged))
            continue; // put in place before
        struct stat info {
        }, stagedInfo{};
        const bool folder = put && exists(staged, &stagedInfo) && S_ISDIR(stagedInfo.st_mode);
        // Nothing can be renamed over a folder, nor a folder over a link: the old entry moves
        // into the staging folder first. Otherwise the rename replaces it in one step.
        if (exists(target, &info) && (!put || folder || S_ISDIR(info.st_mode)))
            if (const int code = renameEntry(target, aside)) {
                *failed = target;
                return code;
            }
        if (put)
            if (const int code = renameEntry(staged, target)) {
                *failed = target;
                return code;
            }
    }
    syncFolder(folder);
    return 0;
}

} // namespace

ProjectChange::ProjectChange(const QString& projectFolder)
    : m_folder(QFileInfo(projectFolder).absoluteFilePath()) {}

ProjectChange::~ProjectChange() {
    if (m_begun)
        removeFolderTree(QDir(m_folder).filePath(kBuilding));
}

void ProjectChange::recover(const QString& projectFolder) {
    const QDir folder(projectFolder);
    removeFolderTree(folder.filePath(kBuilding));
    const QString ready = folder.filePath(kReady);
    if (!exists(ready))
        return;
    QString failed;
    if (applySteps(folder.absolutePath(), ready, &failed) == 0)
        removeFolderTree(ready);
}

bool ProjectChange::begin(QString* error) {
    recover(m_folder);
    const QString building = QDir(m_folder).filePath(kBuilding);
    int code = injectedFault(FileOp::MakeFolder, building);
    if (!code && ::mkdir(native(building).constData(), 0777) != 0)
        code = errno;
    if (code) {
        if (error)
            *error = QStringLiteral("Cannot write in %1: %2").arg(m_folder, systemErrorText(code));
        return false;
    }
    m_begun = true;
    m_steps.clear();
    return true;
}

QString ProjectChange::stage(const QString& relative) {
    const QString name =
        QStringLiteral("%1-%2").arg(m_steps.size()).arg(QFileInfo(relative).fileName());
    m_steps << QStringLiteral("put\t%1\t%2").arg(name, relative);
    return QDir(m_folder).filePath(kBuilding + u'/' + name);
}

bool ProjectChange::fail(QString* message) const {
    if (!message)
        return false;
    const QString building = QDir(m_folder).filePath(kBuilding) + u'/';
    for (const QString& step : m_steps)
        if (step.startsWith(QLatin1String("put\t")))
            message->replace(building + step.section(u'\t', 1, 1),
                             QDir(m_folder).filePath(step.section(u'\t', 2)));
    return false;
}

void ProjectChange::remove(const QString& relative) {
    m_steps << QStringLiteral("remove\t") + relative;
}

bool ProjectChange::commit(QString* error) {
    if (!m_begun)
        return false;
    const QString building = QDir(m_folder).filePath(kBuilding);
    const QString ready = QDir(m_folder).filePath(kReady);
    for (const QString& step : std::as_const(m_steps)) {
        const QString relative = step.section(u'\t', -1);
        if (const QString link = linkOnTheWay(m_folder, relative); !link.isEmpty()) {
            if (error)
                *error = QStringLiteral("Cannot change %1: %2 is not a folder of the project "
                                        "(a symbolic link or a file)")
                             .arg(QDir(m_folder).filePath(relative), link);
            return false;
        }
    }
    // The new files reach the disk before the change counts as complete.
    const QString steps = QDir(building).filePath(kSteps);
    if (!writeFileAtomically(steps, m_steps.join(u'\n').toUtf8(), error, Durability::UserData)) {
        if (error) // the user knows the project folder, not the list inside the hidden one
            error->replace(steps, m_folder);
        return false;
    }
    if (const int fd = ::open(native(building).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    if (const int code = renameEntry(building, ready)) {
        if (error)
            *error = QStringLiteral("Cannot write in %1: %2").arg(m_folder, systemErrorText(code));
        return false;
    }
    m_begun = false;
    syncFolder(m_folder);
    QString failed;
    if (const int code = applySteps(m_folder, ready, &failed)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2; the change is completed when the "
                                    "project is next opened")
                         .arg(failed, systemErrorText(code));
        return false;
    }
    removeFolderTree(ready);
    return true;
}

} // namespace tavo
