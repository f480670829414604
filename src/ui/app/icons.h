#pragma once

#include <QIcon>

namespace tavo::icons {

// The studio's tool-bar icons, drawn at run time, and the kinds' icons from the resources.
enum Id {
    New,
    Open,
    Save,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    Find,
    Delete,
    AlignLeft,
    AlignRight,
    AlignTop,
    AlignBottom,
    SameSize,
    SameHeight,
    SameWidth,
    Forward,
    Backward,
    ToFront,
    ToBack,
    Generate,
    ColorData,
    Add,
    Remove,
    Replace,
    Up,
    Down,
    About,
};

QIcon make(Id id);
// The icon of a control kind (by its keyword), drawn for this tool as SVG in the resources:
// touch controls with an amber accent, display variables with a blue one.
QIcon forKind(const char* keyword);
QString kindIconPath(const char* keyword);

} // namespace tavo::icons
