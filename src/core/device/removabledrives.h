#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace tavo {

// A mounted volume of a removable drive (USB stick, SD card): where it is mounted, its label,
// the device that holds it and its file system.
struct RemovableVolume {
    QString mountPoint;
    QString label;
    QString device; // "/dev/sdb1"; empty when the source does not know it
    QString fileSystem;
    qint64 size = 0; // bytes; 0 when unknown
    bool removable = true;

    bool operator==(const RemovableVolume&) const = default;
};

// The removable volumes of the machine and their arrival and removal. The list is read again
// on refresh() and whenever the system reports a change; arrived() and removed() tell what
// changed since the last reading.
class RemovableDrives : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The volumes as last read, in the system's device order.
    QList<RemovableVolume> volumes() const { return m_volumes; }
    // Reads the list again from the system.
    void refresh();

    // Makes an empty FAT file system with 16 KB clusters labelled label on the volume's
    // device, unmounting it first and mounting it again where the platform can. Refuses
    // non-removable volumes. Blocks until done and may run on a worker thread. Returns an error
    // text, empty on success.
    virtual QString format(const RemovableVolume& volume, const QString& label) const = 0;

    // The platform's drives: UDisks2 over D-Bus when its service is reachable, otherwise
    // lsblk with the mount table watched for changes.
    static RemovableDrives* createPlatform(QObject* parent = nullptr);

signals:
    // At least one volume appeared (device arrival).
    void arrived();
    // At least one volume went away (device removal).
    void removed();

protected:
    // The current volumes, read from the system.
    virtual QList<RemovableVolume> scan() = 0;

private:
    QList<RemovableVolume> m_volumes;
    bool m_scanned = false;
};

// A size for people: "7.5 GB", "512 MB", "900 KB".
QString readableSize(qint64 bytes);

// The mounted removable volumes in the output of
// `lsblk --json -b -o PATH,NAME,LABEL,MOUNTPOINT,RM,HOTPLUG,FSTYPE,SIZE`. A partition counts as
// removable when it or its disk has the RM or HOTPLUG flag.
QList<RemovableVolume> volumesFromLsblk(const QByteArray& json);

// UDisks2's managed objects with their property values made plain: object paths as strings,
// byte arrays as QByteArray, arrays of byte arrays as QByteArrayList.
using UDisksInterfaces = QMap<QString, QVariantMap>;
using UDisksObjects = QMap<QString, UDisksInterfaces>;

// The mounted volumes of removable drives among UDisks2's objects: block devices with a file
// system whose drive is removable, media-removable or on a USB or SD bus; ignored and system
// devices are left out.
QList<RemovableVolume> volumesFromUDisks(const UDisksObjects& objects);

// Makes an empty FAT file system with 16 KB clusters and the label on a device or image file
// that is not mounted, through mkfs.fat. Returns an error text, empty on success.
QString makeFatFileSystem(const QString& device, const QString& label);

// Volumes listed through lsblk; the mount table is watched so that changes are noticed.
class LsblkDrives : public RemovableDrives {
    Q_OBJECT
public:
    explicit LsblkDrives(QObject* parent = nullptr);
    QString format(const RemovableVolume& volume, const QString& label) const override;

protected:
    QList<RemovableVolume> scan() override;

private:
    QByteArray m_mounts;
};

// Volumes listed through the UDisks2 service; its object and property signals tell changes.
class UDisksDrives : public RemovableDrives {
    Q_OBJECT
public:
    explicit UDisksDrives(QObject* parent = nullptr);
    // Whether the UDisks2 service is reachable on the system bus.
    static bool available();
    QString format(const RemovableVolume& volume, const QString& label) const override;

protected:
    QList<RemovableVolume> scan() override;

private slots:
    void systemChanged();

private:
    bool m_refreshQueued = false;
};

} // namespace tavo
