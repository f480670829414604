#include "folderreplacement.h"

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

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString sibling(const QString& folder, const char* suffix) {
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(suffix);
}

void report(QString* error, const QString& path, int code) {
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, systemErrorText(code));
}

bool renamePath(const QString& from, const QString& to, QString* error) {
    int code = injectedFault(FileOp::Rename, to);
    if (!code && ::rename(native(from).constData(), native(to).constData()) != 0)
        code = errno;
    if (code)
        report(error, to, code);
    return !code;
}

// Swaps two folders in one step. Answers 0, or the errno (EINVAL, ENOSYS) that says the file
// system cannot do it.
int exchangeFolders(const QString& a, const QString& b) {
    if (const int fault = injectedFault(FileOp::Exchange, b))
        return fault;
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, native(a).constData(), AT_FDCWD, native(b).constData(),
                    RENAME_EXCHANGE) == 0)
        return 0;
    return errno;
#else
    Q_UNUSED(b);
    return ENOSYS;
#endif
}

// A file taken over unchanged: a hard link where the file system has them, a copy otherwise.
bool keepFile(const QString& from, const QString& to, QString* error) {
    int code = injectedFault(FileOp::Link, to);
    if (!code && ::link(native(from).constData(), native(to).constData()) == 0)
        return true;
    if (!code)
        code = errno;
    if (code == EPERM || code == EXDEV || code == ENOTSUP || code == EMLINK || code == ENOSYS)
        return copyFileAtomically(from, to, error, Durability::Generated);
    report(error, to, code);
    return false;
}

bool keepEntry(const QFileInfo& from, const QString& to, QString* error) {
    if (from.isSymLink()) {
        char target[4096];
        const ssize_t length =
            ::readlink(native(from.filePath()).constData(), target, sizeof target);
        int code = length < 0 ? errno : injectedFault(FileOp::Link, to);
        if (!code && ::symlink(QByteArray(target, length).constData(), native(to).constData()) != 0)
            code = errno;
        if (code)
            report(error, to, code);
        return !code;
    }
    if (!from.isDir())
        return keepFile(from.filePath(), to, error);
    if (!makeFolder(to, error))
        return false;
    const QDir dir(from.filePath());
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!keepEntry(entry, QDir(to).filePath(entry.fileName()), error))
            return false;
    return true;
}

} // namespace

namespace {

// A folder that is a symbolic link is replaced where the link is, never where it points.
QString ownFolder(const QString& folder) {
    return QFileInfo(folder).absoluteFilePath();
}

bool isLink(const QString& path) {
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

FolderReplacement::FolderReplacement(const QString& folder)
    : m_folder(ownFolder(folder)), m_staging(sibling(m_folder, ".build")) {}

FolderReplacement::~FolderReplacement() {
    if (m_begun)
        removeFolderTree(m_staging);
}

void FolderReplacement::recover(const QString& folder) {
    const QString path = ownFolder(folder);
    const QString building = sibling(path, ".build");
    const QString complete = sibling(path, ".new");
    const QString old = sibling(path, ".old");
    removeFolderTree(building);
    if (QFileInfo(complete).isDir()) {
        // The new contents were complete; the two-rename swap stopped half-way.
        if ((QFileInfo(path).exists() || isLink(path)) &&
            (!removeFolderTree(old) || !renamePath(path, old, nullptr)))
            return;
        if (!renamePath(complete, path, nullptr))
            return;
    }
    removeFolderTree(old);
}

bool FolderReplacement::begin(QString* error) {
    recover(m_folder);
    // A folder that is a link is replaced as a link: the link goes at once and the new contents
    // replace an empty folder, so nothing is read from or written to where it pointed.
    if (isLink(m_folder) && (!removeFile(m_folder, error) || !makeFolder(m_folder, error)))
        return false;
    const QFileInfo current(m_folder);
    if (current.exists() && ::access(native(m_folder).constData(), W_OK) != 0) {
        report(error, m_folder, errno);
        return false;
    }
    int code = injectedFault(FileOp::MakeFolder, m_staging);
    if (!code && ::mkdir(native(m_staging).constData(), 0777) != 0)
        code = errno;
    if (code) {
        // The reader knows the folder, not the hidden one beside it.
        report(error, m_folder, code);
        return false;
    }
    m_begun = true;
    return true;
}

bool FolderReplacement::keep(const QString& name, QString* error) {
    return keepEntry(QFileInfo(QDir(m_folder).filePath(name)), QDir(m_staging).filePath(name),
                     error);
}

bool FolderReplacement::commit(QString* error) {
    if (!m_begun)
        return false;
    if (!QFileInfo(m_folder).exists()) {
        if (!renamePath(m_staging, m_folder, error))
            return false;
        m_begun = false;
        return true;
    }
    const int code = exchangeFolders(m_staging, m_folder);
    if (code == 0) {
        m_begun = false;
        removeFolderTree(m_staging); // now the old contents
        return true;
    }
    if (code != EINVAL && code != ENOSYS && code != ENOTSUP) {
        report(error, m_folder, code);
        return false;
    }
    // No atomic exchange here: mark the new contents complete, then move the old folder aside
    // and the new one in. recover() finishes this sequence wherever it was interrupted.
    const QString complete = sibling(m_folder, ".new");
    const QString old = sibling(m_folder, ".old");
    if (!renamePath(m_staging, complete, error))
        return false;
    m_begun = false;
    if (!removeFolderTree(old) || !renamePath(m_folder, old, error)) {
        removeFolderTree(complete);
        return false;
    }
    if (!renamePath(complete, m_folder, error)) {
        renamePath(old, m_folder, nullptr);
        removeFolderTree(complete);
        return false;
    }
    removeFolderTree(old);
    return true;
}

} // namespace tavo
