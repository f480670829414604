#!/usr/bin/python3
"""Stands in for the UDisks2 service on a private bus, for the drive-list tests.

It serves the objects of a USB stick (one mounted partition) and of a system disk, answers
Unmount, Format and Mount on the stick's partition and prints each call on stdout. Commands on
stdin: "plug" adds a second stick (InterfacesAdded), "fail" makes the next Format fail.
Prints "ready" once the service name is owned.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = "org.freedesktop.UDisks2"
ROOT = "/org/freedesktop/UDisks2"
BLOCK = "org.freedesktop.UDisks2.Block"
FILESYSTEM = "org.freedesktop.UDisks2.Filesystem"
DRIVE = "org.freedesktop.UDisks2.Drive"
PROPERTIES = "org.freedesktop.DBus.Properties"
MANAGER = "org.freedesktop.DBus.ObjectManager"


def text_bytes(text):
    return dbus.ByteArray(text.encode() + b"\0")


def drive(removable, bus):
    return {DRIVE: {"Removable": dbus.Boolean(removable), "MediaRemovable": dbus.Boolean(False),
                    "ConnectionBus": dbus.String(bus)}}


class Partition(dbus.service.Object):
    def __init__(self, bus, name, label, drive_path, mount, system=False):
        self.path = ROOT + "/block_devices/" + name
        super().__init__(bus, self.path)
        self.device = "/dev/tavo-fake-" + name
        self.label = label
        self.drive_path = drive_path
        self.mount = mount
        self.mounted = True
        self.system = system
        self.fail_next = False

    def interfaces(self):
        mounts = [text_bytes(self.mount)] if self.mounted else []
        return {
            BLOCK: {"Device": text_bytes(self.device), "PreferredDevice": text_bytes(self.device),
                    "IdLabel": dbus.String(self.label), "IdType": dbus.String("vfat"),
                    "Size": dbus.UInt64(8 << 30), "Drive": dbus.ObjectPath(self.drive_path),
                    "HintSystem": dbus.Boolean(self.system),
                    "HintIgnore": dbus.Boolean(False)},
            FILESYSTEM: {"MountPoints": dbus.Array(mounts, signature="ay")},
        }

    def set_mounted(self, mounted):
        self.mounted = mounted
        self.PropertiesChanged(FILESYSTEM, self.interfaces()[FILESYSTEM], [])

    @dbus.service.method(FILESYSTEM, in_signature="a{sv}")
    def Unmount(self, options):
        print("Unmount", self.device, flush=True)
        self.set_mounted(False)

    @dbus.service.method(FILESYSTEM, in_signature="a{sv}", out_signature="s")
    def Mount(self, options):
        print("Mount", self.device, flush=True)
        self.set_mounted(True)
        return self.mount

    @dbus.service.method(BLOCK, in_signature="sa{sv}")
    def Format(self, kind, options):
        args = ",".join(str(a) for a in options.get("mkfs-args", []))
        print("Format", self.device, kind, "label=" + str(options.get("label", "")),
              "mkfs-args=" + args, flush=True)
        if self.fail_next:
            self.fail_next = False
            raise dbus.exceptions.DBusException("the device is busy",
                                                name="org.freedesktop.UDisks2.Error.Failed")
        self.label = str(options.get("label", ""))

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, ROOT)
        self.bus = bus
        self.drives = {ROOT + "/drives/Stick": drive(True, "usb"),
                       ROOT + "/drives/Disk": drive(False, "sata")}
        self.partitions = [
            Partition(bus, "sdb1", "TAVO_USER", ROOT + "/drives/Stick", "/media/u/TAVO_USER"),
            Partition(bus, "sda1", "root", ROOT + "/drives/Disk", "/", system=True),
        ]

    @dbus.service.method(MANAGER, out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        objects = {dbus.ObjectPath(path): interfaces for path, interfaces in self.drives.items()}
        for partition in self.partitions:
            objects[dbus.ObjectPath(partition.path)] = partition.interfaces()
        return objects

    @dbus.service.signal(MANAGER, signature="oa{sa{sv}}")
    def InterfacesAdded(self, path, interfaces):
        pass

    def plug(self):
        self.drives[ROOT + "/drives/Stick2"] = drive(True, "usb")
        partition = Partition(self.bus, "sdc1", "TAVO_SYS", ROOT + "/drives/Stick2",
                              "/media/u/TAVO_SYS")
        self.partitions.append(partition)
        self.InterfacesAdded(dbus.ObjectPath(partition.path), partition.interfaces())


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(sys.argv[1])
    manager = Manager(bus)
    name = dbus.service.BusName(SERVICE, bus)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        if line.strip() == "plug":
            manager.plug()
        elif line.strip() == "fail":
            manager.partitions[0].fail_next = True
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    print("ready", flush=True)
    loop.run()
    del name


if __name__ == "__main__":
    main()
