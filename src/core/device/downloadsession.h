#pragma once

#include "download.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tavo {

class UiServices;
class VolumeIo;

// Starts a job on a thread of its own unless a download already runs in this process; then it
// returns false. done(outcome) runs on context's thread after the job has ended.
bool startDownloadThread(std::unique_ptr<DownloadJob> job, QObject* context,
                         std::function<void(DownloadOutcome)> done);
// Whether a download thread is running.
bool downloadRunning();

// The download to the module's disk behind the "Download Configuration file" dialog: the disk
// scan, the checks before a download, the worker thread and the initialisation of a disk that
// cannot be cleaned. The job's reports arrive here queued and are passed on as signals on
// this object's thread.
class DiskDownloadSession : public QObject {
    Q_OBJECT
public:
    DiskDownloadSession(RemovableDrives& drives, UiServices& ui, QObject* parent = nullptr);

    void setProject(const QString& folder, int width, int height);
    void setVolumeIo(std::shared_ptr<VolumeIo> io) { m_io = std::move(io); }
    // Whether a disk that cannot be cleaned may be initialised (after the user confirms).
    void setInitialiseAllowed(bool allowed) { m_initialiseAllowed = allowed; }
    DownloadOptions options;

    // Finds the module's disks among the drives (deviceChange: the system reported a change).
    void scan(bool deviceChange = false);
    // Uses the given disks instead of scanning (a folder named by the user).
    void setDisks(const ModuleDisks& disks);
    const ModuleDisks& disks() const { return m_disks; }
    QString statusText() const;

    // Runs the checks and starts the worker. Returns false when nothing was started: no
    // TAVO_USER disk, another download running, no output folder, a failed check (its
    // message has been shown).
    bool download();
    bool running() const { return m_running; }

signals:
    // The disks found changed; on a device change without disks the label and log are cleared.
    void disksChanged(bool deviceChange);
    void line(const QString& text, int status);
    void fileFailed(const QString& name, const QString& reason);
    void progressRange(int count);
    void progressStep();
    void progressReset();
    void runningChanged(bool running);
    // The download ended; allCopied when every file was copied and verified.
    void finished(bool allCopied);

private:
    bool start(std::unique_ptr<DownloadJob> job);
    void jobDone(DownloadOutcome outcome);
    void initialise();
    void finish(bool allCopied);

    RemovableDrives& m_drives;
    UiServices& m_ui;
    std::shared_ptr<VolumeIo> m_io;
    QString m_project;
    int m_width = 0;
    int m_height = 0;
    ModuleDisks m_disks;
    RemovableVolume m_target; // the TAVO_USER disk of the running download
    bool m_running = false;
    bool m_initialiseAllowed = true;
};

// The tool-bar download to a chosen drive. Reports go to the output pane.
class UsbDownload : public QObject {
    Q_OBJECT
public:
    explicit UsbDownload(QObject* parent = nullptr);
    void setVolumeIo(std::shared_ptr<VolumeIo> io) { m_io = std::move(io); }
    // Starts copying the project's NX_SET folder to the drive; returns the reason when nothing
    // was started, empty when the worker runs.
    QString start(const QString& projectFolder, const QString& driveRoot);
    bool running() const { return m_running; }

signals:
    void fileCount(int count);
    void line(const QString& text, int status);
    void fileFailed(const QString& name, const QString& reason);
    void progressRange(int count);
    void progressStep();
    void progressReset();
    void finished(bool allCopied);

private:
    std::shared_ptr<VolumeIo> m_io;
    bool m_running = false;
};

// The project's output folder; the message to show when it does not exist yet.
QString projectOutputFolder(const QString& projectFolder, QString* missing);

} // namespace tavo
