#pragma once

#include "common/strings.h"

#include <QObject>

class QWidget;
#include <QStringList>

namespace tavo {

// Texts that follow the interface language. An action, menu, dock, tool bar, dialog, label,
// button or group box gets the text of a numbered string now and again on every
// retranslate() of a window that holds it; args fill the string's %1, %2 ... in order.
// A tree takes its column headers from ids, one per column.
QObject* setTranslatedText(QObject* object, int id, const QStringList& args = {});
void setTranslatedHeaders(QObject* tree, const QList<int>& ids);
// A widget's tool tip (an action's follows its text and shortcut).
void setTranslatedToolTip(QWidget* widget, int id);

template <class T> T* translated(T* object, int id, const QStringList& args = {}) {
    setTranslatedText(object, id, args);
    return object;
}

// Gives every object below root (root included) the text of its string in the current language.
void retranslate(QObject* root);

// Makes the language current, Qt's own texts (standard buttons, file dialogs) included when
// their translation is installed.
void useLanguage(strings::Language language);

// A menu entry's text without its shortcut ("New(&N)\tCtrl+N" gives "New(&N)").
QString withoutShortcutText(const QString& text);

} // namespace tavo
