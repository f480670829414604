#pragma once

#include <QIcon>

namespace tavo::icons {

// The studio's tool-bar icons, drawn at run time so that no picture files are needed.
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
// An icon for a control kind: a framed tile with a short label, touch kinds in the touch
// colour, display variables in the variable colour.
QIcon forKind(const QString& label, bool variable);

} // namespace tavo::icons
