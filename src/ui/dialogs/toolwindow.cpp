/*
 * Moves a window so that its rectangle's centre lands on the main window's centre.
 */
#include "toolwindow.h"

#include <QWidget>

namespace tavo {

void centreOver(QWidget* window, const QWidget* mainWindow) {
    if (mainWindow)
        window->move(mainWindow->geometry().center() - window->rect().center());
}

} // namespace tavo
