#pragma once

#include "model/propertysheet.h"

#include <QTreeWidget>

class QPushButton;

namespace tavo {

// Shows a colour on a button: the button's face in the colour, the text readable on it.
void paintColorButton(QPushButton* button, const QColor& color, const QString& text);

// Renders a PropertySheet: one row per item with a persistent in-place editor (masked line
// edit, spin box, fixed or editable drop-down, check box, colour, font or in-place button, and a
// "..." button for browse items). Edits update the shown sheet and are reported as the three
// notifications; the receiver decides what to do and may refill the grid with setSheet.
class CPropertyGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit CPropertyGrid(QWidget* parent = nullptr);

    void setSheet(const PropertySheet& sheet);
    const PropertySheet& sheet() const { return m_sheet; }
    // The in-place editor of an item (null when there is none).
    QWidget* editor(int id) const;
    // The browse ("...") button of an item (null when there is none).
    QWidget* browseButton(int id) const;
    // The width the caption column needs for the widest caption of the sheet.
    int captionWidth() const;
    // Wide enough for every caption and an editor.
    QSize sizeHint() const override;

    static constexpr int kValueWidth = 170;

    // What the current row's item is and what it takes (its description and its range), as
    // shown under the grid; empty for a category or no row.
    QString currentDescription() const;

signals:
    void notify(int code, const tavo::PropertyItem& item);
    // The current row changed (a caption clicked or an editor entered).
    void described(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItems(QTreeWidgetItem* parent, const std::vector<PropertyItem>& items);
    QWidget* makeEditor(const PropertyItem& item);
    PropertyItem* itemById(int id);
    void send(int code, int id, const QVariant& value);

    PropertySheet m_sheet;
    QHash<int, QWidget*> m_editors;
    QHash<int, QWidget*> m_browse;
    QHash<QObject*, QTreeWidgetItem*> m_rowOfEditor;
};

} // namespace tavo
