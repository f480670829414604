#pragma once

#include "common/color.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavo {

class IconProvider;
class UiServices;

// What an entity needs to know about the open project while its properties are edited.
struct EditContext {
    int screenWidth = 0;
    int screenHeight = 0;
    QString projectFolder;
    QList<int> pageNumbers;   // picture numbers of the project's pages, in list order
    QStringList pictureFiles; // their picture files in the IMAGE folder, in the same order
    QStringList audioFiles;
    QStringList* fontFiles = nullptr; // the project's library lists, which some edits extend
    QStringList* iconFiles = nullptr;
    UiServices* ui = nullptr;
};

// Screen size used when writing module records.
struct RecordContext {
    int screenWidth = 0;
    int screenHeight = 0;
};

// The global settings that decide how entities look on the canvas.
struct PaintSettings {
    ColorRef touchColor = 0x0000FFFF;      // yellow
    ColorRef variableColor = 0x00FF9933;   // R 0x33, G 0x99, B 0xFF
    ColorRef keyControlColor = 0x00247FFF; // R 0xFF, G 0x7F, B 0x24
    bool showText = true;
    // The project's icon libraries, for the controls that show icons (none: no icons drawn).
    const IconProvider* icons = nullptr;
};

// What the caller must do after an entity handled a property notification.
struct NotifyResult {
    bool handled = false;
    bool redraw = false; // repaint the canvas
    bool refill = false; // rebuild the property grid
    bool modified = false;
    bool librariesChanged = false; // a font or icon library was added: refresh its list pane
};

} // namespace tavo
