#pragma once

#include "device/verifiedcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>

#include <cerrno>
#include <functional>

namespace tavo::test {

// A target volume whose chosen files fail the way a real disk fails them: write-protected
// (cannot be deleted, created or replaced), full (writing them runs out of space), corrupting
// (they read back with one byte changed), or the volume goes away once a file is written.
class FaultyVolume : public VolumeIo {
public:
    QSet<QString> writeProtected;
    QSet<QString> full;
    QSet<QString> corrupting;
    QString vanishAfter;  // name of the file after which...
    QString vanishFolder; // ...this folder disappears
    std::function<void()> onWritten;

    bool remove(const QString& path) override {
        if (writeProtected.contains(nameOf(path))) {
            errno = EACCES;
            return false;
        }
        return VolumeIo::remove(path);
    }
    int create(const QString& path) override {
        const QString name = nameOf(path);
        if (writeProtected.contains(name)) {
            errno = EACCES;
            return -1;
        }
        if (full.contains(name))
            return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        return VolumeIo::create(path);
    }
    bool rename(const QString& from, const QString& to, bool exclusive) override {
        if (writeProtected.contains(nameOf(to))) {
            errno = EACCES;
            return false;
        }
        return VolumeIo::rename(from, to, exclusive);
    }
    void written(const QString& path) override {
        const QString name = nameOf(path);
        if (corrupting.contains(name)) {
            QFile file(path);
            if (file.open(QIODevice::ReadWrite)) {
                const QByteArray first = file.read(1);
                file.seek(0);
                file.write(first.isEmpty() ? QByteArray("x") : QByteArray(1, char(~first[0])));
            }
        }
        if (name == vanishAfter)
            QDir(vanishFolder).removeRecursively();
        if (onWritten)
            onWritten();
    }

    // The file a path is about: "X" for X itself and for its temporary ".X.part".
    static QString nameOf(const QString& path) {
        const QString name = QFileInfo(path).fileName();
        if (name.startsWith(u'.') && name.endsWith(QLatin1String(".part")))
            return name.mid(1, name.size() - 6);
        return name;
    }
};

} // namespace tavo::test
