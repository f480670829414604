/*
 * Builds a two-column tree of property rows, each with a live editor widget, from a PropertySheet
 * that the grid keeps its own copy of. setSheet copies the sheet and rebuilds every row through
 * addItems and makeEditor. Each editor's signal handlers capture only the item id and look the
 * item up again with itemById when they fire, so they read the grid's copy as it is at that
 * moment. Every change goes through send, which writes committed values back into that copy and
 * emits notify with a separate PropertyItem. Three hashes map ids to editors, ids to browse
 * buttons, and editor widgets to their rows; setSheet empties and refills all three together.
 */
#include "propertygrid.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>

namespace tavo {

namespace {

// Finds an item anywhere in a list of items and their sub-items.
PropertyItem* findItem(std::vector<PropertyItem>& items, int id) {
    // The search is depth-first, an item before its sub-items, so when ids repeat the first item
    // with the id wins; it returns null when none matches. The pointer points into the vectors
    // passed in and is only good while they are not resized or replaced.
    for (PropertyItem& item : items) {
        if (item.id == id)
            return &item;
        if (PropertyItem* sub = findItem(item.subItems, id))
            return sub;
    }
    return nullptr;
}

// Labels the button with the colour as upper-case #RRGGBB; for example, red 255, green 128, blue 0
// shows as #FF8000.
void showColor(QPushButton* button, ColorRef color) {
    const QColor c = toQColor(color);
    paintColorButton(button, c, c.name(QColor::HexRgb).toUpper());
}

// A spin box for a number item: its arrows step inside the item's range, but a number typed
// outside it is passed on as typed, for the control to refuse with the range rather than be
// cut silently to it.
class NumberSpin : public QSpinBox {
public:
    // The spin box itself takes any int, so Qt never clamps typed text; the item's range is kept
    // aside for the arrows and for stepEnabled.
    NumberSpin(int minimum, int maximum) : m_minimum(minimum), m_maximum(maximum) {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    // The sum is taken in 64 bits so that stepping near INT_MAX cannot overflow, then clamped to
    // the item's range. The upper bound is raised to the minimum when the maximum is below it,
    // because std::clamp needs low not above high. With range 0..100, value 98 and ten steps up
    // give 108, which is shown as 100.
    void stepBy(int steps) override {
        const qint64 next = qint64(value()) + steps;
        setValue(int(std::clamp<qint64>(next, m_minimum, std::max(m_minimum, m_maximum))));
    }

protected:
    // Each arrow is greyed at its own end of the range; a typed 150 in a range of 0..100 leaves
    // only the down arrow.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() > m_minimum)
            enabled |= StepDownEnabled;
        if (value() < m_maximum)
            enabled |= StepUpEnabled;
        return enabled;
    }

private:
    int m_minimum;
    int m_maximum;
};

// A line edit that goes back to the committed text when it is left with a half-filled mask
// (a masked edit reports nothing until its text fits the mask).
class MaskedEdit : public QLineEdit {
public:
    // Returns the value now in the sheet for this row. Both handlers below call it whenever the
    // text does not fit, and an empty std::function throws when called, so makeEditor sets it
    // before the edit is shown.
    std::function<QString()> committed;

protected:
    // The text is restored before the base class handles Enter, so a half-filled mask is replaced
    // by the committed value instead of being left in the edit.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !hasAcceptableInput())
            setText(committed());
        QLineEdit::keyPressEvent(event);
    }
    // Leaving the edit works the same way: text that does not fit the mask is replaced before the
    // base handler runs.
    void focusOutEvent(QFocusEvent* event) override {
        if (!hasAcceptableInput())
            setText(committed());
        QLineEdit::focusOutEvent(event);
    }
};

} // namespace

// For example, yellow (255,255,0) sums to 225930, which is above 140000, so it gets black text;
// blue (0,0,255) sums to 29070, so it gets white. The largest possible sum is 255000.
void paintColorButton(QPushButton* button, const QColor& color, const QString& text) {
    // Black or white text, whichever reads better on the colour.
    const bool light = 299 * color.red() + 587 * color.green() + 114 * color.blue() > 140000;
    button->setText(text);
    button->setStyleSheet(QStringLiteral("text-align: left; background-color: %1; color: %2")
                              .arg(color.name(), light ? "black" : "white"));
}

CPropertyGrid::CPropertyGrid(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    // The header lets the caption column be resized by hand.
    setTranslatedHeaders(this, {strings::PropertyColumn, strings::ValueColumn});
    // Moving the current row, whether by a click or by the event filter when an editor gains
    // focus, re-emits the description of the new row.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this] { emit described(currentDescription()); });
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(12);
    // Section 0 starts at 190 pixels, but setSheet resizes it to captionWidth for each sheet; the
    // value column takes the rest.
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 190);
    header()->setStretchLastSection(true);
}

// Walks every item of every category using the grid's font; a std::function is used because the
// lambda has to call itself. Top-level items start at one indentation because they sit under their
// category row, and each sub-level adds one more. With indentation 12, a sub-item caption 100
// pixels wide counts as 124.
int CPropertyGrid::captionWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    const std::function<void(const std::vector<PropertyItem>&, int)> measure =
        [&](const std::vector<PropertyItem>& items, int depth) {
            for (const PropertyItem& item : items) {
                widest = std::max(widest, metrics.horizontalAdvance(item.caption) + depth);
                measure(item.subItems, depth + indentation());
            }
        };
    for (const PropertyCategory& category : m_sheet.categories())
        measure(category.items, indentation());
    // The decoration of the rows and the cell's margins.
    return widest + indentation() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
}

// The width is the widest caption plus kValueWidth (170) for the editor; the height is left to
// QTreeWidget.
QSize CPropertyGrid::sizeHint() const {
    return {captionWidth() + kValueWidth, QTreeWidget::sizeHint().height()};
}

// QHash::value gives null for an id with no entry; browseButton does the same for items that have
// no browse button.
QWidget* CPropertyGrid::editor(int id) const {
    return m_editors.value(id);
}

QWidget* CPropertyGrid::browseButton(int id) const {
    return m_browse.value(id);
}

QString CPropertyGrid::currentDescription() const {
    // Category rows carry no UserRole data, so they, like having no current row, give an empty
    // text. itemById is non-const, hence the const_cast; here it only reads.
    const QTreeWidgetItem* row = currentItem();
    if (!row || !row->data(0, Qt::UserRole).isValid())
        return {};
    const PropertyItem* item =
        const_cast<CPropertyGrid*>(this)->itemById(row->data(0, Qt::UserRole).toInt());
    if (!item)
        return {};
    // The text is the caption first, then the description when there is one, then whatever
    // allowedValues gives, one per line.
    QStringList lines{item->caption};
    if (!item->description.isEmpty())
        lines << item->description;
    lines << item->allowedValues();
    return lines.join(u'\n');
}

bool CPropertyGrid::eventFilter(QObject* watched, QEvent* event) {
    // A FocusIn on any registered editor, or on any widget inside one, makes its row current,
    // which fires currentItemChanged and so described. The event is not consumed.
    if (event->type() == QEvent::FocusIn)
        if (QTreeWidgetItem* row = m_rowOfEditor.value(watched))
            setCurrentItem(row);
    return QTreeWidget::eventFilter(watched, event);
}

void CPropertyGrid::setSheet(const PropertySheet& sheet) {
    // The maps are emptied before clear() deletes the rows and their item widgets, so editor,
    // browseButton and eventFilter find nothing during the rebuild.
    m_sheet = sheet;
    m_editors.clear();
    m_browse.clear();
    m_rowOfEditor.clear();
    // Repainting is held off while every row is rebuilt and turned back on at the end.
    setUpdatesEnabled(false);
    clear();
    for (const PropertyCategory& category : m_sheet.categories()) {
        auto* row = new QTreeWidgetItem(this, QStringList{category.caption});
        QFont bold = font();
        bold.setBold(true);
        row->setFont(0, bold);
        row->setFirstColumnSpanned(true);
        // Category rows are only enabled, not selectable, and their bold caption spans both
        // columns.
        row->setFlags(Qt::ItemIsEnabled);
        addItems(row, category.items);
        // Expansion is set after the children are added, so the category's stored state applies to
        // a row that has them.
        row->setExpanded(category.expanded);
    }
    // Every caption fits its column, whichever sheet is shown.
    header()->resizeSection(0, captionWidth());
    setUpdatesEnabled(true);
}

// Adds one row per item under parent and recurses into sub-items. Each editor goes into m_editors,
// and the editor and every widget inside it go into m_rowOfEditor.
void CPropertyGrid::addItems(QTreeWidgetItem* parent, const std::vector<PropertyItem>& items) {
    for (const PropertyItem& item : items) {
        auto* row = new QTreeWidgetItem(parent, QStringList{item.caption});
        row->setToolTip(0, item.description.isEmpty()
                               ? item.caption
                               : item.caption + QStringLiteral("\n\n") + item.description);
        // The id in UserRole is how currentDescription gets from the row back to its item.
        row->setData(0, Qt::UserRole, item.id);
        QWidget* editorWidget = makeEditor(item);
        // A read-only item still gets its editor, only disabled.
        editorWidget->setEnabled(!item.readOnly);
        m_editors.insert(item.id, editorWidget);
        // Entering an editor makes its row current, so that its description is shown.
        editorWidget->installEventFilter(this);
        m_rowOfEditor.insert(editorWidget, row);
        // Child widgets such as a combo box's line edit receive focus themselves, so they need the
        // filter too. The browse button added below is created after this loop and is not
        // registered.
        for (QWidget* part : editorWidget->findChildren<QWidget*>()) {
            part->installEventFilter(this);
            m_rowOfEditor.insert(part, row);
        }
        QWidget* cell = editorWidget;
        // A browse item's cell is a container holding the editor, stretched, with the button at
        // its right; the button reads "..." unless buttonCaption is set.
        if (item.browse) {
            cell = new QWidget;
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* button = new QToolButton;
            button->setText(item.buttonCaption.isEmpty() ? QStringLiteral("...")
                                                         : item.buttonCaption);
            const int id = item.id;
            // The item is looked up at the time of the click, so the button reports the value the
            // sheet holds at that moment.
            connect(button, &QToolButton::clicked, this, [this, id] {
                if (const PropertyItem* found = itemById(id))
                    send(BrowsePressed, id, found->value);
            });
            layout->addWidget(editorWidget, 1);
            layout->addWidget(button);
            m_browse.insert(item.id, button);
        }
        setItemWidget(row, 1, cell);
        // Each row is as tall as its cell needs, but never under 22 pixels.
        row->setSizeHint(0, QSize(0, std::max(cell->sizeHint().height(), 22)));
        // Sub-items are always shown expanded.
        if (!item.subItems.empty()) {
            addItems(row, item.subItems);
            row->setExpanded(true);
        }
    }
}

// Categories are searched in order and the first match is returned; an unknown id gives null.
PropertyItem* CPropertyGrid::itemById(int id) {
    for (PropertyCategory& category : m_sheet.categories())
        if (PropertyItem* item = findItem(category.items, id))
            return item;
    return nullptr;
}

// Tells the receiver about an item with its new value. Committed values are kept in the shown
// sheet; typed text is only passed on.
void CPropertyGrid::send(int code, int id, const QVariant& value) {
    // An id that is no longer in the sheet sends nothing.
    PropertyItem* item = itemById(id);
    if (!item)
        return;
    PropertyItem copy = *item; // the receiver may refill the grid
    copy.value = value;
    // BrowsePressed also leaves the sheet alone; the copy carries the sent value whichever code it
    // is.
    if (code == ValueCommitted)
        item->value = value;
    emit notify(code, copy);
}

// Each editor gets its starting value before its signals are connected, so filling the grid sends
// no notifications.
QWidget* CPropertyGrid::makeEditor(const PropertyItem& item) {
    const int id = item.id;
    switch (item.kind) {
    case PropertyKind::Number: {
        auto* spin = new NumberSpin(item.minimum, item.maximum);
        // Text that is not a number starts the spin box at 0.
        spin->setValue(item.text().toInt());
        spin->setKeyboardTracking(false); // one value per step or finished edit
        // The value goes out as text, not as an int.
        connect(spin, &QSpinBox::valueChanged, this,
                [this, id](int value) { send(ValueCommitted, id, QString::number(value)); });
        return spin;
    }
    case PropertyKind::FixedList:
    case PropertyKind::EditableList: {
        auto* combo = new QComboBox;
        combo->addItems(item.entries);
        const bool editable = item.kind == PropertyKind::EditableList;
        combo->setEditable(editable);
        // Typed text is never added as an entry. When no entry matches the item's text, the combo
        // keeps the first entry that addItems made current.
        combo->setInsertPolicy(QComboBox::NoInsert);
        const int index = combo->findText(item.text());
        if (index >= 0)
            combo->setCurrentIndex(index);
        // An editable list shows the item's text even when it matches none of the entries and
        // reports each keystroke as TextTyping. On finishing it commits only text that differs
        // from the sheet, so finishing an unchanged edit sends nothing.
        if (editable) {
            combo->setEditText(item.text());
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, id](const QString& text) { send(TextTyping, id, text); });
            connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, id, combo] {
                const PropertyItem* shown = itemById(id);
                if (shown && shown->text() != combo->currentText())
                    send(ValueCommitted, id, combo->currentText());
            });
        }
        // Choosing an entry commits it even when it is the entry already shown.
        connect(combo, &QComboBox::activated, this,
                [this, id, combo](int index) { send(ValueCommitted, id, combo->itemText(index)); });
        return combo;
    }
    case PropertyKind::Check: {
        auto* box = new QCheckBox;
        box->setChecked(item.checked());
        connect(box, &QCheckBox::toggled, this,
                [this, id](bool on) { send(ValueCommitted, id, on); });
        return box;
    }
    case PropertyKind::Color: {
        auto* button = new QPushButton;
        showColor(button, item.color());
        // The dialog starts at the sheet's colour; cancelling gives an invalid colour and sends
        // nothing. Otherwise the button is repainted before the value is sent as the ColorRef's
        // uint.
        connect(button, &QPushButton::clicked, this, [this, id, button] {
            const PropertyItem* shown = itemById(id);
            const QColor chosen = QColorDialog::getColor(toQColor(shown->color()), this);
            if (!chosen.isValid())
                return;
            const ColorRef color = makeColorRef(chosen.red(), chosen.green(), chosen.blue());
            showColor(button, color);
            send(ValueCommitted, id, uint(color));
        });
        return button;
    }
    case PropertyKind::Font: {
        auto* button = new QPushButton;
        QFont font;
        font.fromString(item.text());
        // The button's face shows the family and pixel size read from the stored font string.
        button->setText(QStringLiteral("%1, %2").arg(font.family()).arg(font.pixelSize()));
        button->setStyleSheet(QStringLiteral("text-align: left"));
        // The dialog starts from the font in the sheet. Only an accepted dialog sends, and it
        // sends the font as QFont::toString text.
        connect(button, &QPushButton::clicked, this, [this, id] {
            const PropertyItem* shown = itemById(id);
            QFont current;
            current.fromString(shown->text());
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, current, this);
            if (ok)
                send(ValueCommitted, id, chosen.toString());
        });
        return button;
    }
    case PropertyKind::Button: {
        auto* button = new QPushButton(item.buttonCaption);
        // A plain button item reports each press as BrowsePressed with no value.
        connect(button, &QPushButton::clicked, this,
                [this, id] { send(BrowsePressed, id, QVariant()); });
        return button;
    }
    case PropertyKind::Text:
        break;
    }
    // Text items, and any kind that leaves the switch without returning, get a MaskedEdit.
    auto* edit = new MaskedEdit;
    edit->committed = [this, id] {
        const PropertyItem* shown = itemById(id);
        return shown ? shown->text() : QString();
    };
    // The ";_" suffix shows unfilled mask positions as underscores.
    if (!item.mask.isEmpty())
        edit->setInputMask(item.mask + QStringLiteral(";_"));
    edit->setText(item.text());
    // Keystrokes are passed on only while acceptsText takes the text; other text is not sent
    // anywhere.
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        const PropertyItem* shown = itemById(id);
        if (shown && shown->acceptsText(text))
            send(TextTyping, id, text);
    });
    // On finishing, refused text is put back to the sheet's value. Accepted text is committed
    // without being compared to the sheet.
    connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] {
        const PropertyItem* shown = itemById(id);
        if (!shown)
            return;
        if (!shown->acceptsText(edit->text())) {
            edit->setText(shown->text()); // a half-filled mask never reaches the control
            return;
        }
        send(ValueCommitted, id, edit->text());
    });
    return edit;
}

} // namespace tavo
