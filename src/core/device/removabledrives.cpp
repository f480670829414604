/*
 * Lists the mounted removable volumes and formats one as FAT with 16 KB clusters. createPlatform
 * picks UDisks2 over the system D-Bus when the service exists or can be started, otherwise lsblk,
 * re-run whenever the mount table changes. Both sources end as RemovableVolume lists, and refresh
 * compares each new list with the last one to emit removed and arrived. Formatting first re-reads
 * the list to check that the device still is the volume shown, then unmounts, formats and mounts
 * it again.
 */
#include "removabledrives.h"

#include "common/translations.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>

using DBusInterfaces = QMap<QString, QVariantMap>;
using DBusObjects = QMap<QDBusObjectPath, DBusInterfaces>;
// Registered so that the GetManagedObjects reply, a map of object paths to interfaces to
// properties, can be demarshalled into these maps.
Q_DECLARE_METATYPE(DBusInterfaces)
Q_DECLARE_METATYPE(DBusObjects)

namespace tavo {

namespace {

const QString kUDisksService = QStringLiteral("org.freedesktop.UDisks2");
const QString kUDisksRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDriveInterface = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Cluster size the format aims for; sectorsPerCluster divides it by the sector size.
constexpr int kClusterBytes = 16 * 1024;
// Ten minutes, used for mkfs.fat and for every UDisks2 call made through callUDisks.
constexpr int kFormatTimeoutMs = 10 * 60 * 1000;

// Where the system tools live; a user's PATH often leaves out the sbin folders.
QString findTool(const QString& name) {
    // The user's PATH first, then the system folders.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name,
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return path;
}

// Runs a tool to its end; returns an error text, empty when it exited with 0.
QString runTool(const QString& name, const QStringList& args, int timeoutMs = 30000) {
    const QString program = findTool(name);
    if (program.isEmpty())
        return strings::text(strings::DriveToolMissing).arg(name);
    QProcess process;
    process.start(program, args);
    // On time-out the tool is killed and reaped before the error text is returned.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return strings::text(strings::DriveToolUnfinished).arg(name);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The tool's standard error, when it wrote any, is appended after a colon.
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return strings::text(strings::DriveToolFailed)
            .arg(name, detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
    }
    return {};
}

bool sameVolume(const RemovableVolume& a, const RemovableVolume& b) {
    // A device name reused by another drive with a different label or mount point counts as a
    // different volume.
    return a.mountPoint == b.mountPoint && a.device == b.device && a.label == b.label;
}

bool contains(const QList<RemovableVolume>& list, const RemovableVolume& volume) {
    return std::any_of(list.begin(), list.end(),
                       [&](const RemovableVolume& v) { return sameVolume(v, volume); });
}

// A flag as lsblk writes it: a JSON boolean, or "1"/"0" in older versions.
bool jsonFlag(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toInt() != 0;
    const QString text = value.toString();
    // Any other text, including an empty one, reads as false.
    return text == QLatin1String("1") || text == QLatin1String("true");
}

qint64 jsonSize(const QJsonValue& value) {
    // With -b lsblk writes sizes in bytes, as a number or as text depending on its version.
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

void collectLsblk(const QJsonArray& devices, bool parentRemovable, QList<RemovableVolume>* out) {
    for (const QJsonValue& entry : devices) {
        const QJsonObject device = entry.toObject();
        // The flag is passed down, so partitions of a removable disk count even when their own rm
        // and hotplug flags are off.
        const bool removable = parentRemovable || jsonFlag(device.value(QLatin1String("rm"))) ||
                               jsonFlag(device.value(QLatin1String("hotplug")));
        const QString mountPoint = device.value(QLatin1String("mountpoint")).toString();
        // Only mounted entries: an unmounted one has a null mountpoint, which reads as empty text.
        if (removable && mountPoint.startsWith(u'/')) {
            RemovableVolume volume;
            volume.mountPoint = mountPoint;
            volume.label = device.value(QLatin1String("label")).toString();
            volume.device = device.value(QLatin1String("path")).toString();
            // lsblk without a PATH column: the path is rebuilt from the kernel name.
            if (volume.device.isEmpty())
                volume.device =
                    QStringLiteral("/dev/") + device.value(QLatin1String("name")).toString();
            volume.fileSystem = device.value(QLatin1String("fstype")).toString();
            volume.size = jsonSize(device.value(QLatin1String("size")));
            out->append(volume);
        }
        // Children are walked for every entry, listed or not.
        collectLsblk(device.value(QLatin1String("children")).toArray(), removable, out);
    }
}

// A byte string from D-Bus ("ay"): the text up to its terminating zero.
QString byteString(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    // Without a zero byte the whole array is used.
    return QString::fromLocal8Bit(end < 0 ? bytes : bytes.left(end));
}

// Property values made plain, so that the selection of volumes needs no D-Bus types.
QVariant plainValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        // Only arrays of byte strings, such as MountPoints, are kept; any other structured
        // argument becomes an invalid QVariant.
        if (argument.currentSignature() == QLatin1String("aay"))
            return QVariant::fromValue(qdbus_cast<QByteArrayList>(argument));
        return {};
    }
    return value;
}

void registerDBusTypes() {
    // A function-local static, so the types are registered once even with calls from several
    // threads.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusInterfaces>();
        qDBusRegisterMetaType<DBusObjects>();
        return true;
    }();
    Q_UNUSED(registered);
}

// UDisks2's objects read now; an error text when the service does not answer.
UDisksObjects managedObjects(QString* error) {
    registerDBusTypes();
    QDBusMessage call = QDBusMessage::createMethodCall(kUDisksService, kUDisksRoot, kObjectManager,
                                                       QStringLiteral("GetManagedObjects"));
    const QDBusReply<DBusObjects> reply = QDBusConnection::systemBus().call(call);
    UDisksObjects objects;
    // On failure the map is empty and error, when given, holds the D-Bus message.
    if (!reply.isValid()) {
        if (error)
            *error = reply.error().message();
        return objects;
    }
    const DBusObjects raw = reply.value();
    for (auto object = raw.begin(); object != raw.end(); ++object) {
        // operator[] adds an entry for every object path, even one without interfaces.
        UDisksInterfaces& interfaces = objects[object.key().path()];
        for (auto iface = object->begin(); iface != object->end(); ++iface) {
            QVariantMap& properties = interfaces[iface.key()];
            for (auto property = iface->begin(); property != iface->end(); ++property)
                properties.insert(property.key(), plainValue(property.value()));
        }
    }
    return objects;
}

// Calls a UDisks2 method that may need the user's authorisation; the desktop asks for it.
QDBusMessage callUDisks(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(kUDisksService, path, interface, method);
    call.setArguments(args);
    call.setInteractiveAuthorizationAllowed(true);
    // A blocking call: the calling thread waits up to ten minutes for the answer.
    return QDBusConnection::systemBus().call(call, QDBus::Block, kFormatTimeoutMs);
}

// The logical sector size of a block device from sysfs (its disk's for a partition); 512 for
// image files and whenever it cannot be told.
int logicalSectorSize(const QString& device) {
    struct stat info {};
    // Not a block device, for example an image file: 512.
    if (::stat(QFile::encodeName(device).constData(), &info) != 0 || !S_ISBLK(info.st_mode))
        return 512;
    const QString node =
        QStringLiteral("/sys/dev/block/%1:%2").arg(major(info.st_rdev)).arg(minor(info.st_rdev));
    // A whole disk has its own queue folder; a partition's is one level up, at its disk.
    for (const char* relative : {"/queue/logical_block_size", "/../queue/logical_block_size"}) {
        QFile file(node + QLatin1String(relative));
        if (file.open(QIODevice::ReadOnly)) {
            const int size = file.readAll().trimmed().toInt();
            // Values outside 512 to 16384 are ignored, so the division in sectorsPerCluster gives
            // at least 1.
            if (size >= 512 && size <= kClusterBytes)
                return size;
        }
    }
    return 512;
}

// Sectors per cluster that give 16 KB clusters on the device.
QString sectorsPerCluster(const QString& device) {
    // 512-byte sectors give 32 sectors per cluster, 4096-byte sectors give 4.
    return QString::number(kClusterBytes / logicalSectorSize(device));
}

// Whether the device (or image file) is mounted anywhere, by the mount table.
bool isMounted(const QString& device) {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    // Canonical paths are compared, so a device named through a symbolic link matches its mount
    // entry.
    const QString wanted = QFileInfo(device).canonicalFilePath();
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        // The first field of a mount line is its source.
        const QString source = QString::fromLocal8Bit(line.left(line.indexOf(' ')));
        if (source.startsWith(u'/') && QFileInfo(source).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}

// The removable volumes as lsblk lists them now.
QList<RemovableVolume> lsblkVolumes() {
    const QString lsblk = findTool(QStringLiteral("lsblk"));
    if (lsblk.isEmpty())
        return {};
    QProcess process;
    process.start(lsblk, {QStringLiteral("--json"), QStringLiteral("-b"), QStringLiteral("-o"),
                          QStringLiteral("PATH,NAME,LABEL,MOUNTPOINT,RM,HOTPLUG,FSTYPE,SIZE")});
    // Five seconds at most; a time-out or a failed run gives an empty list.
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return volumesFromLsblk(process.readAllStandardOutput());
}

QString refusedNotRemovable(const RemovableVolume& volume) {
    return strings::text(strings::DriveNotRemovable)
        .arg(volume.device.isEmpty() ? volume.mountPoint : volume.device);
}

} // namespace

// ---------------------------------------------------------------------------------------------

void RemovableDrives::refresh() {
    // scan is the subclass's source.
    const QList<RemovableVolume> now = scan();
    // The lists are compared both ways; a volume whose label changed counts as gone and as come.
    const bool gone = std::any_of(m_volumes.begin(), m_volumes.end(),
                                  [&](const RemovableVolume& v) { return !contains(now, v); });
    const bool came = std::any_of(
        now.begin(), now.end(), [&](const RemovableVolume& v) { return !contains(m_volumes, v); });
    m_volumes = now;
    // removed is emitted before arrived when both happened.
    if (gone)
        emit removed();
    if (came)
        emit arrived();
}

RemovableDrives* RemovableDrives::createPlatform(QObject* parent) {
    // UDisks2 is preferred whenever available() finds it.
    if (UDisksDrives::available())
        return new UDisksDrives(parent);
    return new LsblkDrives(parent);
}

QString readableSize(qint64 bytes) {
    const char* units[] = {"bytes", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    // 1536 bytes gives 1.5 KB; 21474836480 gives 20 GB, without decimals from 10 on; TB is the
    // largest unit.
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    if (unit == 0)
        return strings::text(strings::DriveSizeBytes).arg(bytes);
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', value < 10 ? 1 : 0),
                                       QLatin1String(units[unit]));
}

QList<RemovableVolume> volumesFromLsblk(const QByteArray& json) {
    QList<RemovableVolume> volumes;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Invalid JSON gives an empty document and so no volumes.
    collectLsblk(document.object().value(QLatin1String("blockdevices")).toArray(), false, &volumes);
    return volumes;
}

QList<RemovableVolume> volumesFromUDisks(const UDisksObjects& objects) {
    QList<RemovableVolume> volumes;
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        const QVariantMap block = object->value(kBlockInterface);
        // Only objects with both a block and a file system interface.
        if (block.isEmpty() || !object->contains(kFilesystemInterface))
            continue;
        // Volumes UDisks2 hints to ignore or marks as system volumes are skipped.
        if (block.value(QStringLiteral("HintIgnore")).toBool() ||
            block.value(QStringLiteral("HintSystem")).toBool())
            continue;
        const QByteArrayList mountPoints = object->value(kFilesystemInterface)
                                               .value(QStringLiteral("MountPoints"))
                                               .value<QByteArrayList>();
        // Only mounted file systems are listed.
        if (mountPoints.isEmpty())
            continue;
        const QVariantMap drive =
            objects.value(block.value(QStringLiteral("Drive")).toString()).value(kDriveInterface);
        const QString bus = drive.value(QStringLiteral("ConnectionBus")).toString();
        // Removable by the drive's flags or by a USB or SDIO bus.
        const bool removable = drive.value(QStringLiteral("Removable")).toBool() ||
                               drive.value(QStringLiteral("MediaRemovable")).toBool() ||
                               bus == QLatin1String("usb") || bus == QLatin1String("sdio");
        if (!removable)
            continue;
        RemovableVolume volume;
        // Only the first of several mount points is kept.
        volume.mountPoint = byteString(mountPoints.first());
        volume.label = block.value(QStringLiteral("IdLabel")).toString();
        volume.device = byteString(block.value(QStringLiteral("PreferredDevice")).toByteArray());
        if (volume.device.isEmpty())
            volume.device = byteString(block.value(QStringLiteral("Device")).toByteArray());
        volume.fileSystem = block.value(QStringLiteral("IdType")).toString();
        volume.size = block.value(QStringLiteral("Size")).toLongLong();
        volumes.append(volume);
    }
    // Shorter names first, then by text: /dev/sdb comes before /dev/sdb1, and /dev/sdb2 before
    // /dev/sdb10.
    std::sort(volumes.begin(), volumes.end(),
              [](const RemovableVolume& a, const RemovableVolume& b) {
                  return a.device.size() != b.device.size() ? a.device.size() < b.device.size()
                                                            : a.device < b.device;
              });
    return volumes;
}

QString makeFatFileSystem(const QString& device, const QString& label) {
    // Both checks come before mkfs.fat runs, with their own messages.
    if (!QFileInfo::exists(device))
        return strings::text(strings::DriveMissing).arg(device);
    if (isMounted(device))
        return strings::text(strings::DriveMounted).arg(device);
    return runTool(
        QStringLiteral("mkfs.fat"),
        {QStringLiteral("-s"), sectorsPerCluster(device), QStringLiteral("-n"), label, device},
        kFormatTimeoutMs);
}

// ---------------------------------------------------------------------------------------------

LsblkDrives::LsblkDrives(QObject* parent) : RemovableDrives(parent) {
    // The mount table tells when a volume was mounted or unmounted; read it every two seconds
    // and list the drives again only when it changed.
    auto readMounts = [] {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        return mounts.open(QIODevice::ReadOnly) ? mounts.readAll() : QByteArray();
    };
    m_mounts = readMounts();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, readMounts] {
        QByteArray now = readMounts();
        // The whole text is compared, so any mount or unmount triggers a new listing.
        if (now == m_mounts)
            return;
        m_mounts = std::move(now);
        refresh();
    });
    timer->start(2000);
    // The first listing happens during construction.
    refresh();
}

QList<RemovableVolume> LsblkDrives::scan() {
    return lsblkVolumes();
}

QString LsblkDrives::format(const RemovableVolume& volume, const QString& label) const {
    if (!volume.removable || volume.device.isEmpty())
        return refusedNotRemovable(volume);
    // A listed volume must still be there as listed: the device name may have passed to another
    // drive plugged in since.
    if (!volume.mountPoint.isEmpty() && !contains(lsblkVolumes(), volume))
        return strings::text(strings::DriveGone).arg(volume.device);
    if (!volume.mountPoint.isEmpty() && isMounted(volume.device)) {
        // Unmounted by mount point.
        const QString error = runTool(QStringLiteral("umount"), {volume.mountPoint});
        if (!error.isEmpty())
            return error;
    }
    const QString error = makeFatFileSystem(volume.device, label);
    // Mounted again whatever the format's result; mount's own failure is ignored and only the
    // format's error is returned.
    if (!volume.mountPoint.isEmpty())
        // Back where it was, so that the next download finds it; without the rights to mount,
        // the drive is plugged in again.
        runTool(QStringLiteral("mount"), {volume.device, volume.mountPoint});
    return error;
}

// ---------------------------------------------------------------------------------------------

UDisksDrives::UDisksDrives(QObject* parent) : RemovableDrives(parent) {
    QDBusConnection bus = QDBusConnection::systemBus();
    // Object additions and removals report drives and volumes that appear or go.
    for (const char* signal : {"InterfacesAdded", "InterfacesRemoved"})
        bus.connect(kUDisksService, kUDisksRoot, kObjectManager, QLatin1String(signal), this,
                    SLOT(systemChanged()));
    // Mounting and unmounting change a file system's MountPoints property.
    bus.connect(kUDisksService, QString(), kProperties, QStringLiteral("PropertiesChanged"),
                {kFilesystemInterface}, QString(), this, SLOT(systemChanged()));
    refresh();
}

bool UDisksDrives::available() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface* daemon = bus.interface();
    // Available when registered now or when it can be started on demand.
    if (daemon->isServiceRegistered(kUDisksService))
        return true;
    const QDBusReply<QStringList> activatable =
        daemon->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kUDisksService);
}

void UDisksDrives::systemChanged() {
    // One change comes as several signals; read the list once they have settled.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    // Signals within 300 ms start no further timer because m_refreshQueued is set, so a burst
    // gives one refresh.
    QTimer::singleShot(300, this, [this] {
        m_refreshQueued = false;
        refresh();
    });
}

QList<RemovableVolume> UDisksDrives::scan() {
    // A failed D-Bus call gives an empty list, which refresh treats as every volume having gone.
    return volumesFromUDisks(managedObjects(nullptr));
}

QString UDisksDrives::format(const RemovableVolume& volume, const QString& label) const {
    if (!volume.removable || volume.device.isEmpty())
        return refusedNotRemovable(volume);
    QString error;
    // One snapshot serves both the check and the lookup of the object path.
    const UDisksObjects objects = managedObjects(&error);
    if (!error.isEmpty())
        return error;
    // The device must still be a removable drive's mounted volume as listed: the name may have
    // passed to another drive plugged in since.
    if (!contains(volumesFromUDisks(objects), volume))
        return strings::text(strings::DriveGone).arg(volume.device);
    QString path;
    // The containment check has passed, so some object has this device under one of the two names.
    for (auto object = objects.begin(); object != objects.end() && path.isEmpty(); ++object) {
        const QVariantMap block = object->value(kBlockInterface);
        for (const char* key : {"PreferredDevice", "Device"})
            if (byteString(block.value(QLatin1String(key)).toByteArray()) == volume.device)
                path = object.key();
    }
    auto failed = [](const QDBusMessage& reply) {
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
    };
    const QVariantMap none;
    // A failed unmount returns before any format is attempted.
    if (QString e =
            failed(callUDisks(path, kFilesystemInterface, QStringLiteral("Unmount"), {none}));
        !e.isEmpty())
        return e;
    QVariantMap options;
    options.insert(QStringLiteral("label"), label);
    // -s goes to mkfs so the clusters are 16 KB, as with makeFatFileSystem.
    options.insert(QStringLiteral("mkfs-args"),
                   QStringList{QStringLiteral("-s"), sectorsPerCluster(volume.device)});
    const QString formatError = failed(callUDisks(path, kBlockInterface, QStringLiteral("Format"),
                                                  {QStringLiteral("vfat"), options}));
    // Mounted again, formatted or not, so that the drive is back in the list; a failure to
    // mount is not the format's failure.
    callUDisks(path, kFilesystemInterface, QStringLiteral("Mount"), {none});
    return formatError;
}

} // namespace tavo
