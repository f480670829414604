#pragma once

#include "removabledrives.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavo {

class SettingsStore;
class VolumeIo;

// Texts of the downloads (log, output pane, message boxes).
namespace downloadtexts {
inline const QString userLabel = QStringLiteral("TAVO_USER");
inline const QString systemLabel = QStringLiteral("TAVO_SYS");
inline const QString connected = QStringLiteral("USB connected");
inline const QString notConnected = QStringLiteral("USB not connected");
inline const QString addSysinit = QStringLiteral("Please add sysinit.ini file as required.");
inline const QString resolutionMismatch =
    QStringLiteral("Screen resolution and the resolution of the TAVO project does not match, "
                   "please create a suitable project!");
inline const QString beReady = QStringLiteral("Be ready to download......");
inline const QString createFolder = QStringLiteral("Create a folder of NX_SET.");
inline const QString keepFolder =
    QStringLiteral("Don't create a new folder of NX_SET,delete not selected file.");
inline const QString deleted = QStringLiteral("Delete no selected file.");
inline const QString allDeleted = QStringLiteral("All no selected files have been deleted.");
inline const QString initialising =
    QStringLiteral("The system is initializing... \n, please wait...");
inline const QString initialised = QStringLiteral("System initialization completed...");
inline const QString downloadAgain = QStringLiteral(
    "The system initialization is complete. Please click the download button again!");
inline const QString counting = QStringLiteral("Find the number of files.");
inline const QString asFollows = QStringLiteral("Download the file as follows: \n");
inline const QString preparing =
    QStringLiteral("Is preparing to download the NX_SET file to the TAVO_USER folder!");
inline const QString download = QStringLiteral("Download");
inline const QString successful = QStringLiteral("-successful \n");
inline const QString failure = QStringLiteral("-failure\n");
inline const QString allDownload = QStringLiteral("All download.");
inline const QString allSucceeded = QStringLiteral("Download all files successfully");
inline const QString someFailed = QStringLiteral("Download file failed");
inline const QString usbReady = QStringLiteral("Ready to download, please wait......");
inline const QString noUsbDrive = QStringLiteral("No detectable U disk drive available");
inline const QString alreadyRunning =
    QStringLiteral("A download is already running; wait until it has finished.");
inline const QString notInitialised =
    QStringLiteral("The disk was not initialised; nothing was copied.");
} // namespace downloadtexts

// The five options that keep kinds of files out of a download to the module's disk. Setting
// any of them makes the download selective.
struct DownloadOptions {
    bool pictures = false; // .JPG, .IMG
    bool fonts = false;    // .DZK
    bool icons = false;    // .ICO
    bool audio = false;    // .MP3, .WAV
    bool manual = false;   // .AVI, .avi

    bool selective() const { return pictures || fonts || icons || audio || manual; }
    bool operator==(const DownloadOptions&) const = default;

    // Kept in the settings section "LastFile" as 0 or 1 under "checkJpg", "checkHzkII",
    // "checkIconII", "Audio" and "UserAvi".
    static DownloadOptions load(const SettingsStore& store);
    void save(SettingsStore& store) const;
    // The options naming the kinds in a comma-separated list of "pictures", "fonts", "icons",
    // "audio" and "manual"; nullopt with the first unknown name.
    static std::optional<DownloadOptions> fromNames(const QString& list, QString* unknown);
};

// What a file is, by the last four characters of its name (compared case-sensitively).
enum class FileKind { Pictures, Fonts, Icons, Audio, Manual, Configuration, Other };
FileKind fileKindOf(const QString& fileName);
// Whether the clean-up of the disk's NX_SET folder deletes a file of this kind.
bool deletedFromDisk(FileKind kind, const DownloadOptions& options);
// Whether the download copies a file of this kind from the project's NX_SET folder.
bool copiedToDisk(FileKind kind, const DownloadOptions& options);

// The module's disks among the removable volumes: the first labelled TAVO_USER and the first
// labelled TAVO_SYS.
struct ModuleDisks {
    std::optional<RemovableVolume> user;
    std::optional<RemovableVolume> system;
    bool found() const { return user || system; }
};
ModuleDisks findModuleDisks(const QList<RemovableVolume>& volumes);

// Checks a TAVO_SYS disk against the project: its sysinit.ini must exist and give the
// project's width and height after the first "=" of its first two lines. Returns the message
// to show, empty when the download may go on.
QString checkSystemDisk(const QString& systemRoot, int width, int height);

// Refuses a target that would change the project's own output: the target NX_SET folder is
// the source folder or lies inside it. Returns the message, empty when the target is fine.
QString checkTargetFolder(const QString& sourceFolder, const QString& targetFolder);

// Files directly in a folder (no subfolders), hidden ones included, by name.
QStringList filesIn(const QString& folder);
// Files in a folder and all its subfolders.
int countFilesBelow(const QString& folder);

// How a download job ended.
enum class DownloadOutcome {
    AllCopied,          // every file was copied and verified
    SomeFailed,         // at least one file failed (or nothing could be done)
    NeedsInitialisation // the disk's folder could not be cleaned; nothing was copied
};

// Work done on a download thread. It touches only files and reports through its signals,
// which reach the window queued.
class DownloadJob : public QObject {
    Q_OBJECT
public:
    explicit DownloadJob(std::shared_ptr<VolumeIo> io);
    ~DownloadJob() override;
    virtual DownloadOutcome run() = 0;

signals:
    // One line of the log or of the output pane: status 1 for a failed file, 2 for the final
    // summary, 0 for the rest.
    void line(const QString& text, int status);
    // Why a file failed, for the log beside its "-failure" line.
    void fileFailed(const QString& name, const QString& reason);
    void progressRange(int count);
    void progressStep();
    void progressReset();
    // A message box to show.
    void warning(const QString& text);

protected:
    // Copies one file of the source folder, logs its line and steps the progress.
    bool copyFile(const QString& source, const QString& folder, bool exclusive);
    std::shared_ptr<VolumeIo> m_io;
};

// The download to the module's disk: cleans the NX_SET folder of the TAVO_USER disk as the
// options say, then copies the project's NX_SET folder into it with verified copies.
class DiskDownloadJob : public DownloadJob {
    Q_OBJECT
public:
    DiskDownloadJob(const QString& sourceFolder, const QString& userRoot, DownloadOptions options,
                    std::shared_ptr<VolumeIo> io = {});
    DownloadOutcome run() override;

private:
    QString m_source;
    QString m_target;
    DownloadOptions m_options;
};

// The download to a chosen drive: empties the drive's NX_SET folder (files only) and copies
// the project's NX_SET folder into it with verified copies; no label checks, no options.
class UsbDownloadJob : public DownloadJob {
    Q_OBJECT
public:
    UsbDownloadJob(const QString& sourceFolder, const QString& driveRoot,
                   std::shared_ptr<VolumeIo> io = {});
    DownloadOutcome run() override;

signals:
    // The number of files below the source folder.
    void fileCount(int count);

private:
    QString m_source;
    QString m_target;
};

// Initialises a module disk: an empty FAT file system with 16 KB clusters labelled TAVO_USER.
class InitialiseJob : public DownloadJob {
    Q_OBJECT
public:
    InitialiseJob(const RemovableDrives& drives, RemovableVolume volume);
    DownloadOutcome run() override;

private:
    const RemovableDrives& m_drives;
    RemovableVolume m_volume;
};

} // namespace tavo
