#include "propertysheet.h"

#include "common/strings.h"

namespace tavo {

bool PropertyItem::acceptsText(const QString& text) const {
    if (mask.isEmpty())
        return true;
    if (text.size() > mask.size())
        return false;
    auto isHex = [](QChar c) {
        return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    };
    auto isDecimal = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask.at(i);
        const bool optional = m == u'h' || m == u'0' || m == u'#';
        if (i >= text.size()) {
            if (!optional)
                return false;
            continue;
        }
        const QChar c = text.at(i);
        bool fits;
        if (m == u'H' || m == u'h')
            fits = isHex(c);
        else if (m == u'9' || m == u'0')
            fits = isDecimal(c);
        else if (m == u'#')
            fits = isDecimal(c) || c == u'-' || c == u'+';
        else
            fits = c == m;
        if (!fits)
            return false;
    }
    return true;
}

PropertyCategory& PropertySheet::addCategory(int id) {
    PropertyCategory category;
    category.id = id;
    category.caption = strings::caption(id);
    m_categories.push_back(std::move(category));
    return m_categories.back();
}

PropertyItem& PropertySheet::addItem(int id, PropertyKind kind, const QVariant& value) {
    if (m_categories.empty())
        addCategory(0);
    PropertyItem item;
    item.id = id;
    item.caption = strings::caption(id);
    item.description = strings::description(id);
    item.kind = kind;
    item.value = value;
    m_categories.back().items.push_back(std::move(item));
    return m_categories.back().items.back();
}

PropertyItem& PropertySheet::addText(int id, const QString& text, const QString& mask) {
    PropertyItem& item = addItem(id, PropertyKind::Text, text);
    item.mask = mask;
    return item;
}

PropertyItem& PropertySheet::addNumber(int id, int value, int maximum) {
    PropertyItem& item = addItem(id, PropertyKind::Number, QString::number(value));
    item.maximum = maximum < 0 ? 0 : maximum;
    return item;
}

PropertyItem& PropertySheet::addList(int id, const QString& value, const QStringList& entries,
                                     bool editable) {
    PropertyItem& item =
        addItem(id, editable ? PropertyKind::EditableList : PropertyKind::FixedList, value);
    item.entries = entries;
    return item;
}

PropertyItem& PropertySheet::addCheck(int id, bool checked) {
    return addItem(id, PropertyKind::Check, checked);
}

PropertyItem& PropertySheet::addColor(int id, ColorRef color) {
    return addItem(id, PropertyKind::Color, uint(color));
}

PropertyItem* PropertySheet::find(int id) {
    for (PropertyCategory& category : m_categories)
        for (PropertyItem& item : category.items)
            if (item.id == id)
                return &item;
    return nullptr;
}

const PropertyItem* PropertySheet::find(int id) const {
    return const_cast<PropertySheet*>(this)->find(id);
}

} // namespace tavo
