/*
 * Keeps translated texts in dynamic properties on each object (string id, arguments, header ids,
 * tool-tip id) and applies them from there. The setters store a property and apply it at once.
 * retranslate() applies every stored property again across an object tree after the language
 * changes. useLanguage() switches both the program's strings and Qt's own translator. apply()
 * chooses the setter by the object's type.
 */
#include "translatedtext.h"

#include "common/strings.h"
#include "common/translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>

namespace tavo {

namespace {

const char* const kTextId = "tavoTextId";
const char* const kTextArgs = "tavoTextArgs";
const char* const kHeaderIds = "tavoHeaderIds";
const char* const kToolTipId = "tavoToolTipId";

// The tool tip of an action: its text without accelerator ("New(&N)" gives "New"), and its
// shortcut.
QString toolTipOf(const QAction& action) {
    static const QRegularExpression kAccelerator(QStringLiteral("\\(&.\\)|&"));
    // The accelerator is removed from a copy of the text: "New(&N)" with the shortcut Ctrl+N gives
    // "New (Ctrl+N)".
    QString tip = action.text().remove(kAccelerator);
    if (!action.shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(action.shortcut().toString(QKeySequence::NativeText));
    return tip;
}

void apply(QObject* object) {
    const QVariant headers = object->property(kHeaderIds);
    // Header ids only take effect on a QTreeWidget; the property on any other object is ignored.
    if (headers.isValid())
        if (auto* tree = qobject_cast<QTreeWidget*>(object)) {
            QStringList labels;
            for (const QVariant& id : headers.toList())
                labels << strings::text(id.toInt());
            tree->setHeaderLabels(labels);
        }
    const QVariant tip = object->property(kToolTipId);
    // Only widgets take a numbered tool tip here; an action's tool tip is derived from its text
    // below.
    if (tip.isValid() && object->isWidgetType())
        static_cast<QWidget*>(object)->setToolTip(strings::text(tip.toInt()));
    const QVariant id = object->property(kTextId);
    if (!id.isValid())
        return;
    QString text = strings::text(id.toInt());
    // Each argument fills the lowest remaining %n, so the arguments go in order: "%1 of %2" with
    // {"3", "5"} gives "3 of 5".
    for (const QString& arg : object->property(kTextArgs).toStringList())
        text = text.arg(arg);
    // QMenu, buttons, labels and group boxes are all widgets, so they must be tested before the
    // last branch, which would otherwise give them a window title.
    if (auto* action = qobject_cast<QAction*>(object)) {
        // The tab and shortcut part is cut from the text; the shortcut comes back in the tool tip
        // from action->shortcut().
        action->setText(withoutShortcutText(text));
        action->setToolTip(toolTipOf(*action));
        action->setStatusTip(action->toolTip());
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(object)) {
        box->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setWindowTitle(text); // docks, tool bars, dialogs
    }
}

} // namespace

// Returns the object so that a call can wrap a new widget inline, as translated() does.
QObject* setTranslatedText(QObject* object, int id, const QStringList& args) {
    object->setProperty(kTextId, id);
    object->setProperty(kTextArgs, args);
    apply(object);
    return object;
}

void setTranslatedHeaders(QObject* tree, const QList<int>& ids) {
    QVariantList list;
    // The ids go into the property as a QVariantList of ints; apply() reads them back with
    // toInt().
    for (int id : ids)
        list << id;
    tree->setProperty(kHeaderIds, list);
    apply(tree);
}

void setTranslatedToolTip(QWidget* widget, int id) {
    widget->setProperty(kToolTipId, id);
    apply(widget);
}

void retranslate(QObject* root) {
    // Windows first: a dock's title also renames its toggle action, which has a text of its own.
    const QList<QObject*> all = root->findChildren<QObject*>();
    apply(root);
    for (QObject* object : all)
        if (!qobject_cast<QAction*>(object))
            apply(object);
    for (QObject* object : all)
        if (qobject_cast<QAction*>(object))
            apply(object);
}

void useLanguage(strings::Language language) {
    strings::setLanguage(language);
    strings::useLanguageForSystemTexts(language);
    // One translator is created on the first call, parented to the application and reused. It is
    // removed on every call, so switching to English, or a failed load, leaves Qt's texts in their
    // built-in language.
    static QTranslator* qtTexts = nullptr;
    if (!qtTexts)
        qtTexts = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(qtTexts);
    if (language == strings::Language::Chinese &&
        qtTexts->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

QString withoutShortcutText(const QString& text) {
    // With no tab, indexOf gives -1 and left(-1) returns the whole string.
    return text.left(text.indexOf(u'\t'));
}

} // namespace tavo
