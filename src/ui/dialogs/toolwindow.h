#pragma once

class QWidget;

namespace tavo {

// Places a tool window so that its centre lies on the main window's centre; without a main
// window it stays where the window system puts it.
void centreOver(QWidget* window, const QWidget* mainWindow);

} // namespace tavo
