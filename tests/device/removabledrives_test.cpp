/*
 * Checks how removable volumes are found, formatted and followed: volumesFromLsblk parses lsblk
 * JSON text, volumesFromUDisks reads a map of UDisks2 object paths to their interface properties,
 * LsblkDrives formats a disk image file that outside tools then inspect, and UDisksDrives talks to
 * a scripted service on a private D-Bus. describe flattens each volume into "device label
 * mountPoint fileSystem size", so a whole listing compares as one string list. runTool and digest
 * support the format test: the first runs a system tool and collects its exit code and output, the
 * second fingerprints the image to show that a refused format wrote nothing.
 */
#include "device/removabledrives.h"
#include "support/printers.h"
#include "support/testpaths.h"
#include "support/waituntil.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tavo;

namespace {

// Joins the four text fields with one arg call and appends the size with a second, since the
// number is not a string; volume order is kept, so the comparisons below also check the order.
QStringList describe(const QList<RemovableVolume>& volumes) {
    QStringList list;
    for (const RemovableVolume& v : volumes)
        list << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(v.device, v.label, v.mountPoint, v.fileSystem)
                    .arg(v.size);
    return list;
}

// code stays -1 when the tool does not finish, so a timed-out run never passes as exit status 0.
struct ToolRun {
    int code = -1;
    QString out;
};

ToolRun runTool(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // MTOOLS_SKIP_CHECK tells mtools, whose mlabel reads the image below, to skip its disk sanity
    // checks.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // The file-system tools live in sbin folders, which a user's PATH may leave out.
    process.start(
        QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"}), args);
    // After 30 seconds the run counts as failed, and the default ToolRun (code -1, no output) is
    // returned.
    if (!process.waitForFinished(30000))
        return {};
    // readAll reads the standard output channel, which is where the checks below look for their
    // text.
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

QByteArray digest(const QString& path) {
    QFile file(path);
    // A file that cannot be opened fails the test here but still yields the hash of empty data, so
    // the comparison afterwards stays defined.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

} // namespace

TEST(RemovableDrives, MountedRemovableVolumesFromLsblk) {
    // A fixed disk, a USB stick with a mounted and an unmounted partition, a file system on a
    // whole disk as older lsblk versions print it (flags as strings, no path), a built-in card
    // reader that is neither removable nor hot-pluggable.
    const QByteArray json = R"({"blockdevices": [
      {"path":"/dev/sda","name":"sda","label":null,"mountpoint":null,"rm":false,"hotplug":false,
       "fstype":null,"size":256060514304,"children":[
        {"path":"/dev/sda1","name":"sda1","label":"root","mountpoint":"/","rm":false,
         "hotplug":false,"fstype":"ext4","size":256059465728}]},
      {"path":"/dev/sdb","name":"sdb","label":null,"mountpoint":null,"rm":true,"hotplug":true,
       "fstype":null,"size":8004304896,"children":[
        {"path":"/dev/sdb1","name":"sdb1","label":"TAVO_USER","mountpoint":"/media/u/TAVO_USER",
         "rm":true,"hotplug":true,"fstype":"vfat","size":8003256320},
        {"path":"/dev/sdb2","name":"sdb2","label":"SPARE","mountpoint":null,"rm":true,
         "hotplug":true,"fstype":"vfat","size":1000}]},
      {"name":"sdc","label":"TAVO_SYS","mountpoint":"/media/u/TAVO_SYS","rm":"0","hotplug":"1",
       "fstype":"vfat","size":"2000000"},
      {"path":"/dev/mmcblk0","name":"mmcblk0","rm":false,"hotplug":false,"children":[
        {"path":"/dev/mmcblk0p1","name":"mmcblk0p1","label":"CARD","mountpoint":"/media/u/CARD",
         "rm":false,"hotplug":false,"fstype":"vfat","size":1}]}
    ]})";
    // Only two volumes qualify. sdb1 is mounted and removable. sdc has no path, so its device is
    // built from "/dev/" and its name, and its string flag "1" and string size are read like JSON
    // values. sda1 is fixed, sdb2 has no mount point, and the card reader partition is neither
    // removable nor hot-pluggable.
    EXPECT_EQ(describe(volumesFromLsblk(json)),
              (QStringList{"/dev/sdb1 TAVO_USER /media/u/TAVO_USER vfat 8003256320",
                           "/dev/sdc TAVO_SYS /media/u/TAVO_SYS vfat 2000000"}));
    // Input that is not JSON gives an empty list rather than an error.
    EXPECT_TRUE(volumesFromLsblk("not json").isEmpty());
}

TEST(RemovableDrives, MountedRemovableVolumesFromUDisks) {
    const QString blocks = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
    const QString drives = QStringLiteral("/org/freedesktop/UDisks2/drives/");
    const QString block = QStringLiteral("org.freedesktop.UDisks2.Block");
    const QString fs = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
    const QString drive = QStringLiteral("org.freedesktop.UDisks2.Drive");
    // Builds one block object's Block and Filesystem interfaces. Byte-array paths end in a NUL, as
    // UDisks2 sends them, and every volume reports 4096 bytes, which the expected lines repeat.
    auto volume = [&](const char* device, const char* label, const QString& driveName,
                      QByteArrayList mounts, bool system = false) {
        UDisksInterfaces interfaces;
        interfaces[block] = QVariantMap{{"Device", QByteArray(device) + '\0'},
                                        {"PreferredDevice", QByteArray(device) + '\0'},
                                        {"IdLabel", label},
                                        {"IdType", "vfat"},
                                        {"Size", qulonglong(4096)},
                                        {"Drive", drives + driveName},
                                        {"HintSystem", system}};
        interfaces[fs] = QVariantMap{{"MountPoints", QVariant::fromValue(mounts)}};
        return interfaces;
    };
    UDisksObjects objects;
    objects[blocks + "sda1"] = volume("/dev/sda1", "root", "Disk", {"/\0"}, true);
    objects[drives + "Disk"][drive] = QVariantMap{{"Removable", false}, {"ConnectionBus", ""}};
    objects[blocks + "sdb1"] =
        volume("/dev/sdb1", "TAVO_USER", "Stick", {QByteArray("/media/u/TAVO_USER") + '\0'});
    objects[blocks + "sdb2"] = volume("/dev/sdb2", "SPARE", "Stick", {});
    objects[drives + "Stick"][drive] = QVariantMap{{"Removable", true}, {"ConnectionBus", "usb"}};
    objects[blocks + "mmcblk0p1"] =
        volume("/dev/mmcblk0p1", "CARD", "Card", {QByteArray("/media/u/CARD") + '\0'});
    objects[drives + "Card"][drive] =
        QVariantMap{{"MediaRemovable", true}, {"ConnectionBus", "sdio"}};
    objects[blocks + "sdd1"] =
        volume("/dev/sdd1", "DATA", "Fixed", {QByteArray("/mnt/data") + '\0'});
    objects[drives + "Fixed"][drive] = QVariantMap{{"Removable", false}, {"ConnectionBus", "ata"}};

    // Left out are sda1 (a system hint on a fixed disk), sdb2 (no mount points) and sdd1 (a fixed
    // ata drive). The card counts through MediaRemovable even though its drive has no Removable
    // entry.
    EXPECT_EQ(describe(volumesFromUDisks(objects)),
              (QStringList{"/dev/sdb1 TAVO_USER /media/u/TAVO_USER vfat 4096",
                           "/dev/mmcblk0p1 CARD /media/u/CARD vfat 4096"}));
}

TEST(RemovableDrives, FormatMakesAFatWith16KClustersAndTheLabel) {
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("stick.img"));
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(64 << 20));
    }
    LsblkDrives drives;
    RemovableVolume stick;
    // The image file, 64 << 20 = 67108864 bytes, is handed to format as the device path.
    stick.device = image;
    stick.size = 64 << 20;
    // An empty string means success; any other text is the error to show.
    ASSERT_EQ(drives.format(stick, QStringLiteral("TAVO_USER")), QString());

    // -n checks without changing the image, and -v prints the geometry, including the cluster size
    // checked next.
    const ToolRun check = runTool(QStringLiteral("fsck.fat"), {"-n", "-v", image});
    EXPECT_EQ(check.code, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("16384 bytes per cluster")) << check.out.toStdString();
    // The label is read back through two separate tools, mlabel and blkid.
    EXPECT_TRUE(runTool(QStringLiteral("mlabel"), {"-s", "-i", image, "::"})
                    .out.contains("Volume label is TAVO_USER"));
    EXPECT_EQ(runTool(QStringLiteral("blkid"), {"-o", "value", "-s", "LABEL", image}).out.trimmed(),
              "TAVO_USER");

    // A volume that is not removable is never formatted, nor is a missing device.
    const QByteArray before = digest(image);
    RemovableVolume fixed = stick;
    fixed.removable = false;
    // The refusal comes back as non-empty text, and the unchanged digest shows that nothing was
    // written first.
    EXPECT_FALSE(drives.format(fixed, QStringLiteral("TAVO_USER")).isEmpty());
    EXPECT_EQ(digest(image), before);
    // makeFatFileSystem reports an error as text for a path that does not exist.
    EXPECT_FALSE(makeFatFileSystem(dir.filePath("none.img"), "TAVO_USER").isEmpty());
}

// The UDisks2 drives against a stand-in service (a Python script) on a private bus that takes
// the system bus's place: the objects it lists, an arrival it signals, and the calls a format
// makes.
TEST(RemovableDrives, UDisksListsFollowsAndFormatsThroughTheService) {
    QProcess daemon;
    // --print-address writes the new bus address as the first line of output, which is read next.
    daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForReadyRead(10000)) << "dbus-daemon did not start";
    const QByteArray address = daemon.readLine().trimmed();
    // Set before any UDisksDrives exists, so that its system-bus connection reaches this private
    // daemon.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    QProcess service;
    // The script gets the bus address as its argument and prints "ready" once it serves. After
    // that it prints one line per call it receives and acts on the "plug" and "fail" lines written
    // to its input.
    service.start(QStringLiteral("/usr/bin/python3"),
                  {tavo::test::sourcePath(QStringLiteral("tests/device/fake_udisks.py")), address});
    // Waits in steps of up to 10 seconds until a whole line is buffered. If a wait times out, it
    // returns whatever partial or empty text is there, so a silent service shows as a mismatch
    // rather than a hang.
    auto nextLine = [&service] {
        while (!service.canReadLine() && service.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(service.readLine()).trimmed();
    };
    ASSERT_EQ(nextLine(), "ready") << service.readAllStandardError().toStdString();
    // available() is checked first, against the service now on the bus.
    ASSERT_TRUE(UDisksDrives::available());

    UDisksDrives drives;
    // The service starts with one 8 GiB stick (8589934592 = 8 << 30 bytes).
    EXPECT_EQ(describe(drives.volumes()),
              QStringList{"/dev/tavo-fake-sdb1 TAVO_USER /media/u/TAVO_USER vfat 8589934592"});
    int arrivals = 0;
    QObject::connect(&drives, &RemovableDrives::arrived, [&arrivals] { ++arrivals; });
    service.write("plug\n");
    // The volume list is read only after the signal, so it must already include the new volume by
    // then.
    ASSERT_TRUE(test::waitUntil([&] { return arrivals == 1; }, 10000));
    ASSERT_EQ(drives.volumes().size(), 2);
    EXPECT_EQ(drives.volumes()[1].label, "TAVO_SYS");

    const RemovableVolume stick = drives.volumes().first();
    EXPECT_EQ(drives.format(stick, QStringLiteral("TAVO_USER")), QString());
    // Format unmounts, formats with mkfs.fat's -s 32 and mounts again, in this order. With
    // 512-byte sectors, 32 sectors per cluster is the 16384 bytes the image test checks.
    const QStringList calls{"Unmount /dev/tavo-fake-sdb1",
                            "Format /dev/tavo-fake-sdb1 vfat label=TAVO_USER mkfs-args=-s,32",
                            "Mount /dev/tavo-fake-sdb1"};
    EXPECT_EQ((QStringList{nextLine(), nextLine(), nextLine()}), calls);

    // A failing format reports the service's error; the volume is mounted again.
    service.write("fail\n");
    // Flushes the "fail" line before format blocks, so the service knows to fail this call.
    service.waitForBytesWritten();
    EXPECT_TRUE(drives.format(stick, QStringLiteral("TAVO_USER")).contains("the device is busy"));
    // Even when Format fails, the same three calls arrive, ending in Mount.
    EXPECT_EQ((QStringList{nextLine(), nextLine(), nextLine()}), calls);

    // A volume that is not removable, or no longer the one listed under its device name, never
    // reaches the service.
    RemovableVolume fixed = stick;
    fixed.removable = false;
    EXPECT_FALSE(drives.format(fixed, QStringLiteral("TAVO_USER")).isEmpty());
    // format compares the volume with the one now listed under its device name, so a changed label
    // alone is enough to refuse it.
    RemovableVolume swapped = stick;
    swapped.label = QStringLiteral("OTHER");
    EXPECT_TRUE(
        drives.format(swapped, QStringLiteral("TAVO_USER")).contains("no longer connected"));
    // Neither refused call produced a line within 300 ms, which shows that no call reached the
    // service.
    EXPECT_FALSE(service.waitForReadyRead(300));
    // Closing the script's input and then stopping the daemon tears down the private bus after the
    // test.
    service.closeWriteChannel();
    service.waitForFinished(5000);
    daemon.terminate();
    daemon.waitForFinished(5000);
}
