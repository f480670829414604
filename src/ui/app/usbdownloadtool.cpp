/*
 * Ties the drive selector to RemovableDrives and to a UsbDownload session. rebuild() fills the
 * selector from the current volumes, while choose() and setRoot() keep m_root and the command's
 * enabled state in step. run() starts the download, whose line and failure signals feed the output
 * pane. Item 0 is always "refresh" and carries no data; every other item stores a volume's mount
 * point as its data. The wait cursor set when a download starts is restored on finished.
 */
#include "usbdownloadtool.h"
#include "common/translations.h"
#include "translatedtext.h"

#include "device/removabledrives.h"
#include "model/uiservices.h"
#include "paneoutput.h"
#include "project/demodoc.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>

namespace tavo {

namespace {
// Shown as it is, in every language, as item 0 of the selector.
const QString kRefresh = QStringLiteral("refresh");
} // namespace

// The selector is created with parent as its Qt parent, so that widget owns it; rebuild() at the
// end fills it and sets the command's first enabled state.
UsbDownloadTool::UsbDownloadTool(const CDemoDoc& doc, RemovableDrives& drives, CPaneOutput& output,
                                 UiServices& ui, QAction* command, QWidget* parent)
    : QObject(parent), m_doc(doc), m_drives(drives), m_output(output), m_ui(ui), m_command(command),
      m_selector(new QComboBox(parent)) {
    m_selector->setObjectName(QStringLiteral("driveSelector"));
    setTranslatedToolTip(m_selector, strings::DriveSelectorToolTip);
    m_selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_selector->setMinimumContentsLength(12);
    // activated is emitted only for a choice by the user, not for setCurrentIndex in rebuild() or
    // setRoot(), so those calls do not loop back into choose().
    connect(m_selector, &QComboBox::activated, this, &UsbDownloadTool::choose);
    connect(&m_drives, &RemovableDrives::arrived, this, &UsbDownloadTool::rebuild);
    // A removal does not read the volumes again; setRoot({}) disables the command until a drive is
    // chosen after a refresh or an arrival.
    connect(&m_drives, &RemovableDrives::removed, this, [this] {
        m_selector->clear();
        m_selector->addItem(kRefresh);
        setRoot({});
    });
    connect(&m_download, &UsbDownload::line, this,
            [this](const QString& text) { m_output.append(text); });
    // Failure lines are indented four spaces below the run's other output.
    connect(&m_download, &UsbDownload::fileFailed, this,
            [this](const QString& name, const QString& reason) {
                m_output.append(QStringLiteral("    %1: %2").arg(name, reason));
            });
    connect(&m_download, &UsbDownload::finished, this,
            [] { QApplication::restoreOverrideCursor(); });
    rebuild();
}

void UsbDownloadTool::rebuild() {
    // The previous choice stays only if its mount point is still listed; otherwise the choice is
    // cleared and the command disabled.
    const QString chosen = m_root;
    m_selector->clear();
    m_selector->addItem(kRefresh);
    bool stillThere = false;
    for (const RemovableVolume& volume : m_drives.volumes()) {
        // The item text uses native separators but the item data keeps mountPoint unchanged, so
        // comparisons with m_root use the unconverted form; a volume labelled "USB" shows as "root
        // (USB)".
        const QString root = QDir::toNativeSeparators(volume.mountPoint);
        m_selector->addItem(
            volume.label.isEmpty() ? root : QStringLiteral("%1 (%2)").arg(root, volume.label),
            volume.mountPoint);
        if (volume.mountPoint == chosen) {
            m_selector->setCurrentIndex(m_selector->count() - 1);
            stillThere = true;
        }
    }
    setRoot(stillThere ? chosen : QString());
}

void UsbDownloadTool::choose(int index) {
    // Item 0 is "refresh"; an index of -1 is handled the same way.
    if (index <= 0) {
        // "refresh": the list is read again, as on a device change.
        m_drives.refresh();
        rebuild();
        return;
    }
    setRoot(m_selector->itemData(index).toString());
}

void UsbDownloadTool::setRoot(const QString& root) {
    m_root = root;
    // An empty root puts the selector back on "refresh".
    if (root.isEmpty())
        m_selector->setCurrentIndex(0);
    m_command->setEnabled(!root.isEmpty());
}

void UsbDownloadTool::run() {
    // run() can be called directly, so a missing drive is checked again here and only a warning is
    // shown.
    if (m_root.isEmpty()) {
        m_ui.message(downloadtexts::noUsbDrive, MessageIcon::Warning);
        return;
    }
    if (auto* dock = qobject_cast<QDockWidget*>(m_output.parentWidget())) {
        dock->show();
        dock->raise();
    }
    m_output.clear();
    // Without an open project an empty folder is passed, and UsbDownload decides whether to
    // refuse. start() returns a refusal text, which is empty when the download began.
    const QString refused =
        m_download.start(m_doc.projectOpen ? m_doc.projectFolder : QString(), m_root);
    if (!refused.isEmpty()) {
        m_ui.message(refused, MessageIcon::Warning);
        return;
    }
    // The cursor is set only once start() has accepted; the finished connection restores it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace tavo
