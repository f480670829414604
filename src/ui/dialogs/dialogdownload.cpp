/*
 * Builds the download dialog around a DiskDownloadSession: the five keep-out options are loaded
 * from the settings store into the session, and each checkbox writes its state straight back into
 * those session fields. Session signals drive the log, the progress bar and the running state, and
 * every drive arrival or removal asks the session to rescan. The download runs inside the button's
 * click handler under a wait cursor. Closing is refused while the session runs; otherwise the
 * options are saved and the settings synced.
 */
#include "dialogdownload.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/settingsstore.h"
#include "device/removabledrives.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Creates one option checkbox, adds it to the layout and mirrors its toggles into *flag; the flag
// must outlive the box, and here it is a field of the session's options, which lives inside the
// dialog itself.
QCheckBox* option(int text, const char* name, bool checked, bool* flag, QLayout* layout) {
    auto* box = translated(new QCheckBox, text);
    box->setObjectName(QLatin1String(name));
    // The initial state is set before the connection exists, so building the box never writes back
    // into the flag.
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::toggled, box, [flag](bool on) { *flag = on; });
    layout->addWidget(box);
    return box;
}

} // namespace

CDialogDownload::CDialogDownload(const QString& projectFolder, int width, int height,
                                 RemovableDrives& drives, UiServices& ui, SettingsStore& settings,
                                 QWidget* parent)
    : QDialog(parent), m_settings(settings), m_session(drives, ui) {
    setTranslatedText(this, strings::DownloadTitle);
    m_session.setProject(projectFolder, width, height);
    // Options are loaded before the checkboxes exist so each box starts from its stored value; o
    // stays valid because options is a member of m_session.
    m_session.options = DownloadOptions::load(settings);
    DownloadOptions& o = m_session.options;

    auto* options = translated(new QGroupBox, strings::DownloadOptions);
    auto* optionLayout = new QVBoxLayout(options);
    m_pictures =
        option(strings::DownloadNoPictures, "checkJpg", o.pictures, &o.pictures, optionLayout);
    m_fonts = option(strings::DownloadNoFonts, "checkHzkII", o.fonts, &o.fonts, optionLayout);
    m_icons = option(strings::DownloadNoIcons, "checkIconII", o.icons, &o.icons, optionLayout);
    m_audio = option(strings::DownloadNoAudio, "Audio", o.audio, &o.audio, optionLayout);
    m_manual = option(strings::DownloadNoManual, "UserAvi", o.manual, &o.manual, optionLayout);

    m_label = new QLineEdit;
    m_label->setObjectName(QStringLiteral("volumeLabel"));
    m_label->setReadOnly(true);
    m_label->setMaximumWidth(160);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    auto* diskRow = new QHBoxLayout;
    diskRow->addWidget(translated(new QLabel, strings::DownloadVolumeLabel));
    diskRow->addWidget(m_label);
    diskRow->addSpacing(16);
    diskRow->addWidget(m_status, 1);

    m_log = new QTextEdit;
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setReadOnly(true);
    m_log->setMinimumSize(460, 220);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    // The bar stays hidden until the session announces a range.
    m_progress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #00ff00; }"));
    m_progress->hide();

    m_download = translated(new QPushButton, strings::DownloadButton);
    m_download->setObjectName(QStringLiteral("download"));
    m_download->setDefault(true);
    m_close = translated(new QPushButton, strings::ButtonClose);
    m_close->setObjectName(QStringLiteral("close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_download);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(diskRow);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    // download() is called directly from the click handler, so the wait cursor covers exactly the
    // duration of that call.
    connect(m_download, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_session.download();
        QApplication::restoreOverrideCursor();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_session, &DiskDownloadSession::disksChanged, this, &CDialogDownload::showDisks);
    connect(&m_session, &DiskDownloadSession::line, this,
            [this](const QString& text) { appendLog(text); });
    connect(&m_session, &DiskDownloadSession::fileFailed, this,
            [this](const QString& name, const QString& reason) {
                // Failures are indented under the preceding log line as "name: reason".
                appendLog(QStringLiteral("    %1: %2").arg(name, reason));
            });
    // A new range restarts the bar at zero; each progressStep then adds one, so with a count of 3
    // the bar is full after three steps.
    connect(&m_session, &DiskDownloadSession::progressRange, this, [this](int count) {
        m_progress->setRange(0, count);
        m_progress->setValue(0);
        m_progress->show();
    });
    connect(&m_session, &DiskDownloadSession::progressStep, this,
            [this] { m_progress->setValue(m_progress->value() + 1); });
    connect(&m_session, &DiskDownloadSession::progressReset, this, [this] {
        m_progress->setValue(0);
        m_progress->hide();
    });
    connect(&m_session, &DiskDownloadSession::runningChanged, this, &CDialogDownload::setRunning);
    // Device changes rescan with deviceChange true, which lets showDisks clear the log once the
    // disks are gone.
    connect(&drives, &RemovableDrives::arrived, this, [this] { m_session.scan(true); });
    connect(&drives, &RemovableDrives::removed, this, [this] { m_session.scan(true); });

    // The drive list is refreshed before the first scan, and that scan passes false, so opening
    // the dialog never clears the log.
    drives.refresh();
    m_session.scan(false);
}

QString CDialogDownload::logText() const {
    return m_log->toPlainText();
}

void CDialogDownload::done(int result) {
    // Returning here keeps the dialog open for every path into done(), including Escape and the
    // window's close button, while a download runs.
    if (m_session.running())
        return;
    m_session.options.save(m_settings);
    // Options are stored only on a real close, and sync() writes them out immediately.
    m_settings.sync();
    QDialog::done(result);
}

void CDialogDownload::showDisks(bool deviceChange) {
    const ModuleDisks& disks = m_session.disks();
    // The label field shows the user disk's volume label, or stays empty when there is no user
    // disk.
    m_label->setText(disks.user ? disks.user->label : QString());
    m_status->setText(m_session.statusText());
    // The log is cleared only when a device change left no disks and nothing is running, so a
    // run's log survives rescans that still find the module.
    if (!disks.found() && deviceChange && !m_session.running())
        m_log->clear();
    m_download->setEnabled(disks.found() && !m_session.running());
}

void CDialogDownload::appendLog(const QString& text) {
    m_log->moveCursor(QTextCursor::End);
    // The cursor is moved to the end first so text lands there even if the user clicked inside the
    // log; a missing newline is added so each entry ends its own line.
    m_log->insertPlainText(text.endsWith(u'\n') ? text : text + u'\n');
    m_log->ensureCursorVisible();
}

void CDialogDownload::setRunning(bool running) {
    // The casts give the initializer list one element type; Close is disabled together with the
    // options during a run.
    for (QWidget* w : {static_cast<QWidget*>(m_pictures), static_cast<QWidget*>(m_fonts),
                       static_cast<QWidget*>(m_icons), static_cast<QWidget*>(m_audio),
                       static_cast<QWidget*>(m_manual), static_cast<QWidget*>(m_close)})
        w->setEnabled(!running);
    // Same rule as in showDisks: Download needs found disks and an idle session.
    m_download->setEnabled(!running && m_session.disks().found());
}

} // namespace tavo
