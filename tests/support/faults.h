#pragma once

#include "common/files.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>

#include <atomic>
#include <optional>

namespace tavo::test {

// Installs a file fault hook for the life of the object.
class ScopedFaultHook {
public:
    explicit ScopedFaultHook(FileFaultHook hook) { setFileFaultHook(std::move(hook)); }
    ~ScopedFaultHook() { setFileFaultHook({}); }
    ScopedFaultHook(const ScopedFaultHook&) = delete;
    ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;
};

// A hook that fails every operation op on a path ending with pathEnd with the errno code.
inline FileFaultHook failOn(FileOp op, const QString& pathEnd, int code) {
    return
        [=](FileOp o, const QString& path) { return o == op && path.endsWith(pathEnd) ? code : 0; };
}

// Every file below a folder (relative path -> bytes), hidden ones included; nullopt when the
// folder does not exist.
inline std::optional<QMap<QString, QByteArray>> snapshot(const QString& folder) {
    if (!QDir(folder).exists())
        return std::nullopt;
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray bytes;
        readWholeFile(path, &bytes, nullptr);
        files.insert(QDir(folder).relativeFilePath(path), bytes);
    }
    return files;
}

// Copies a folder tree (for tests that need the same project more than once).
inline bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!copyTree(entry.filePath(), target))
                return false;
            continue;
        }
        QFile in(entry.filePath()), out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
            out.write(in.readAll()) != in.size())
            return false;
    }
    return true;
}

} // namespace tavo::test
