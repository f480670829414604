#pragma once

#include "common/strings.h"
#include "editcontext.h"
#include "propertysheet.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavo {

class CDiagramEntity;

// One row of a kind's property page: either a category, or an item with how it is shown (added
// to the sheet with the entity's current value) and how its notifications are applied. Both
// come from the same row, so an item cannot be shown without being handled.
struct PropertyBinding {
    using Show = std::function<void(const CDiagramEntity&, PropertySheet&, const EditContext&)>;
    using Apply =
        std::function<NotifyResult(CDiagramEntity&, int code, const PropertyItem&, EditContext&)>;

    int category = 0;            // non-zero: this row opens the category with this string id
    int id = 0;                  // the item's string id
    std::vector<int> subItemIds; // ids of sub-items whose notifications this row takes too
    Show show;
    Apply apply;

    bool handles(int itemId) const;
};

using PropertyBindings = std::vector<PropertyBinding>;

// Fills the sheet from the rows (the sheet is emptied first; with refill false it stays empty).
void fillSheet(const PropertyBindings& rows, const CDiagramEntity& e, PropertySheet& sheet,
               const EditContext& context, bool refill);
// Hands a notification to the row of its item; not handled when no row takes the item. A
// number outside the range its item was shown with never reaches the row: committed, it is
// refused with the range.
NotifyResult applyNotify(const PropertyBindings& rows, CDiagramEntity& e, int code,
                         const PropertyItem& item, EditContext& context);

// What an edit does beyond storing the value.
enum EditEffect {
    StoreOnly = 0,
    Live = 1,   // numbers and addresses are applied while typing, not only when committed
    Redraw = 2, // the canvas is repainted
    Refill = 4, // the grid is rebuilt (the edit changes other items)
};

// The row of a common item of the entity base (position 10000-10003, 106 "Name definition",
// 369 "Key code", 432 "Audio file", 10004 "Button effect", 10006 "Page switch", 10008 "Keys").
PropertyBinding commonItemRow(int id);

// Helpers of the rows below (kept out of the template).
int clampedNumber(const QString& text, int minimum, int maximum);
QString hexWord(int value);
QString textOf(const QByteArray& bytes);
QByteArray bytesOf(const QString& text);
void refuse(EditContext& context, int messageId);
// Tells the user why an edit was not taken (warning icon).
void refuse(EditContext& context, const QString& message);
// Why a page number cannot be chosen: it is neither -1 (none) nor the number of one of the
// project's pages; empty when it can.
QString pageRefusal(int page, const EditContext& context);
// The picture dialog in the project's IMAGE folder: the page number of the chosen picture
// (its name's leading number); nullopt when cancelled or when there is nobody to ask.
std::optional<int> choosePagePicture(EditContext& context);
void setLastDescription(PropertySheet& sheet, int stringId);
void addFontItem(PropertySheet& sheet, int id, int fontNumber, const EditContext& context);
NotifyResult applyFontItem(int& fontNumber, int code, const PropertyItem& item,
                           EditContext& context);

// Builds the rows of kind K. Members are named by pointers to members of K (or of a base of
// K); each helper adds one item with its display, its checks and its edit.
template <class K> class BindingList {
public:
    // Opens a category titled by the string of the given id.
    BindingList& category(int id) {
        PropertyBinding row;
        row.category = id;
        m_rows.push_back(std::move(row));
        return *this;
    }

    // One of the common items of the entity base.
    BindingList& common(int id) { return row(commonItemRow(id)); }
    // The four position items 10000-10003 (X, Y, width, height).
    BindingList& positionItems() {
        for (int id : {strings::XCoordinate, strings::YCoordinate, strings::Width, strings::Height})
            common(id);
        return *this;
    }
    // What every display variable's page starts with: "Range setting" with the position
    // items, then "Variable attributes" with the name, the description pointer SP and, for
    // kinds with a variable address, VP.
    BindingList& variableItems(bool withAddress) {
        category(strings::RangeSetting).positionItems();
        category(strings::VariableAttributes).common(strings::NameDefinition);
        address(strings::DescriptionPointer, &K::SP);
        if (withAddress)
            address(strings::VariableAddress, &K::VP);
        return *this;
    }

    // A row with its own display and edit, for items whose form depends on other fields.
    BindingList&
    custom(int id, std::function<void(const K&, PropertySheet&, const EditContext&)> show,
           std::function<NotifyResult(K&, int, const PropertyItem&, EditContext&)> apply) {
        PropertyBinding row;
        row.id = id;
        row.show = [show](const CDiagramEntity& e, PropertySheet& sheet,
                          const EditContext& context) {
            show(static_cast<const K&>(e), sheet, context);
        };
        row.apply = [apply](CDiagramEntity& e, int code, const PropertyItem& item,
                            EditContext& context) {
            return apply(static_cast<K&>(e), code, item, context);
        };
        m_rows.push_back(std::move(row));
        return *this;
    }

    // Adds a row made elsewhere (the common items of the entity base).
    BindingList& row(PropertyBinding binding) {
        m_rows.push_back(std::move(binding));
        return *this;
    }

    // A number with a spin range; values outside it are refused (see applyNotify).
    BindingList& number(int id, int K::*field, int minimum, int maximum, int effects) {
        return custom(
            id,
            [id, field, minimum, maximum](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addNumber(id, e.*field, maximum).minimum = minimum;
            },
            [field, minimum, maximum, effects](K& e, int code, const PropertyItem& item,
                                               EditContext&) {
                if (!accepts(code, effects))
                    return NotifyResult{};
                e.*field = clampedNumber(item.text(), minimum, maximum);
                return stored(effects);
            });
    }

    // A drop-down of fixed labels; the member holds the index of the chosen label. A text that
    // is not one of the labels is not taken.
    BindingList& choice(int id, int K::*field, QStringList (*labels)(), int effects = StoreOnly) {
        return custom(
            id,
            [id, field, labels](const K& e, PropertySheet& sheet, const EditContext&) {
                const QStringList all = labels();
                sheet.addList(id, all.value(e.*field), all, false);
            },
            [field, labels, effects](K& e, int code, const PropertyItem& item, EditContext&) {
                const qsizetype index = labels().indexOf(item.text());
                if (code != ValueCommitted || index < 0)
                    return NotifyResult{};
                e.*field = int(index);
                return stored(effects);
            });
    }

    // A colour chooser of a 24-bit colour.
    BindingList& color(int id, ColorRef K::*field, int effects = Redraw) {
        return custom(
            id,
            [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addColor(id, e.*field);
            },
            [field, effects](K& e, int code, const PropertyItem& item, EditContext&) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                e.*field = item.color() & 0xFFFFFF;
                return stored(effects);
            });
    }

    // A check box whose state is computed from and stored into the entity.
    BindingList& check(int id, bool (*isChecked)(const K&), void (*setChecked)(K&, bool),
                       int effects = StoreOnly) {
        return custom(
            id,
            [id, isChecked](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addCheck(id, isChecked(e));
            },
            [setChecked, effects](K& e, int code, const PropertyItem& item, EditContext&) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                setChecked(e, item.checked());
                return stored(effects);
            });
    }

    // A word address shown as four hexadecimal digits ("HHHH"), applied while typing.
    BindingList& address(int id, int K::*field) {
        return custom(
            id,
            [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addText(id, hexWord(e.*field), QStringLiteral("HHHH"));
            },
            [field](K& e, int code, const PropertyItem& item, EditContext&) {
                if (!accepts(code, Live))
                    return NotifyResult{};
                e.*field = int(item.text().toUInt(nullptr, 16) & 0xFFFF);
                return stored(StoreOnly);
            });
    }

    // A text of at most maxBytes bytes in the module's code page; a longer text is refused with
    // the message of the string refusal and the item shows the kept text again.
    BindingList& text(int id, QByteArray K::*field, int maxBytes, int refusal,
                      int effects = Redraw) {
        return custom(
            id,
            [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addText(id, textOf(e.*field));
            },
            [field, maxBytes, refusal, effects](K& e, int code, const PropertyItem& item,
                                                EditContext& context) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                const QByteArray bytes = bytesOf(item.text());
                if (bytes.size() > maxBytes) {
                    refuse(context, refusal);
                    NotifyResult result;
                    result.handled = result.refill = true;
                    return result;
                }
                e.*field = bytes;
                return stored(effects);
            });
    }

    // A font number with the drop-down of "0.DZK" and the project's fonts, and a "..." button
    // that adds a font file to the project.
    BindingList& font(int id, int K::*field) {
        return custom(
            id,
            [id, field](const K& e, PropertySheet& sheet, const EditContext& context) {
                addFontItem(sheet, id, e.*field, context);
            },
            [field](K& e, int code, const PropertyItem& item, EditContext& context) {
                return applyFontItem(e.*field, code, item, context);
            });
    }

    // Replaces the description of the last item by the text of another string.
    BindingList& describedBy(int stringId) {
        PropertyBinding& last = m_rows.back();
        last.show = [show = last.show, stringId](const CDiagramEntity& e, PropertySheet& sheet,
                                                 const EditContext& context) {
            show(e, sheet, context);
            setLastDescription(sheet, stringId);
        };
        return *this;
    }

    PropertyBindings take() { return std::move(m_rows); }

private:
    static bool accepts(int code, int effects) {
        return code == ValueCommitted || (code == TextTyping && (effects & Live));
    }
    static NotifyResult stored(int effects) {
        NotifyResult result;
        result.handled = result.modified = true;
        result.redraw = effects & Redraw;
        result.refill = effects & Refill;
        return result;
    }

    PropertyBindings m_rows;
};

} // namespace tavo
