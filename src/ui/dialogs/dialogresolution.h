#pragma once

#include "screensizefields.h"

#include <QDialog>

namespace tavo {

class SettingsStore;
class UiServices;

// "Resolution setting": one of the seven screen sizes or a custom one. OK asks whether the
// project has been backed up (the pictures are rewritten at the new size); "no" closes the
// dialog without a change. A custom size of zero is refused. The choice is remembered in the
// settings section "LastFile" ("Pixel").
class CDialogResolution : public QDialog {
    Q_OBJECT
public:
    CDialogResolution(SettingsStore& store, UiServices& ui, QWidget* parent = nullptr);

    QSize size() const;
    void accept() override;

    QComboBox* sizeList() const { return m_size.list; }
    QSpinBox* customWidth() const { return m_size.width; }
    QSpinBox* customHeight() const { return m_size.height; }

private:
    SettingsStore& m_store;
    UiServices& m_ui;
    ScreenSizeFields m_size;
};

} // namespace tavo
