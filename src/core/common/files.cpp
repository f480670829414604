/*
 * Wraps POSIX calls for file access. It covers whole-file reads, reads that accept only regular
 * files and refuse links and FIFOs, atomic replacement through a temporary file beside the target,
 * writing into a new folder, copying, and recursive removal that never follows links. SafeFile
 * writes to a hidden random name; commit syncs when asked, copies the old file's mode, checks the
 * target again and renames over it, and any failure closes and unlinks the temporary. A
 * process-wide hook guarded by a mutex can return an errno before the create, write, flush,
 * rename, remove and make-folder steps, which then fail as if the system had refused them.
 * Leftover temporaries are recognised by their name pattern.
 */
#include "files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

namespace {

// Error strings are optional; a null pointer discards the message.
void report(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Function-local statics are built on first use, so the hook and its lock exist whenever a caller
// first needs them.
std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

FileFaultHook& hook() {
    static FileFaultHook installed;
    return installed;
}

QString writeError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

// A fresh temporary name beside the target: ".NAME.tavo-XXXXXX".
QString temporaryName(const QFileInfo& target) {
    // 62 letters and digits; bounded(62) picks one per position, giving the six-character suffix
    // that isOwnTemporaryName accepts.
    static const char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(62)]);
    // Kept in the target's folder so that the final rename stays within one filesystem.
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".tavo-") + suffix;
}

} // namespace

void setFileFaultHook(FileFaultHook installed) {
    const std::lock_guard lock(hookMutex());
    // Assigned under the lock so that injectedFault never calls a half-replaced function.
    hook() = std::move(installed);
}

int injectedFault(FileOp op, const QString& path) {
    const std::lock_guard lock(hookMutex());
    // 0 means no fault; any other value is an errno that the caller reports as the failure of that
    // step.
    return hook() ? hook()(op, path) : 0;
}

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

bool readOpenFile(QFile& file, const QString& path, QByteArray* data, QString* error) {
    const qint64 size = file.size();
    // Sequential devices and files that report size 0 are read until their end, not by their
    // reported size.
    if (file.isSequential() || size == 0) {
        *data = file.readAll();
    } else {
        // One read into the caller's buffer, whose storage is reused when it is large enough.
        data->resize(size);
        // A short read clears the buffer, so the size check below reports the failure.
        if (file.read(data->data(), size) != size)
            data->clear();
    }
    if (file.error() != QFileDevice::NoError || data->size() != file.size()) {
        report(error, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

// Follows links and accepts any file that opens; openRegularFile is the stricter path.
bool readWholeFile(const QString& path, QByteArray* data, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(error, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    return readOpenFile(file, path, data, error);
}

bool openRegularFile(QFile& file, const QString& path, QString* error) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could refuse it.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW makes a final symbolic link fail with ELOOP, which is reported in words.
    if (fd < 0) {
        report(error, QStringLiteral("Cannot open %1: %2")
                          .arg(path, errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                                    : systemErrorText(errno)));
        return false;
    }
    struct stat info {};
    // fstat checks the descriptor that was actually opened, not whatever the path names a moment
    // later.
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        // The reason is taken before close, which could change errno.
        const QString reason =
            statted ? QStringLiteral("not a regular file") : systemErrorText(errno);
        ::close(fd);
        report(error, QStringLiteral("Cannot open %1: %2").arg(path, reason));
        return false;
    }
    // With AutoCloseHandle, QFile owns fd once the open succeeds; if it fails, fd is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        report(error, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool readRegularFile(const QString& path, QByteArray* data, qint64 maxBytes, QString* error) {
    QFile file;
    if (!openRegularFile(file, path, error))
        return false;
    // The limit is checked against the size before reading, so an oversized file is never loaded.
    if (file.size() > maxBytes) {
        report(error, QStringLiteral("Cannot read %1: it holds %2 bytes, more than the %3 its "
                                     "kind of file can hold")
                          .arg(path)
                          .arg(file.size())
                          .arg(maxBytes));
        return false;
    }
    return readOpenFile(file, path, data, error);
}

bool fileHolds(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    // Compared in pieces, so that no second copy of a large file is held.
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    // Each pass compares the next piece with the matching slice; an empty piece before the end
    // means the file shrank after its size was checked.
    for (qint64 at = 0; at < bytes.size(); at += piece.size()) {
        piece = file.read(kPiece);
        const qint64 length = std::min<qint64>(piece.size(), bytes.size() - at);
        if (piece.isEmpty() || QByteArrayView(piece) != bytes.sliced(at, length))
            return false;
    }
    // Nothing may follow the expected bytes, in case the file grew meanwhile.
    return file.read(1).isEmpty();
}

// ---------------------------------------------------------------------------------------------
// SafeFile

SafeFile::SafeFile(const QString& path, Durability durability)
    : m_path(path), m_durability(durability) {}

// Destroying an uncommitted SafeFile removes its temporary, so an abandoned write leaves the
// target as it was.
SafeFile::~SafeFile() {
    discard();
}

void SafeFile::discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // After a successful commit the name has been cleared, so discard never unlinks the file that
    // now sits at the target path.
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

bool SafeFile::fail(const QString& reason) {
    m_failed = true;
    m_error = writeError(m_path, reason);
    discard();
    return false;
}

bool SafeFile::failWithErrno(int error) {
    return fail(systemErrorText(error));
}

bool SafeFile::open() {
    QString refused;
    // Refused before any temporary exists when the target is a folder, FIFO, socket or device.
    if (!isReplaceableFile(m_path, &refused)) {
        m_failed = true;
        m_error = refused;
        return false;
    }
    const QFileInfo target(m_path);
    // O_EXCL makes creation fail with EEXIST when the name already exists, so a temporary never
    // overwrites another file; at most 100 names are drawn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const int fault = injectedFault(FileOp::Create, m_path))
            return failWithErrno(fault);
        const QString name = temporaryName(target);
        m_fd = ::open(QFile::encodeName(name).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return failWithErrno(errno);
        // a name taken by chance: draw another
    }
    return fail(QStringLiteral("no free temporary name"));
}

bool SafeFile::write(const char* data, qint64 size) {
    // Once a call has failed, every later call returns false without touching the file, and
    // m_error keeps the first message.
    if (m_failed || m_fd < 0)
        return false;
    if (const int fault = injectedFault(FileOp::Write, m_path))
        return failWithErrno(fault);
    // A write may take fewer bytes than given; the rest follows until the system refuses, and
    // then its errno says why (a write of nothing at all means the disk is full).
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        // The write loop retries EINTR, and a write that takes zero bytes is reported as ENOSPC.
        if (n <= 0)
            return failWithErrno(n == 0 ? ENOSPC : errno);
        data += n;
        size -= n;
    }
    return true;
}

bool SafeFile::seek(qint64 position) {
    if (m_failed || m_fd < 0)
        return false;
    // lseek returns the new offset; any other result, including -1, is a failure.
    if (::lseek(m_fd, off_t(position), SEEK_SET) != off_t(position))
        return failWithErrno(errno);
    return true;
}

bool SafeFile::commit() {
    if (m_failed || m_fd < 0)
        return false;
    if (const int fault = injectedFault(FileOp::Flush, m_path))
        return failWithErrno(fault);
    // Only UserData durability pays for fsync; other durabilities skip it before the rename.
    if (m_durability == Durability::UserData && ::fsync(m_fd) != 0)
        return failWithErrno(errno);
    // A file that replaces another keeps its permissions, as an editor's save does.
    struct stat old {};
    // The mode comes from an existing regular target; a new target keeps the mode it was created
    // with, 0666 reduced by the umask.
    if (::stat(QFile::encodeName(m_path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & 07777);
    const int fd = m_fd;
    // m_fd is cleared before close, so a failing close does not make discard close the descriptor
    // a second time.
    m_fd = -1;
    if (::close(fd) != 0)
        return failWithErrno(errno);
    // The target may have become something else while the file was written.
    QString refused;
    // Checked again after writing; a refusal unlinks the temporary through discard and keeps the
    // refusal text as the error.
    if (!isReplaceableFile(m_path, &refused)) {
        discard();
        m_failed = true;
        m_error = refused;
        return false;
    }
    if (const int fault = injectedFault(FileOp::Rename, m_path))
        return failWithErrno(fault);
    if (::rename(QFile::encodeName(m_temporary).constData(),
                 QFile::encodeName(m_path).constData()) != 0)
        return failWithErrno(errno);
    // From here the temporary name is the target, so it must not be unlinked later.
    m_temporary.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Whole-file operations

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         Durability durability) {
    SafeFile file(path, durability);
    // Open, write and commit run in order and stop at the first failure, whose message errorString
    // then holds.
    if (file.open() && file.write(data) && file.commit())
        return true;
    report(error, file.errorString());
    return false;
}

// Writes the path directly, truncating any file already there, without a temporary; any failure
// after the open unlinks what was written.
bool writeFileInNewFolder(const QString& path, QByteArrayView data, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    // An injected Create fault skips the open, and code then supplies the errno that is reported.
    int code = injectedFault(FileOp::Create, path);
    const int fd =
        code ? -1 : ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        report(error, writeError(path, systemErrorText(code ? code : errno)));
        return false;
    }
    code = injectedFault(FileOp::Write, path);
    // Loops over partial writes and retries EINTR; a write of zero bytes is reported as ENOSPC.
    for (qsizetype done = 0; !code && done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            code = n == 0 ? ENOSPC : errno;
    }
    if (!code)
        code = injectedFault(FileOp::Flush, path);
    // A close error counts only if nothing failed earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && !code)
        code = errno;
    if (!code)
        return true;
    ::unlink(native.constData());
    report(error, writeError(path, systemErrorText(code)));
    return false;
}

namespace {

bool copyOpenFile(QFile& source, const QString& from, const QString& to, QString* error,
                  Durability durability) {
    SafeFile target(to, durability);
    if (!target.open()) {
        report(error, target.errorString());
        return false;
    }
    // Copied in 1 MiB chunks, so a large file is never held whole.
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(kChunk);
        // Returning here destroys target, which unlinks its temporary and leaves the destination
        // unchanged.
        if (source.error() != QFileDevice::NoError) {
            report(error, QStringLiteral("Cannot read %1: %2").arg(from, source.errorString()));
            return false;
        }
        if (!target.write(data)) {
            report(error, target.errorString());
            return false;
        }
    }
    if (!target.commit()) {
        report(error, target.errorString());
        return false;
    }
    return true;
}

} // namespace

// The source is opened through QFile, so links and special files are followed; copyRegularFile
// refuses them.
bool copyFileAtomically(const QString& from, const QString& to, QString* error,
                        Durability durability) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        report(error, QStringLiteral("Cannot read %1: %2").arg(from, source.errorString()));
        return false;
    }
    return copyOpenFile(source, from, to, error, durability);
}

bool copyRegularFile(const QString& from, const QString& to, QString* error,
                     Durability durability) {
    QFile source;
    return openRegularFile(source, from, error) &&
           copyOpenFile(source, from, to, error, durability);
}

bool removeFile(const QString& path, QString* error) {
    if (const int fault = injectedFault(FileOp::Remove, path)) {
        report(error, QStringLiteral("Cannot remove %1: %2").arg(path, systemErrorText(fault)));
        return false;
    }
    // A file that is already missing counts as removed.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    report(error, QStringLiteral("Cannot remove %1: %2").arg(path, systemErrorText(errno)));
    return false;
}

bool isReplaceableFile(const QString& path, QString* error) {
    struct stat info {};
    // stat follows links: a link to a regular file counts as replaceable, and rename then replaces
    // the link entry itself, not the file it points to.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return true; // nothing there (or a link to nothing): the file takes the name
    report(error, writeError(path, S_ISDIR(info.st_mode)
                                       ? QStringLiteral("it is a folder")
                                       : QStringLiteral("it is not a regular file (a FIFO, "
                                                        "socket or device) and is not replaced")));
    return false;
}

namespace {

// Removes the entry name of the folder dir: a file or a link by unlinking it, a folder with
// everything in it. Links are never followed. 0 or the errno of the first step that failed.
int removeEntryAt(int dir, const char* name) {
    struct stat info {};
    // With AT_SYMLINK_NOFOLLOW, a link to a folder is seen as a link and unlinked, never descended
    // into.
    if (::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(dir, name, 0) == 0 || errno == ENOENT ? 0 : errno;
    // O_NOFOLLOW also refuses a folder that was swapped for a link after the fstatat above.
    int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        // A folder without read permission: give it back to its owner through a handle that
        // cannot be a link, then open it.
        const int path = ::openat(dir, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (path >= 0) {
            // chmod goes through /proc/self/fd to reach the folder by its O_PATH handle, because
            // fchmod does not accept O_PATH descriptors.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(path);
            ::chmod(self.constData(), (info.st_mode & 07777) | S_IRWXU);
            ::close(path);
        }
        fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0)
        return errno;
    // Owner read, write and search are added so that the entries can be listed and removed.
    if ((info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(fd, (info.st_mode & 07777) | S_IRWXU);
    int code = 0;
    // fdopendir takes over the descriptor it is given, so it gets a duplicate, and fd stays open
    // for the openat and unlinkat calls made relative to it.
    if (DIR* entries = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(entries)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            // Removal continues after a failure so that as much as possible is removed, but only
            // the first errno is kept.
            if (const int failed = removeEntryAt(fd, entry->d_name); failed && !code)
                code = failed;
        }
        ::closedir(entries);
    } else {
        code = errno;
    }
    ::close(fd);
    // The folder itself is removed only when everything inside it was; ENOENT means it is already
    // gone.
    if (!code && ::unlinkat(dir, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
        code = errno;
    return code;
}

} // namespace

bool removeFolderTree(const QString& path, QString* error) {
    const QFileInfo info(path);
    struct stat there {};
    // lstat means a dangling link still counts as something to remove; only a path with nothing
    // there returns true at once.
    if (::lstat(QFile::encodeName(path).constData(), &there) != 0 && errno == ENOENT)
        return true;
    int code = injectedFault(FileOp::Remove, path);
    if (!code) {
        // The parent is opened as given; from there on nothing is followed.
        const int parent = ::open(QFile::encodeName(info.absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A missing parent counts as success; any other error opening it returns false.
        if (parent < 0)
            return errno == ENOENT;
        // Only the final component goes through removeEntryAt, relative to the parent descriptor.
        code = removeEntryAt(parent, QFile::encodeName(info.fileName()).constData());
        ::close(parent);
    }
    if (code)
        report(error, QStringLiteral("Cannot remove %1: %2").arg(path, systemErrorText(code)));
    return !code;
}

namespace {

// Creates a folder and its missing parents; 0 or the errno of the level that failed.
int makeFolderLevels(const QString& path) {
    // An existing folder, also one reached through a link, ends the recursion.
    if (QFileInfo(path).isDir())
        return 0;
    if (const int fault = injectedFault(FileOp::MakeFolder, path))
        return fault;
    // QDir::mkpath reports no reason; create the missing levels one by one to learn it.
    const QString parent = QFileInfo(path).absolutePath();
    // The root is its own parent, which stops the climb.
    if (parent != QFileInfo(path).absoluteFilePath())
        if (const int code = makeFolderLevels(parent))
            return code;
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return 0;
    if (errno == EEXIST) // made by someone else meanwhile, or a file of that name
        return QFileInfo(path).isDir() ? 0 : ENOTDIR;
    return errno;
}

} // namespace

bool makeFolder(const QString& path, QString* error) {
    const int code = makeFolderLevels(path);
    if (code == 0)
        return true;
    report(error,
           QStringLiteral("Cannot create the folder %1: %2").arg(path, systemErrorText(code)));
    return false;
}

bool isOwnTemporaryName(const QString& fileName) {
    // Matches the names temporaryName produces: a dot, the target's name, ".tavo-" and six letters
    // or digits, such as ".demo.txt.tavo-a1B2c3".
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.tavo-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

void removeStaleTemporaries(const QString& folder) {
    const QDir dir(folder);
    // Hidden is needed because the temporaries start with a dot; System also lists FIFOs, sockets
    // and devices that carry such a name.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isOwnTemporaryName(name))
            removeFile(dir.filePath(name));
}

} // namespace tavo
