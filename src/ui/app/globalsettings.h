#pragma once

#include "editor/diagrameditor.h"
#include "model/editcontext.h"

#include <QFont>

namespace tavo {

class PropertySheet;
struct PropertyItem;
class SettingsStore;

// The tool's global settings: how the canvas shows controls, the canvas and grid font, and the
// automatic-save interval. Edited in the attributes pane while no control is edited and kept
// in the settings section "Settings".
struct GlobalSettings {
    DisplayFilter display = DisplayFilter::All;
    PaintSettings paint;
    int autoSaveMinutes = 0; // 0..30; 0 never saves automatically
    QFont font = defaultFont();

    static QFont defaultFont();

    void load(const SettingsStore& store);
    void save(SettingsStore& store) const;
    // Restores every default and removes the stored section.
    void reset(SettingsStore& store);

    // The "Global settings" group, in the order Display, Font, colours, button text, auto-save
    // time and the reset item.
    void fill(PropertySheet& sheet) const;
    // Applies a committed value or the reset button; true when the item was one of the
    // settings. The new values are stored at once.
    bool apply(int code, const PropertyItem& item, SettingsStore& store);
};

} // namespace tavo
