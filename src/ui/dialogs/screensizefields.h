#pragma once

#include <QSize>

class QComboBox;
class QSpinBox;
class QWidget;

namespace tavo {

class SettingsStore;

// The screen size choice of the "New Project" and "Resolution setting" dialogs: the seven
// sizes and "custom" with its width and height fields, which are enabled only for "custom".
// The last choice is kept in the settings, section "LastFile", value "Pixel" (default 4).
struct ScreenSizeFields {
    // Makes the widgets (owned by owner) and selects the remembered choice.
    ScreenSizeFields(const SettingsStore& store, QWidget* owner);
    ScreenSizeFields(const ScreenSizeFields&) = delete;
    ScreenSizeFields& operator=(const ScreenSizeFields&) = delete;

    // The chosen size as listed, or the custom width and height.
    QSize chosen() const;
    void remember(SettingsStore& store) const;

    QComboBox* list;
    QSpinBox* width;
    QSpinBox* height;
};

} // namespace tavo
