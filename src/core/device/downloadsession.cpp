/*
 * Runs download jobs on a worker thread, one at a time across the whole program, and drives the
 * two kinds of download from the window. startDownloadThread claims the process-wide busy flag,
 * moves the job to a new thread and hands its outcome to a callback queued to a context object.
 * DiskDownloadSession checks the project and disks, starts a DiskDownloadJob and, when the job
 * reports NeedsInitialisation, asks before starting an InitialiseJob on the same disk; finish then
 * clears its running state. UsbDownload runs the same checks for a chosen drive and starts a
 * UsbDownloadJob.
 */
#include "downloadsession.h"

#include "common/translations.h"
#include "model/uiservices.h"
#include "verifiedcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>

namespace tavo {

using namespace downloadtexts;

namespace {

// Shared by every session and by UsbDownload so that two downloads never overlap; set by
// compare-exchange and cleared by the worker thread.
std::atomic<bool> g_downloadRunning{false};

// Runs one job; the busy mark is released before the thread reports its end, so that the
// handler of the end may start the next job.
class DownloadThread final : public QThread {
public:
    // The job gets this thread's affinity, the thread that runs it and destroys it.
    explicit DownloadThread(std::unique_ptr<DownloadJob> job) : m_job(std::move(job)) {
        m_job->moveToThread(this);
    }
    // Written on the worker thread and read by the finished handler after the thread has ended.
    DownloadOutcome outcome = DownloadOutcome::SomeFailed;

protected:
    void run() override {
        outcome = m_job->run();
        // The job is destroyed on the worker thread before the flag is released, so it emits
        // nothing once another job can start.
        m_job.reset();
        g_downloadRunning = false;
    }

private:
    std::unique_ptr<DownloadJob> m_job;
};

const QString kCannotClean = strings::text(strings::DownloadCleanFailed);

} // namespace

bool startDownloadThread(std::unique_ptr<DownloadJob> job, QObject* context,
                         std::function<void(DownloadOutcome)> done) {
    // Sets the flag only when it was false; a refused job is destroyed when this returns.
    bool idle = false;
    if (!g_downloadRunning.compare_exchange_strong(idle, true))
        return false;
    auto* thread = new DownloadThread(std::move(job));
    // The callback runs queued in the context's thread; if the context is destroyed first, Qt
    // drops the connection and the callback never runs.
    QObject::connect(
        thread, &QThread::finished, context,
        [thread, done = std::move(done)] { done(thread->outcome); }, Qt::QueuedConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return true;
}

bool downloadRunning() {
    return g_downloadRunning;
}

QString projectOutputFolder(const QString& projectFolder, QString* missing) {
    const QString folder = QDir(projectFolder).filePath(QStringLiteral("NX_SET"));
    // missing must not be null; the path is returned even when the message is set, and callers go
    // by the message.
    if (projectFolder.isEmpty() || !QFileInfo(folder).isDir())
        *missing = strings::text(strings::DownloadNotGenerated);
    return folder;
}

// Passes a job's reports on as this object's signals, queued to its thread.
template <class Receiver> void relayReports(DownloadJob& job, Receiver* receiver) {
    // warning and fileCount are not relayed here; each caller connects them itself.
    const auto queued = Qt::QueuedConnection;
    QObject::connect(&job, &DownloadJob::line, receiver, &Receiver::line, queued);
    QObject::connect(&job, &DownloadJob::fileFailed, receiver, &Receiver::fileFailed, queued);
    QObject::connect(&job, &DownloadJob::progressRange, receiver, &Receiver::progressRange, queued);
    QObject::connect(&job, &DownloadJob::progressStep, receiver, &Receiver::progressStep, queued);
    QObject::connect(&job, &DownloadJob::progressReset, receiver, &Receiver::progressReset, queued);
}

// ---------------------------------------------------------------------------------------------

DiskDownloadSession::DiskDownloadSession(RemovableDrives& drives, UiServices& ui, QObject* parent)
    : QObject(parent), m_drives(drives), m_ui(ui) {}

void DiskDownloadSession::setProject(const QString& folder, int width, int height) {
    m_project = folder;
    m_width = width;
    m_height = height;
}

void DiskDownloadSession::scan(bool deviceChange) {
    setDisks(findModuleDisks(m_drives.volumes()));
    emit disksChanged(deviceChange);
}

void DiskDownloadSession::setDisks(const ModuleDisks& disks) {
    m_disks = disks;
}

QString DiskDownloadSession::statusText() const {
    return m_disks.found() ? connected : notConnected;
}

bool DiskDownloadSession::download() {
    // Without a TAVO_USER disk nothing happens and no message is shown.
    if (!m_disks.user)
        return false;
    if (m_running || downloadRunning()) {
        m_ui.message(alreadyRunning, MessageIcon::Information);
        return false;
    }
    QString problem;
    const QString source = projectOutputFolder(m_project, &problem);
    if (problem.isEmpty())
        problem = checkTargetFolder(
            source, QDir(m_disks.user->mountPoint).filePath(QStringLiteral("NX_SET")));
    // The system disk is checked only when one is present.
    if (problem.isEmpty() && m_disks.system)
        problem = checkSystemDisk(m_disks.system->mountPoint, m_width, m_height);
    if (!problem.isEmpty()) {
        m_ui.message(problem, MessageIcon::Warning);
        return false;
    }
    // Kept so that initialise works on this disk even after a rescan changes the list.
    m_target = *m_disks.user;
    return start(std::make_unique<DiskDownloadJob>(source, m_target.mountPoint, options, m_io));
}

// Connections are made before the thread starts, so no report is emitted unconnected; a refused
// job takes its connections with it.
bool DiskDownloadSession::start(std::unique_ptr<DownloadJob> job) {
    const auto queued = Qt::QueuedConnection;
    relayReports(*job, this);
    connect(
        job.get(), &DownloadJob::warning, this,
        [this](const QString& text) { m_ui.message(text, MessageIcon::Warning); }, queued);
    if (!startDownloadThread(std::move(job), this,
                             [this](DownloadOutcome outcome) { jobDone(outcome); })) {
        m_ui.message(alreadyRunning, MessageIcon::Information);
        return false;
    }
    // runningChanged fires only on the change, so an InitialiseJob started mid-session does not
    // repeat it.
    if (!m_running) {
        m_running = true;
        emit runningChanged(true);
    }
    return true;
}

// m_running stays true through the question and any InitialiseJob; its SomeFailed outcome comes
// back here and finishes as failed.
void DiskDownloadSession::jobDone(DownloadOutcome outcome) {
    if (outcome == DownloadOutcome::NeedsInitialisation)
        initialise();
    else
        finish(outcome == DownloadOutcome::AllCopied);
}

void DiskDownloadSession::initialise() {
    emit line(kCannotClean, 1);
    // The disk the download went to, even when the list has changed since.
    const RemovableVolume volume = m_target;
    if (!m_initialiseAllowed) {
        emit line(notInitialised, 1);
        finish(false);
        return;
    }
    // Only a removable volume with a device name may be formatted.
    if (!volume.removable || volume.device.isEmpty()) {
        emit line(strings::text(strings::DownloadNotRemovable)
                      .arg(QDir::toNativeSeparators(volume.mountPoint)),
                  1);
        finish(false);
        return;
    }
    const QString question = strings::text(strings::DownloadAskInitialise)
                                 .arg(kCannotClean, volume.device, readableSize(volume.size),
                                      QDir::toNativeSeparators(volume.mountPoint));
    // Any answer other than Yes declines.
    if (m_ui.ask(question, Buttons::YesNo, MessageIcon::Warning) != Answer::Yes) {
        emit line(notInitialised, 1);
        finish(false);
        return;
    }
    if (!start(std::make_unique<InitialiseJob>(m_drives, volume)))
        finish(false);
}

void DiskDownloadSession::finish(bool allCopied) {
    m_running = false;
    emit runningChanged(false);
    emit finished(allCopied);
}

// ---------------------------------------------------------------------------------------------

UsbDownload::UsbDownload(QObject* parent) : QObject(parent) {}

QString UsbDownload::start(const QString& projectFolder, const QString& driveRoot) {
    // Both this object's mark and the global flag block a new start.
    if (m_running || downloadRunning())
        return alreadyRunning;
    QString problem;
    const QString source = projectOutputFolder(projectFolder, &problem);
    if (problem.isEmpty())
        problem = checkTargetFolder(source, QDir(driveRoot).filePath(QStringLiteral("NX_SET")));
    if (!problem.isEmpty())
        return problem;
    auto job = std::make_unique<UsbDownloadJob>(source, driveRoot, m_io);
    relayReports(*job, this);
    connect(job.get(), &UsbDownloadJob::fileCount, this, &UsbDownload::fileCount,
            Qt::QueuedConnection);
    // m_running is cleared before finished is emitted, so a handler may start another download.
    if (!startDownloadThread(std::move(job), this, [this](DownloadOutcome outcome) {
            m_running = false;
            emit finished(outcome == DownloadOutcome::AllCopied);
        }))
        return alreadyRunning;
    // The done callback is queued, so it cannot run before this line sets the mark.
    m_running = true;
    return {};
}

} // namespace tavo
