/*
 * Builds the keyboard dialog: on-screen keyboards from keycodeKeyboard() on the left, and on the
 * right the project's UserKeyList in a table with entry fields and list buttons. A key click, or
 * the "Select" button or a double-click on a row, stores a key value in m_result and accepts.
 * Every list edit goes through m_keys first; refresh() then rebuilds the table from
 * m_keys.entries(), and save() writes the list file back. Failures are reported through UiServices
 * and never close the dialog. Without a project folder, nothing is loaded and the list buttons are
 * disabled.
 */
#include "dialogkeyboard.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/gbk.h"
#include "common/strings.h"
#include "model/uiservices.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavo {

namespace {

// The dynamic property that tags each group box with its group title; key() matches against it.
constexpr char kGroupProperty[] = "keyGroup";

} // namespace

CDialogKeyboard::CDialogKeyboard(const QString& projectFolder, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_list(new QTableWidget(0, 2)), m_keyEdit(new QLineEdit),
      m_descriptionEdit(new QLineEdit) {
    setTranslatedText(this, strings::KeyboardTitle);

    // The on-screen keyboards: a click returns the key's value.
    auto* keyboards = new QVBoxLayout;
    for (const KeyGroup& group : keycodeKeyboard()) {
        auto* box = new QGroupBox(group.title);
        box->setProperty(kGroupProperty, group.title);
        auto* grid = new QGridLayout(box);
        grid->setSpacing(2);
        for (int row = 0; row < group.rows.size(); ++row)
            for (int column = 0; column < group.rows[row].size(); ++column) {
                const KeyButton& k = group.rows[row][column];
                auto* button = new QPushButton(k.label);
                // The value is shown as four hex digits, zero-padded: 0x41 gives "0x0041".
                button->setToolTip(QStringLiteral("0x%1").arg(k.value, 4, 16, QLatin1Char('0')));
                // Without auto-default, Return in the entry fields cannot press a focused key
                // button, which would close the dialog with that key.
                button->setAutoDefault(false);
                // The value is copied into the closure, so the lambda does not depend on the
                // KeyButton list after the constructor returns.
                const int value = k.value;
                connect(button, &QPushButton::clicked, this, [this, value] {
                    m_result = value;
                    accept();
                });
                grid->addWidget(button, row, column);
            }
        keyboards->addWidget(box);
    }

    // The engineer's own list.
    m_list->setHorizontalHeaderLabels({strings::text(109), strings::text(110)});
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(1, 203);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells change only through the buttons, so the table always mirrors m_keys.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    // A double-click also selects the row first, so select() then finds it as a selected row.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CDialogKeyboard::select);

    // Together with the validator, this allows up to four hex digits, and also an empty text;
    // addEntry() leaves the empty check to m_keys.add().
    m_keyEdit->setMaxLength(4);
    m_keyEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), m_keyEdit));
    auto* entry = new QGridLayout;
    entry->addWidget(translated(new QLabel, strings::KeyboardKeycode), 0, 0);
    entry->addWidget(m_keyEdit, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("(0x)")), 0, 2);
    entry->addWidget(translated(new QLabel, strings::KeyboardDescription), 1, 0);
    entry->addWidget(m_descriptionEdit, 1, 1, 1, 2);

    // The object name given here is what button() looks up.
    auto makeButton = [this](const char* name, int text, void (CDialogKeyboard::*slot)()) {
        auto* b = translated(new QPushButton, text);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* add = makeButton("Add", strings::PaneAdd, &CDialogKeyboard::addEntry);
    auto* remove = makeButton("Delete Select", strings::KeyboardDeleteSelected,
                              &CDialogKeyboard::deleteSelected);
    auto* clear = makeButton("Delete All", strings::KeyboardDeleteAll, &CDialogKeyboard::deleteAll);
    // The arrow buttons carry only an icon, so "Up" and "Down" exist only as object names.
    auto* up = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString());
    auto* down = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString());
    up->setObjectName(QStringLiteral("Up"));
    down->setObjectName(QStringLiteral("Down"));
    for (QPushButton* b : {up, down})
        b->setAutoDefault(false);
    connect(up, &QPushButton::clicked, this, [this] { move(true); });
    connect(down, &QPushButton::clicked, this, [this] { move(false); });
    auto* selectButton = makeButton("Select", strings::KeyboardSelect, &CDialogKeyboard::select);
    auto* cancel = translated(new QPushButton, strings::ButtonCancel);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {add, remove, clear, up, down})
        listButtons->addWidget(b);
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch(1);
    closeButtons->addWidget(selectButton);
    closeButtons->addWidget(cancel);

    auto* own = new QVBoxLayout;
    own->addWidget(m_list, 1);
    own->addLayout(entry);
    own->addLayout(listButtons);
    own->addLayout(closeButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(keyboards, 3);
    layout->addLayout(own, 2);

    // The list file is created when missing; one that cannot be read is left untouched.
    // Without a project there is no list.
    QString error;
    QList<int> damaged;
    // The list file's path is derived from the project folder.
    const QString path = UserKeyList::pathIn(projectFolder);
    // With no project, m_keys stays empty and only the keyboards and Cancel can be used.
    if (projectFolder.isEmpty()) {
        for (QPushButton* b : {add, remove, clear, up, down, selectButton})
            b->setEnabled(false);
    } else if (!m_keys.load(path, &error, &damaged))
        m_ui.message(error, MessageIcon::Warning);
    else if (!damaged.isEmpty()) {
        QStringList lines;
        for (int line : damaged)
            lines << QString::number(line);
        m_ui.message(strings::text(strings::KeyboardDamagedLines)
                         .arg(lines.join(QStringLiteral(", ")), QDir::toNativeSeparators(path)),
                     MessageIcon::Warning);
    }
    // Fills the table from whatever m_keys holds after the load, with nothing selected.
    refresh({});
    m_keyEdit->setFocus();
}

// Looks in every group box tagged with this group title and returns the first button whose text
// equals the label exactly.
QPushButton* CDialogKeyboard::key(const QString& group, const QString& label) const {
    for (const QGroupBox* box : findChildren<QGroupBox*>())
        if (box->property(kGroupProperty).toString() == group)
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == label)
                    return b;
    return nullptr;
}

// Looks the button up by object name (such as "Delete All" or "Up"), not by its shown text.
QPushButton* CDialogKeyboard::button(const QString& text) const {
    return findChild<QPushButton*>(text);
}

// The selection model lists rows in the order they were clicked; sorting them makes first() the
// topmost row and gives remove(), moveUp() and moveDown() rows in ascending order.
QList<int> CDialogKeyboard::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rebuilds every row from m_keys. The stale selection is cleared first because the row count may
// shrink.
void CDialogKeyboard::refresh(const QList<int>& selected) {
    const QList<UserKey>& entries = m_keys.entries();
    m_list->clearSelection();
    m_list->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        m_list->setItem(row, 0, new QTableWidgetItem(fromGbk(entries[row].key)));
        m_list->setItem(row, 1, new QTableWidgetItem(fromGbk(entries[row].description)));
    }
    // In ExtendedSelection mode, each selectRow() call replaces the selection. MultiSelection lets
    // every row in the list be added; moving rows {2, 3} up, for instance, leaves both moved rows
    // selected.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int row : selected)
        m_list->selectRow(row);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// A failed write is only reported; the change stays in the list in memory and in the table.
void CDialogKeyboard::save() {
    QString error;
    if (!m_keys.save(&error))
        m_ui.message(error, MessageIcon::Warning);
}

void CDialogKeyboard::addEntry() {
    // Only the key is trimmed; the description is stored as typed. Both are converted to GBK
    // bytes.
    const QByteArray key = toGbk(m_keyEdit->text().trimmed());
    // An empty key or one the list holds already is not added.
    if (!m_keys.add(key, toGbk(m_descriptionEdit->text())))
        return;
    // m_keys.add() appends, so the new entry is the last row and is selected.
    refresh({int(m_keys.entries().size()) - 1});
    save();
}

void CDialogKeyboard::deleteSelected() {
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The rows arrive sorted ascending from selectedRows().
    m_keys.remove(rows);
    refresh({});
    save();
}

void CDialogKeyboard::deleteAll() {
    if (m_keys.entries().isEmpty())
        return;
    // Asks only when there is something to clear; any answer other than Yes keeps the list.
    if (m_ui.ask(strings::text(strings::KeyboardAskDeleteAll), Buttons::YesNo,
                 MessageIcon::Information) != Answer::Yes)
        return;
    m_keys.clear();
    refresh({});
    save();
}

void CDialogKeyboard::move(bool up) {
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // moveUp() and moveDown() return the rows where the moved entries ended, so the selection
    // follows them.
    refresh(up ? m_keys.moveUp(rows) : m_keys.moveDown(rows));
    save();
}

// Only the topmost selected row counts when several are selected.
void CDialogKeyboard::select() {
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QByteArray key = m_keys.entries().at(rows.first()).key;
    // Entries loaded from the file are not checked when read, so a stored key may not parse even
    // though the entry field only accepts hex digits; such a key is refused and the dialog stays
    // open.
    const std::optional<int> value = UserKeyList::keyValue(key);
    if (!value) {
        m_ui.message(QStringLiteral("\"%1\" is not a key value of up to four hexadecimal digits.")
                         .arg(fromGbk(key)),
                     MessageIcon::Warning);
        return;
    }
    m_result = *value;
    accept();
}

} // namespace tavo
