#pragma once

#include <QIcon>

namespace tavo::icons {

// The studio's tool-bar icons, drawn at run time.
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

} // namespace tavo::icons
