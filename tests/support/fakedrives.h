#pragma once

#include "device/removabledrives.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

namespace tavo::test {

// Removable drives served from temporary folders: plugging one makes a folder and reports an
// arrival, unplugging reports a removal. Formatting records the volume and empties its folder
// (or fails with formatError).
class FakeDrives : public RemovableDrives {
public:
    QTemporaryDir root;
    QList<RemovableVolume> plugged;
    QString formatError;

    RemovableVolume plug(const QString& label, bool removable = true) {
        RemovableVolume volume;
        volume.mountPoint = root.filePath(QStringLiteral("%1-%2").arg(label).arg(++m_count));
        QDir().mkpath(volume.mountPoint);
        volume.label = label;
        volume.device = QStringLiteral("/dev/fake%1").arg(m_count);
        volume.fileSystem = QStringLiteral("vfat");
        volume.size = 8LL << 30;
        volume.removable = removable;
        plugged.append(volume);
        refresh();
        return volume;
    }
    void unplug(const RemovableVolume& volume) {
        plugged.removeAll(volume);
        refresh();
    }
    QList<RemovableVolume> formatted() const {
        QMutexLocker lock(&m_mutex);
        return m_formatted;
    }

    QString format(const RemovableVolume& volume, const QString& label) const override {
        QMutexLocker lock(&m_mutex);
        m_formatted.append(volume);
        if (!formatError.isEmpty())
            return formatError;
        QDir(volume.mountPoint).removeRecursively();
        QDir().mkpath(volume.mountPoint);
        Q_UNUSED(label);
        return {};
    }

protected:
    QList<RemovableVolume> scan() override { return plugged; }

private:
    int m_count = 0;
    mutable QMutex m_mutex;
    mutable QList<RemovableVolume> m_formatted;
};

} // namespace tavo::test
