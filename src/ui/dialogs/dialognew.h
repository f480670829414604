#pragma once

#include "project/newproject.h"
#include "screensizefields.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace tavo {

class SettingsStore;
class UiServices;

// The "New Project" dialog: screen size (seven presets or custom), rotation, project name and
// storage path. OK is refused while a file or folder of that name exists in the path; the
// choices are remembered in the settings section "LastFile".
class C_DialogNew : public QDialog {
    Q_OBJECT
public:
    C_DialogNew(SettingsStore& store, UiServices& ui, QWidget* parent = nullptr);

    NewProjectParams params() const;
    void accept() override;

    QComboBox* sizeList() const { return m_size.list; }
    QComboBox* rotationList() const { return m_rotation; }
    QSpinBox* customWidth() const { return m_size.width; }
    QSpinBox* customHeight() const { return m_size.height; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* pathEdit() const { return m_path; }

private:
    SettingsStore& m_store;
    UiServices& m_ui;
    ScreenSizeFields m_size;
    QComboBox* m_rotation;
    QLineEdit* m_name;
    QLineEdit* m_path;
};

} // namespace tavo
