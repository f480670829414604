#pragma once

#include "project/screenconfig.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace tavo {

class CDemoDoc;
class SettingsStore;
class UiServices;

// "Custom baud rate": a rate in decimal; OK stores its divisor in R5/R9 of the configuration.
class CDialogCustomBaud : public QDialog {
    Q_OBJECT
public:
    CDialogCustomBaud(ScreenConfig& config, UiServices& ui, QWidget* parent = nullptr);
    void accept() override;

private:
    ScreenConfig& m_config;
    UiServices& m_ui;
    QLineEdit* m_rate;
};

// "Configuration" (Ctrl+F9): the advanced R30 and FRM_DLY lines as free text.
class CDialogAdvancedConfig : public QDialog {
    Q_OBJECT
public:
    CDialogAdvancedConfig(ScreenConfig& config, QWidget* parent = nullptr);
    void accept() override;

private:
    ScreenConfig& m_config;
    QPlainTextEdit* m_text;
};

// "Screen parameter configuration": edits the project's CONFIG.txt. OK writes the file and
// closes; a file that cannot be written is reported and the dialog stays open. The advanced
// lines are mirrored in the settings section "RegThirtySet".
class CDialogScreenConfig : public QDialog {
    Q_OBJECT
public:
    CDialogScreenConfig(const QString& configPath, UiServices& ui, SettingsStore& settings,
                        QWidget* parent = nullptr);

    // The configuration as the controls show it.
    ScreenConfig config() const;
    void openAdvanced();
    void accept() override;

private:
    void showConfig();
    void baudChosen(int index);
    void updateEnabled();
    void rememberAdvancedLines();

    QString m_path;
    UiServices& m_ui;
    SettingsStore& m_settings;
    ScreenConfig m_config; // values the controls do not show are kept from here
    int m_baudIndex = 7;   // the last selection that holds (custom once a rate was given)

    QComboBox* m_baud;
    QLabel* m_customRate;
    QLineEdit* m_r5;
    QLineEdit* m_r9;
    QLineEdit* m_r3;
    QLineEdit* m_ra;
    QLineEdit* m_r6;
    QLineEdit* m_r7;
    QLineEdit* m_r8;
    QButtonGroup* m_period;
    QButtonGroup* m_variableInit;
    QCheckBox* m_autoUpload;
    QCheckBox* m_crc;
    QCheckBox* m_backlight;
    QCheckBox* m_crcAnswer;
    QCheckBox* m_buzzerOff;
    QCheckBox* m_touchCalibration;
    QSpinBox* m_bootPage;
};

// Runs the dialog on the project's CONFIG.txt; on OK the project is marked changed and its
// register values are read again. Returns whether the file was written.
bool runScreenConfigDialog(QWidget* parent, CDemoDoc& doc, UiServices& ui, SettingsStore& settings);

} // namespace tavo
