#pragma once

#include "compiler/importproject.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tavo {

class SettingsStore;
class UiServices;

// "Import Project": the folder with a module's files, the new project's name and the folder it
// is created in, and whether pictures become JPEG. OK is taken only when the three fields are
// filled; it records in the settings (section "ImportProject") how the source is to be read.
class CdialogImport : public QDialog {
    Q_OBJECT
public:
    CdialogImport(SettingsStore& store, UiServices& ui, QWidget* parent = nullptr);

    ImportParams params() const;
    void accept() override;

    QLineEdit* sourceEdit() const { return m_source; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* pathEdit() const { return m_path; }
    QCheckBox* jpegBox() const { return m_jpeg; }

private:
    SettingsStore& m_store;
    UiServices& m_ui;
    QLineEdit* m_source;
    QLineEdit* m_name;
    QLineEdit* m_path;
    QCheckBox* m_jpeg;
};

} // namespace tavo
