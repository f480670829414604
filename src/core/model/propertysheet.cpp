/*
 * Builds the model of the property grid and checks the values typed for its items. PropertySheet
 * keeps its categories in order. Each add call appends an item to the last category and returns a
 * reference that the caller then adjusts (mask, minimum, entries). Such a reference stays valid
 * only until the next item is added to the same category, because std::vector may reallocate.
 * refusal and allowedValues read an item's kind, limits, entries and mask to say why a text is
 * refused and what is taken; for Text items refusal relies on acceptsText to check the mask.
 */
#include "propertysheet.h"

#include "common/strings.h"
#include "common/translations.h"

namespace tavo {

bool PropertyItem::acceptsText(const QString& text) const {
    // An item without a mask takes any text, including an empty one.
    if (mask.isEmpty())
        return true;
    // Each mask place takes at most one character, so a text longer than the mask can never fit.
    if (text.size() > mask.size())
        return false;
    auto isHex = [](QChar c) {
        // Hexadecimal letters are taken in either case: "a" and "A" both fit an H place.
        return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    };
    auto isDecimal = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask.at(i);
        const bool optional = m == u'h' || m == u'0' || m == u'#';
        // Once the text ends, every remaining mask place must be optional. With mask "HHhh", "1A"
        // is accepted (places 2 and 3 are h), but "1" fails because place 1 is H.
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

namespace {

// An edit mask in words: "HHHH" is four hexadecimal digits.
QString maskText(const QString& mask) {
    // only(c) is true when every character of the mask is c. It is reached only from allowedValues
    // with a non-empty mask.
    const auto only = [&](QChar c) { return mask.count(c) == mask.size(); };
    const qsizetype n = mask.size();
    if (only(u'H'))
        return strings::text(strings::CliHexDigits).arg(n);
    if (only(u'9'))
        return strings::text(strings::CliDecimalDigits).arg(n);
    if (only(u'0'))
        return strings::text(strings::CliWholeDigits).arg(n);
    if (only(u'#'))
        return strings::text(strings::CliWholeDigitsSigned).arg(n);
    // A mixed mask such as "99-99" is shown as the mask itself.
    return strings::text(strings::CliMaskText).arg(mask);
}

} // namespace

QString PropertyItem::refusal(const QString& text) const {
    // A read-only item refuses every text, whatever its kind.
    if (readOnly)
        return strings::text(strings::CliReadOnly).arg(caption);
    switch (kind) {
    case PropertyKind::Number:
    case PropertyKind::Font: {
        // A number with entries (a font) also takes an entry: the file name that starts with
        // its number.
        if (entries.contains(text))
            return {};
        bool isNumber = false;
        // The text is trimmed and parsed as 64-bit before comparing with the int limits. With
        // limits 1..255, " 42 " is taken and "300" is refused, as is a text that is no number at
        // all.
        const qint64 number = text.trimmed().toLongLong(&isNumber);
        if (!isNumber || number < minimum || number > maximum)
            return strings::text(strings::CliTakesWholeNumber)
                .arg(caption)
                .arg(minimum)
                .arg(maximum)
                .arg(text);
        return {};
    }
    case PropertyKind::FixedList:
        // Matching is case-insensitive, so "ON" matches the entry "On".
        for (const QString& entry : entries)
            if (entry.compare(text, Qt::CaseInsensitive) == 0)
                return {};
        return strings::text(strings::CliTakesOneOf)
            .arg(caption, entries.join(QStringLiteral(" | ")), text);
    case PropertyKind::Text:
        if (!acceptsText(text))
            return strings::text(strings::CliDoesNotFitMask).arg(text, caption, mask);
        return {};
    // These kinds take any text here and fall through to an empty refusal.
    case PropertyKind::EditableList:
    case PropertyKind::Check:
    case PropertyKind::Color:
        break;
    case PropertyKind::Button:
        // A Button item takes no value, so every text is refused.
        return strings::text(strings::CliTakesNoValue).arg(caption);
    }
    return {};
}

QString PropertyItem::allowedValues() const {
    if (readOnly)
        return QStringLiteral("read-only");
    switch (kind) {
    case PropertyKind::Number:
    case PropertyKind::Font: {
        // Number and Font items state their range and, when they have entries (fonts), the entries
        // as well.
        QString range = strings::text(strings::CliWholeRange).arg(minimum).arg(maximum);
        if (!entries.isEmpty())
            range += QStringLiteral(", ") +
                     strings::text(strings::CliOneOf).arg(entries.join(QStringLiteral(" | ")));
        return range;
    }
    case PropertyKind::FixedList:
        return strings::text(strings::CliOneOf).arg(entries.join(QStringLiteral(" | ")));
    case PropertyKind::EditableList:
        // Only the first six entries are listed as examples; " ..." is appended when there are
        // more.
        return QStringLiteral("text, e.g. %1")
            .arg(entries.mid(0, 6).join(QStringLiteral(" | ")) +
                 (entries.size() > 6 ? " ..." : ""));
    case PropertyKind::Check:
        return QStringLiteral("0 or 1");
    case PropertyKind::Color:
        return QStringLiteral("colour #RRGGBB");
    case PropertyKind::Button:
        return strings::text(strings::CliStudioButton);
    case PropertyKind::Text:
        break;
    }
    // Text items, and read-only aside every kind that breaks out of the switch, end here: a masked
    // item describes its mask, any other says "text".
    return mask.isEmpty() ? QStringLiteral("text") : maskText(mask);
}

PropertyCategory& PropertySheet::addCategory(int id) {
    PropertyCategory category;
    category.id = id;
    category.caption = strings::caption(id);
    m_categories.push_back(std::move(category));
    return m_categories.back();
}

PropertyItem& PropertySheet::addItem(int id, PropertyKind kind, const QVariant& value) {
    // An item added before any category gets an untitled category with id 0, so every item has a
    // category to live in.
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
    // A negative maximum becomes 0. The minimum keeps its default of 0 unless the caller sets it
    // on the returned item.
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
    // The colour is stored as uint so that PropertyItem::color reads it back with toUInt.
    return addItem(id, PropertyKind::Color, uint(color));
}

// Linear search in category order that returns the first item with the id. Sub-items are not
// searched.
PropertyItem* PropertySheet::find(int id) {
    for (PropertyCategory& category : m_categories)
        for (PropertyItem& item : category.items)
            if (item.id == id)
                return &item;
    return nullptr;
}

const PropertyItem* PropertySheet::find(int id) const {
    // The const overload reuses the non-const search, which only reads.
    return const_cast<PropertySheet*>(this)->find(id);
}

} // namespace tavo
