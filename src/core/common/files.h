#pragma once

#include "bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace tavo {

// Reads a whole file. Answers false with a message naming the file when it cannot be opened or
// read completely.
bool readWholeFile(const QString& path, QByteArray* data, QString* error);

// Opens a file for reading only when the path itself is a regular file: a symbolic link is not
// followed, and a folder, FIFO or device is refused. False with the reason in error.
bool openRegularFile(QFile& file, const QString& path, QString* error);
// Reads a whole regular file (as openRegularFile opens it) of at most maxBytes; a longer one is
// refused before anything is read.
bool readRegularFile(const QString& path, QByteArray* data, qint64 maxBytes, QString* error);

// Every change this program makes on disk goes through the functions below, which check each
// step (create, every write, flush, sync, rename) and report the system's reason. Replacing a
// file always writes a temporary beside it first, so a failure or a crash leaves the earlier
// file (or none) in place.

// How much a written file is worth protecting against a power loss: user data (the project
// file, CONFIG.txt, pictures and libraries) is synced to the disk before it replaces the old
// file; generated files can be made again and are not, as syncing each of hundreds of pictures
// would dominate a build.
enum class Durability { Generated, UserData };

// One file written through a temporary ".NAME.tavo-XXXXXX" beside its target. Nothing replaces the
// target until commit(); a SafeFile destroyed without a successful commit removes its temporary.
// The bytes go through a plain descriptor, every partial write is continued, and a failure names
// the system's reason ("No space left on device"). A target that exists and is not a regular file
// (a folder, FIFO or device, or a link to one) is refused: renaming over it would put a file in
// place of what the user named.
class SafeFile {
public:
    explicit SafeFile(const QString& path, Durability durability = Durability::Generated);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    bool seek(qint64 position);
    // Flushes, syncs user data, closes and renames the temporary over the target.
    bool commit();

    const QString& path() const { return m_path; }
    // "Cannot write PATH: REASON" after a failure.
    const QString& errorString() const { return m_error; }

private:
    bool fail(const QString& reason);
    bool failWithErrno(int error);
    void discard();

    QString m_path;
    QString m_temporary;
    Durability m_durability;
    int m_fd = -1;
    QString m_error;
    bool m_failed = false;
};

// Writes a file through a SafeFile; false with the reason in error.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         Durability durability = Durability::Generated);

// Writes a file straight under its name, without a temporary: only for folders that no reader
// sees before they are complete, such as the new folder of a FolderReplacement, which replaces
// the old folder as a whole. A failure removes what was written of the file.
bool writeFileInNewFolder(const QString& path, QByteArrayView data, QString* error);

// Whether the file exists and holds exactly these bytes.
bool fileHolds(const QString& path, QByteArrayView bytes);

// Copies a file through a SafeFile, in chunks; the target keeps no part of a failed copy.
bool copyFileAtomically(const QString& from, const QString& to, QString* error,
                        Durability durability = Durability::UserData);

// The same from a regular file only, as openRegularFile opens it.
bool copyRegularFile(const QString& from, const QString& to, QString* error,
                     Durability durability = Durability::UserData);

// Removes a file; a file that does not exist counts as removed.
bool removeFile(const QString& path, QString* error = nullptr);

// Refuses a path that exists and is not a regular file (a folder, FIFO or device, or a link to
// one): a writer must not put a file in its place. True when the path is free or a regular file.
bool isReplaceableFile(const QString& path, QString* error = nullptr);

// Removes a file, a link or a folder with everything in it; true when it is gone (or was never
// there). Symbolic links are removed as links and never followed, so nothing outside the folder
// changes; read-only folders inside are made writable so that their entries can go.
bool removeFolderTree(const QString& path, QString* error = nullptr);

// Creates a folder with its missing parents.
bool makeFolder(const QString& path, QString* error = nullptr);

// Whether a file name has the form of the temporaries written here (".NAME.tavo-XXXXXX"), which
// an interrupted program may leave behind.
bool isOwnTemporaryName(const QString& fileName);

// Removes the temporaries an interrupted program left in a folder (not its sub-folders).
void removeStaleTemporaries(const QString& folder);

// The file operations the fault hook sees.
enum class FileOp { Create, Write, Flush, Rename, Exchange, Remove, Link, MakeFolder };

// Tests install a hook that is asked before each file operation; it answers 0 to let the
// operation run or an errno value (ENOSPC, EACCES, ...) that the operation then fails with. It
// is called from every thread that writes files and must be thread-safe. An empty hook removes
// it.
using FileFaultHook = std::function<int(FileOp op, const QString& path)>;
void setFileFaultHook(FileFaultHook hook);

// Asks the fault hook about one operation: 0 to go on, otherwise the errno to fail with.
int injectedFault(FileOp op, const QString& path);

// The system's text for an errno value ("No space left on device").
QString systemErrorText(int error);

// Reads a file and hands its bytes to decode, which may throw FormatError. Answers false with a
// message naming the file when reading or decoding fails.
template <typename Decode> bool decodeFile(const QString& path, QString* error, Decode decode) {
    QByteArray data;
    if (!readWholeFile(path, &data, error))
        return false;
    try {
        decode(data);
    } catch (const FormatError& e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

} // namespace tavo
