#pragma once

#include "common/color.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <vector>

namespace tavo {

// The notifications a property grid sends to whoever fills it.
enum PropertyNotify {
    ValueCommitted = 3, // list choice, colour picked, check box toggled, edit left
    TextTyping = 4,     // the text of an in-place edit changed while typing
    BrowsePressed = 5,  // the browse ("...") or in-place button was pressed
};

enum class PropertyKind {
    Text,         // free text, optionally with an edit mask
    Number,       // integer with a spin button between minimum and maximum
    FixedList,    // drop-down of fixed entries
    EditableList, // drop-down whose text may also be typed
    Check,        // check box
    Color,        // colour chooser
    Font,         // font chooser
    Button,       // an in-place button with a caption
};

// One row of the grid. Its value is held as text (Text, Number, lists, Font), bool (Check) or
// ColorRef (Color); the grid widget edits it and sends the item back with a notification.
struct PropertyItem {
    int id = 0;
    QString caption;
    QString description;
    PropertyKind kind = PropertyKind::Text;
    QVariant value;
    QStringList entries; // drop-down entries
    QString mask;        // edit mask such as "HHHH" (four hexadecimal digits)
    int minimum = 0;     // spin limits of Number items
    int maximum = INT_MAX;
    bool readOnly = false;
    bool browse = false;   // shows a "..." button (or one captioned buttonCaption)
    QString buttonCaption; // caption of an in-place Button item or of the browse button
    std::vector<PropertyItem> subItems;

    QString text() const { return value.toString(); }
    bool checked() const { return value.toBool(); }
    ColorRef color() const { return ColorRef(value.toUInt()); }

    // Whether a text satisfies this item's edit mask, read as an input mask: "H" a hexadecimal
    // digit, "9" a decimal digit, "h", "0" and "#" the same but optional ("#" also takes a
    // sign), other characters literal. Optional places may be left out at the end only.
    // Items without a mask accept all.
    bool acceptsText(const QString& text) const;
    // Why the item cannot take a value typed or given for it (a number outside its spin
    // limits, a text that is none of a fixed list's entries or that breaks the edit mask);
    // empty when it can. The grid, the command line and the build's checks ask this one rule.
    QString refusal(const QString& text) const;
    // What the item takes, in words: its range, its entries or its mask.
    QString allowedValues() const;
    // The spin limits applied to a number.
    int clamp(int number) const {
        return number < minimum ? minimum : number > maximum ? maximum : number;
    }
};

struct PropertyCategory {
    int id = 0;
    QString caption;
    bool expanded = true;
    std::vector<PropertyItem> items;
};

// The content of the property grid as a model: categories of items, filled by an entity or by
// the global settings and rendered by the grid widget.
class PropertySheet {
public:
    void clear() { m_categories.clear(); }

    // Adds a category titled by the string of the given id.
    PropertyCategory& addCategory(int id);
    // Adds an item to the last category; caption and description come from the string table.
    PropertyItem& addItem(int id, PropertyKind kind, const QVariant& value);
    PropertyItem& addText(int id, const QString& text, const QString& mask = {});
    PropertyItem& addNumber(int id, int value, int maximum);
    PropertyItem& addList(int id, const QString& value, const QStringList& entries, bool editable);
    PropertyItem& addCheck(int id, bool checked);
    PropertyItem& addColor(int id, ColorRef color);

    const std::vector<PropertyCategory>& categories() const { return m_categories; }
    std::vector<PropertyCategory>& categories() { return m_categories; }
    PropertyItem* find(int id);
    const PropertyItem* find(int id) const;
    bool isEmpty() const { return m_categories.empty(); }

private:
    std::vector<PropertyCategory> m_categories;
};

} // namespace tavo
