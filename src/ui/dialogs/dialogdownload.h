#pragma once

#include "device/downloadsession.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace tavo {

class RemovableDrives;
class SettingsStore;
class UiServices;

// "Download Configuration file": finds the module's disks (again on every device change),
// offers the five keep-out options (read when it opens, stored when it closes), downloads the
// project's NX_SET folder on a worker thread and shows its log and progress. It cannot be
// closed while a download runs.
class CDialogDownload : public QDialog {
    Q_OBJECT
public:
    CDialogDownload(const QString& projectFolder, int width, int height, RemovableDrives& drives,
                    UiServices& ui, SettingsStore& settings, QWidget* parent = nullptr);

    DiskDownloadSession& session() { return m_session; }
    QString logText() const;
    void done(int result) override;

private:
    void showDisks(bool deviceChange);
    void appendLog(const QString& text);
    void setRunning(bool running);

    SettingsStore& m_settings;
    DiskDownloadSession m_session;
    QCheckBox* m_pictures;
    QCheckBox* m_fonts;
    QCheckBox* m_icons;
    QCheckBox* m_audio;
    QCheckBox* m_manual;
    QLineEdit* m_label;
    QLabel* m_status;
    QTextEdit* m_log;
    QProgressBar* m_progress;
    QPushButton* m_download;
    QPushButton* m_close;
};

} // namespace tavo
