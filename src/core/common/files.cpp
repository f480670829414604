#include "files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavo {

namespace {
void report(QString* error, const QString& text) {
    if (error)
        *error = text;
}
} // namespace

bool readWholeFile(const QString& path, QByteArray* data, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError || data->size() != file.size()) {
        report(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    // A temporary file beside the target, renamed over it once complete: readers see the old
    // file or the new one, never a part. No sync to disk: generated files can be made again,
    // and syncing each of hundreds of pictures would dominate a build.
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(data) != data.size() || !file.flush()) {
        report(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0) {
        report(error, QStringLiteral("cannot write %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace tavo
