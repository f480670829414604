/*
 * Declares the desktop implementation of UiServices. Each override runs a modal Qt dialog or
 * message box over the stored parent widget.
 */
#pragma once

#include "model/uiservices.h"

class QWidget;

namespace tavo {

// The core's questions answered with the desktop's dialogs; message boxes carry the given
// caption (the application's name unless a caller says otherwise).
class GuiServices : public UiServices {
public:
    // The parent may be null, in which case dialogs open as top-level windows. These services
    // never delete it.
    explicit GuiServices(QWidget* parent) : m_parent(parent) {}

    void message(const QString& text, MessageIcon icon, const QString& caption) override;
    Answer ask(const QString& text, Buttons buttons, MessageIcon icon,
               const QString& caption) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QStringList openFiles(const QString& title, const QString& folder,
                          const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    std::optional<int> pickKeyCode(int current, const QString& projectFolder) override;
    std::optional<int> pickIcon(const QString& libraryPath, int current) override;
    std::optional<AreaCorners> pickArea(const AreaRequest& request) override;
    std::optional<int> pickBits(int mask) override;
    std::unique_ptr<UiServices> forWindow(QObject* window) override;

private:
    // Parent of every dialog and message box these services open.
    QWidget* m_parent;
};

} // namespace tavo
