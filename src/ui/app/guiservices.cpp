/*
 * Answers the UiServices questions with Qt dialogs parented to one widget: message boxes, the
 * standard file and folder dialogs, and the project's own picker dialogs. Each pick method runs
 * its dialog modally and returns std::nullopt unless the dialog is accepted. This lets a caller
 * tell a cancelled pick from a chosen value.
 */
#include "guiservices.h"

#include "dialogs/dialogbitset.h"
#include "dialogs/dialogkeyboard.h"
#include "dialogs/dialogpic.h"
#include "dialogs/dialogselecticon.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace tavo {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    // Any other icon, Information included, is shown as information.
    default:
        return QMessageBox::Information;
    }
}

QMessageBox::StandardButtons boxButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // Any other button set shows a single Ok.
    default:
        return QMessageBox::Ok;
    }
}

} // namespace

void GuiServices::message(const QString& text, MessageIcon icon, const QString& caption) {
    // A message box offers only Ok; a choice of buttons is left to ask.
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

Answer GuiServices::ask(const QString& text, Buttons buttons, MessageIcon icon,
                        const QString& caption) {
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), m_parent);
    // exec returns the standard button that closed the box. Any result not listed here, including
    // Cancel and closing the box, is reported as Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString GuiServices::openFile(const QString& title, const QString& folder, const QString& filter) {
    // Qt's file dialogs return an empty string or list when cancelled, and callers test for that.
    return QFileDialog::getOpenFileName(m_parent, title, folder, filter);
}

QStringList GuiServices::openFiles(const QString& title, const QString& folder,
                                   const QString& filter) {
    return QFileDialog::getOpenFileNames(m_parent, title, folder, filter);
}

QString GuiServices::saveFile(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getSaveFileName(m_parent, title, folder, filter);
}

QString GuiServices::chooseFolder(const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(m_parent, title, folder);
}

// The current key code is not passed on; the keyboard dialog starts from the project folder alone.
std::optional<int> GuiServices::pickKeyCode(int, const QString& projectFolder) {
    CDialogKeyboard dialog(projectFolder, *this, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.keyValue();
}

std::optional<int> GuiServices::pickIcon(const QString& libraryPath, int current) {
    // The icon picker is a free function that takes these services, so it can ask its own
    // questions through them.
    return pickIconFromLibrary(m_parent, *this, libraryPath, current);
}

std::optional<AreaCorners> GuiServices::pickArea(const AreaRequest& request) {
    CDialogPic dialog(request, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.area();
}

std::optional<int> GuiServices::pickBits(int mask) {
    CDialogBitSet dialog(mask, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.mask();
}

std::unique_ptr<UiServices> GuiServices::forWindow(QObject* window) {
    // qobject_cast gives null for a window that is not a widget, and the new services then open
    // their dialogs without a parent.
    return std::make_unique<GuiServices>(qobject_cast<QWidget*>(window));
}

} // namespace tavo
