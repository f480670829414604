#pragma once

#include "device/downloadsession.h"

#include <QObject>

class QAction;
class QComboBox;
class QWidget;

namespace tavo {

class CDemoDoc;
class CPaneOutput;
class RemovableDrives;
class UiServices;

// The tool-bar download to a removable drive: the drive selector (first item "refresh", then
// one item per removable volume) and the command "Download to USB", which copies the project's
// NX_SET folder to the chosen drive's NX_SET folder and reports into the "Output" pane. The
// command is enabled only while a drive is chosen; a removed drive empties the selector to
// "refresh" and clears the choice.
class UsbDownloadTool : public QObject {
    Q_OBJECT
public:
    UsbDownloadTool(const CDemoDoc& doc, RemovableDrives& drives, CPaneOutput& output,
                    UiServices& ui, QAction* command, QWidget* parent);

    QComboBox* selector() const { return m_selector; }
    // The chosen drive's root folder; empty when none is chosen.
    QString chosenRoot() const { return m_root; }
    // Runs the command.
    void run();
    UsbDownload& download() { return m_download; }

private:
    void rebuild();
    void choose(int index);
    void setRoot(const QString& root);

    const CDemoDoc& m_doc;
    RemovableDrives& m_drives;
    CPaneOutput& m_output;
    UiServices& m_ui;
    QAction* m_command;
    QComboBox* m_selector;
    QString m_root;
    UsbDownload m_download;
};

} // namespace tavo
