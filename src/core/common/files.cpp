#include "files.h"

#include <QFile>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        report(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace tavo
