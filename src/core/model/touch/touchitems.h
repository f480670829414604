#pragma once

#include "common/translations.h"
#include "model/areapicker.h"
#include "model/diagramentity.h"
#include "model/fieldlist.h"
#include "model/propertybinding.h"

#include <QRect>
#include <QSize>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

class QPainter;

namespace tavo {

class PreviewState;

// What the special touch controls share: writing a value into a variable by mode, the items
// that choose that mode, and the items of a keyboard or menu that is an area of another page.

// How a value goes into the variable: the whole word, one byte of it, or one bit (16 + bit).
enum WriteMode { WriteWord = 0, WriteHighByte = 1, WriteLowByte = 2, WriteBit0 = 16 };

inline bool isBitMode(int mode) {
    return mode >= WriteBit0 && mode <= WriteBit0 + 15;
}
inline bool isValidWriteMode(int mode) {
    return (mode >= WriteWord && mode <= WriteLowByte) || isBitMode(mode);
}

// Writes value into the word at address: mode 0 its low 16 bits, mode 1 its low byte into the
// high byte, mode 2 into the low byte (the other byte kept), a bit mode its bit 0 into the bit
// (the other bits kept). Other modes write nothing. With OnChange a write that leaves the word as
// it is does nothing either (a knob or slider moved within one value uploads nothing more).
enum class WriteWhen { Always, OnChange };
void writeByMode(PreviewState& state, int address, int mode, int value,
                 WriteWhen when = WriteWhen::Always);

// What a Button's release does besides its key value: plays the control's audio and switches to
// its page (a page that does not exist changes nothing).
void playAudioAndSwitchPage(const CDiagramEntity& control, PreviewState& state);

// The labels of the variable mode drop-down: strings 165 to 168 (word, high byte, low byte,
// bit); the modes 16 to 31 show the last.
QStringList writeModeLabels();

// Why a variable mode cannot go into a record; empty for the modes the module knows.
QString writeModeProblem(int mode);

// The head of a special touch control's page: "Range setting" with the position items (and,
// with keyCodeItem, 369 "Key code"), then "Button property" with 106 "Name definition", 135
// "After the data automatically upload" and the given common items.
template <class K>
BindingList<K>& touchItems(BindingList<K>& rows, bool keyCodeItem,
                           std::initializer_list<int> buttonItems) {
    rows.category(strings::RangeSetting).positionItems();
    if (keyCodeItem)
        rows.common(strings::KeyCode);
    rows.category(strings::ButtonProperty)
        .common(strings::NameDefinition)
        .common(strings::AutoUpload);
    for (int id : buttonItems)
        rows.common(id);
    return rows;
}

// Tells the user why an edit of a read-only item is not taken (its value unchanged).
NotifyResult refuseEdit(EditContext& context, const QString& why);

// Reads a typed whole number; false when the text is none.
bool parseNumber(const QString& text, qint64& value);

// A number item whose edits outside minimum to maximum (or that refusal, when given, names a
// reason against) are refused with the reason, the old value kept. follow, when given, updates
// the fields that go with the stored value.
template <class K>
BindingList<K>& checkedNumber(BindingList<K>& rows, int id, int K::*field, int minimum, int maximum,
                              int effects = Redraw, QString (*refusal)(const K&, int) = nullptr,
                              void (*follow)(K&) = nullptr) {
    return rows.custom(
        id,
        [id, field, minimum, maximum](const K& e, PropertySheet& sheet, const EditContext&) {
            sheet.addNumber(id, e.*field, maximum).minimum = minimum;
        },
        [id, field, minimum, maximum, effects, refusal,
         follow](K& e, int code, const PropertyItem& item, EditContext& context) {
            if (code != ValueCommitted)
                return NotifyResult{};
            qint64 value = 0;
            if (!parseNumber(item.text(), value) || value < minimum || value > maximum)
                return refuseEdit(context, strings::text(strings::ReasonNumberRange)
                                               .arg(strings::caption(id))
                                               .arg(minimum)
                                               .arg(maximum));
            // The value shown again is taken as it is (no reason is checked).
            if (value == e.*field)
                return NotifyResult{true, false, false, true};
            if (const QString why = refusal ? refusal(e, int(value)) : QString(); !why.isEmpty())
                return refuseEdit(context, why);
            e.*field = int(value);
            if (follow)
                follow(e);
            return NotifyResult{true, bool(effects & Redraw), bool(effects & Refill), true};
        });
}

// The variable mode drop-down (item modeId: 174 or 179) and "Write bit" (175, 0 to 15,
// read-only unless a bit mode). Choosing "Bit adjustment" gives bit 0; the page is refilled.
// A description string replaces the mode item's own when given.
template <class K>
void writeModeItems(BindingList<K>& rows, int modeId, int K::*mode, int description = 0) {
    rows.custom(
        modeId,
        [modeId, mode, description](const K& e, PropertySheet& sheet, const EditContext&) {
            const QStringList labels = writeModeLabels();
            const int m = e.*mode;
            PropertyItem& item = sheet.addList(
                modeId, isBitMode(m) ? labels.last() : labels.value(m), labels, false);
            if (description)
                item.description = strings::text(description);
        },
        [mode](K& e, int code, const PropertyItem& item, EditContext&) {
            const qsizetype index = writeModeLabels().indexOf(item.text());
            if (code != ValueCommitted || index < 0)
                return NotifyResult{};
            const int chosen = index == 3 ? WriteBit0 : int(index);
            // Choosing the bit label again keeps the chosen bit.
            if (!(index == 3 && isBitMode(e.*mode)))
                e.*mode = chosen;
            return NotifyResult{true, true, true, true};
        });
    rows.custom(
        175,
        [mode](const K& e, PropertySheet& sheet, const EditContext&) {
            PropertyItem& item = sheet.addNumber(175, ((e.*mode) % 16 + 16) % 16, 15);
            item.readOnly = !isBitMode(e.*mode);
        },
        [mode](K& e, int code, const PropertyItem& item, EditContext& context) {
            if (code != ValueCommitted && code != TextTyping)
                return NotifyResult{};
            const int bit = clampedNumber(item.text(), 0, 15);
            if (!isBitMode(e.*mode)) {
                if (code == TextTyping)
                    return NotifyResult{true};
                if (bit == ((e.*mode) % 16 + 16) % 16)
                    return NotifyResult{true, false, false, true}; // as it is: taken
                return refuseEdit(context, strings::text(strings::ReasonWriteBitOnly)
                                               .arg(strings::caption(175), strings::text(168)));
            }
            e.*mode = WriteBit0 + bit;
            return NotifyResult{true, false, false, true};
        });
}

// The members of a control whose keyboard or menu is an area of another page shown at a
// place on the control's own page.
template <class K> struct OverlayMembers {
    int K::*page;
    int K::*left;
    int K::*top;
    int K::*right;
    int K::*bottom;
    int K::*x;
    int K::*y;
};

template <class K> AreaCorners overlayArea(const K& e, const OverlayMembers<K>& m) {
    return {e.*m.left, e.*m.top, e.*m.right, e.*m.bottom};
}

template <class K> void setOverlayArea(K& e, const OverlayMembers<K>& m, const AreaCorners& a) {
    e.*m.left = a.x1;
    e.*m.top = a.y1;
    e.*m.right = a.x2;
    e.*m.bottom = a.y2;
}

// Reads "(l,t) (r,b)" as the area item shows it; false when the text does not hold four
// numbers of 0 to 65535.
bool parseAreaText(const QString& text, AreaCorners& area);
QString areaText(const AreaCorners& area);
// Reads "x,y" (the "0000,0000" layout); false when the text does not hold two numbers of 0 to
// 65535.
bool parsePointText(const QString& text, QPoint& point);
QString pointText(QPoint point);

namespace overlay {
// An edit that changed the control: stored, redrawn and the page refilled.
inline NotifyResult changed() {
    return NotifyResult{true, true, true, true};
}
} // namespace overlay

// A point on the control's own page ("x,y" in the "0000,0000" layout, with two number
// sub-items, applied while typing) whose browse button opens the area picker there and takes
// the upper left corner (or, with upperRight, the upper right corner) of the rectangle drawn.
template <class K> struct PointItem {
    int id;
    int xId;
    int yId;
    int K::*x;
    int K::*y;
    bool upperRight = false;
    // The size of the rectangle shown at the point first (nothing when absent).
    std::function<QSize(const K&)> shownSize = {};
    // The input control's keyboard drawn over the page while picking.
    KeyboardPlacement (*keyboard)(const K&) = nullptr;
    bool keyboardOption = false;
};

template <class K> void pointItem(BindingList<K>& rows, const PointItem<K>& p) {
    PropertyBinding binding;
    binding.id = p.id;
    binding.subItemIds = {p.xId, p.yId};
    binding.show = [p](const CDiagramEntity& entity, PropertySheet& sheet,
                       const EditContext& context) {
        const K& e = static_cast<const K&>(entity);
        PropertyItem& item =
            sheet.addText(p.id, pointText({e.*p.x, e.*p.y}), QStringLiteral("0000,0000"));
        item.browse = true;
        PropertySheet subs;
        item.subItems.push_back(subs.addNumber(p.xId, e.*p.x, context.screenWidth));
        item.subItems.push_back(subs.addNumber(p.yId, e.*p.y, context.screenHeight));
    };
    binding.apply = [p](CDiagramEntity& entity, int code, const PropertyItem& item,
                        EditContext& context) {
        K& e = static_cast<K&>(entity);
        if (code == BrowsePressed && item.id == p.id) {
            const QSize size = p.shownSize ? p.shownSize(e) : QSize();
            const int left = p.upperRight ? e.*p.x - size.width() : e.*p.x;
            const AreaCorners current{left, e.*p.y, left + size.width(), e.*p.y + size.height()};
            KeyboardPlacement keyboard;
            if (p.keyboard)
                keyboard = p.keyboard(e);
            const auto picked = pickPageArea(context, e.pageNumber, current,
                                             p.keyboard ? &keyboard : nullptr, p.keyboardOption);
            if (!picked)
                return NotifyResult{true};
            const QPoint point(p.upperRight ? picked->x2 : picked->x1, picked->y1);
            e.*p.x = point.x();
            e.*p.y = point.y();
            return overlay::changed();
        }
        if (code != ValueCommitted && !(code == TextTyping && item.id != p.id))
            return NotifyResult{};
        QPoint point(e.*p.x, e.*p.y);
        if (item.id == p.id) {
            if (!parsePointText(item.text(), point))
                return refuseEdit(context, strings::text(strings::ReasonLocationForm));
        } else {
            (item.id == p.xId ? point.rx() : point.ry()) = clampedNumber(item.text(), 0, 65535);
        }
        if (point == QPoint(e.*p.x, e.*p.y))
            return NotifyResult{true, false, false, true};
        e.*p.x = point.x();
        e.*p.y = point.y();
        return overlay::changed();
    };
    rows.row(binding);
}

// Why an area cannot be taken: it reaches beyond the screen (whose size the context gives);
// empty when it can.
QString areaRefusal(const AreaCorners& area, const EditContext& context);

// An area of a page, "(l,t) (r,b)" with four number sub-items (left, top, right, bottom), whose
// browse button opens the area picker on the page that page() names. An area reaching beyond
// the screen is refused with the reason and the old one kept.
template <class K> struct AreaItem {
    int id;
    std::array<int, 4> subIds;
    int K::*left;
    int K::*top;
    int K::*right;
    int K::*bottom;
    std::function<int(const K&)> page;
};

template <class K> void areaItem(BindingList<K>& rows, const AreaItem<K>& a) {
    PropertyBinding row;
    row.id = a.id;
    row.subItemIds.assign(a.subIds.begin(), a.subIds.end());
    row.show = [a](const CDiagramEntity& entity, PropertySheet& sheet, const EditContext& context) {
        const K& e = static_cast<const K&>(entity);
        const int values[] = {e.*a.left, e.*a.top, e.*a.right, e.*a.bottom};
        PropertyItem& item =
            sheet.addText(a.id, areaText({values[0], values[1], values[2], values[3]}));
        item.browse = true;
        for (int i = 0; i < 4; ++i) {
            PropertySheet one;
            item.subItems.push_back(one.addNumber(
                a.subIds[i], values[i], i % 2 ? context.screenHeight : context.screenWidth));
        }
    };
    row.apply = [a](CDiagramEntity& entity, int code, const PropertyItem& item,
                    EditContext& context) {
        K& e = static_cast<K&>(entity);
        int K::*edges[] = {a.left, a.top, a.right, a.bottom};
        const AreaCorners current{e.*a.left, e.*a.top, e.*a.right, e.*a.bottom};
        AreaCorners next = current;
        if (code == BrowsePressed && item.id == a.id) {
            const auto picked = pickPageArea(context, a.page(e), current);
            if (!picked)
                return NotifyResult{true};
            next = *picked;
        } else if (code != ValueCommitted) {
            return NotifyResult{};
        } else if (item.id == a.id) {
            if (!parseAreaText(item.text(), next))
                return refuseEdit(context, strings::text(strings::ReasonAreaForm));
        } else {
            const auto at = std::find(a.subIds.begin(), a.subIds.end(), item.id);
            int* values[] = {&next.x1, &next.y1, &next.x2, &next.y2};
            *values[at - a.subIds.begin()] = clampedNumber(item.text(), 0, 65535);
        }
        if (next == current)
            return NotifyResult{true, false, false, true};
        if (const QString why = areaRefusal(next, context); !why.isEmpty())
            return refuseEdit(context, why);
        const int values[] = {next.x1, next.y1, next.x2, next.y2};
        for (int i = 0; i < 4; ++i)
            e.*edges[i] = values[i];
        return NotifyResult{true, true, true, true};
    };
    rows.row(row);
}

// Items of an overlay (keyboard or menu), each with its browse button:
// - clickId ("Click to set"): the picture dialog chooses the page, then the area picker its
//   area on that page;
// - pageId: the page number, typed or chosen with the picture dialog;
// - areaId: the area "(l,t) (r,b)" with sub-items 136, 163, 162, 164; browse picks it on the
//   page (message 178 when no page is chosen);
// - locationId: where it is shown, "x,y" with sub-items 285, 286; browse picks it on the
//   control's own page (upper left corner of the rectangle).
// enabled, when given, makes the click and page items read-only while it answers false.
template <class K> struct OverlayItems {
    int clickId;
    int pageId;
    int areaId;
    int locationId;
    OverlayMembers<K> m;
    bool (*enabled)(const K&) = nullptr;
    // The keyboard drawn over the page while the location is picked (input controls).
    KeyboardPlacement (*keyboard)(const K&) = nullptr;
    // Called after the page was chosen or typed, for controls whose other fields follow it.
    void (*pageChosen)(K&) = nullptr;
};

namespace overlay {

template <class K>
void pickOverlayArea(K& e, const OverlayItems<K>& o, EditContext& context, NotifyResult& result) {
    if (const auto area = pickPageArea(context, e.*o.m.page, overlayArea(e, o.m))) {
        setOverlayArea(e, o.m, *area);
        result = changed();
    }
}

template <class K> bool readOnly(const K& e, const OverlayItems<K>& o) {
    return o.enabled && !o.enabled(e);
}

template <class K> void setPage(K& e, const OverlayItems<K>& o, int page) {
    e.*o.m.page = page;
    if (o.pageChosen)
        o.pageChosen(e);
}

} // namespace overlay

template <class K> void overlayItems(BindingList<K>& rows, const OverlayItems<K>& o) {
    using namespace overlay;
    rows.custom(
        o.clickId,
        [o](const K& e, PropertySheet& sheet, const EditContext&) {
            PropertyItem& item = sheet.addText(o.clickId, strings::text(strings::LabelClickToSet));
            item.browse = true;
            item.readOnly = readOnly(e, o);
        },
        [o](K& e, int code, const PropertyItem&, EditContext& context) {
            if (code != BrowsePressed || readOnly(e, o))
                return NotifyResult{};
            const std::optional<int> page = choosePagePicture(context);
            if (!page)
                return NotifyResult{true};
            setPage(e, o, *page);
            NotifyResult result = changed();
            pickOverlayArea(e, o, context, result);
            return result;
        });
    rows.custom(
        o.pageId,
        [o](const K& e, PropertySheet& sheet, const EditContext&) {
            PropertyItem& item = sheet.addNumber(o.pageId, e.*o.m.page, kLargestRecordPage);
            item.minimum = -1;
            item.browse = true;
            item.readOnly = readOnly(e, o);
        },
        [o](K& e, int code, const PropertyItem& item, EditContext& context) {
            if (code == BrowsePressed && !readOnly(e, o)) {
                const std::optional<int> page = choosePagePicture(context);
                if (!page)
                    return NotifyResult{true};
                setPage(e, o, *page);
                return changed();
            }
            if (code != ValueCommitted)
                return NotifyResult{};
            const int page = clampedNumber(item.text(), -1, kLargestRecordPage);
            // The page it has is taken again; the fields that follow the choice follow it.
            if (page == e.*o.m.page) {
                setPage(e, o, page);
                return changed();
            }
            if (readOnly(e, o))
                return refuseEdit(context, strings::text(strings::ReasonPageWithKeyboardHere));
            if (const QString why = pageRefusal(page, context); !why.isEmpty())
                return refuseEdit(context, why);
            setPage(e, o, page);
            return changed();
        });

    areaItem(rows, AreaItem<K>{o.areaId,
                               {136, 163, 162, 164},
                               o.m.left,
                               o.m.top,
                               o.m.right,
                               o.m.bottom,
                               [page = o.m.page](const K& e) { return e.*page; }});

    // The location is picked with the overlay's rectangle, as it will cover the page.
    const auto size = [m = o.m](const K& e) {
        const AreaCorners a = overlayArea(e, m);
        return QSize(std::max(a.width(), 0), std::max(a.height(), 0));
    };
    pointItem(rows, PointItem<K>{o.locationId, 285, 286, o.m.x, o.m.y, false, size, o.keyboard});
}

// Canvas painting of the special touch controls: the kind's sign (its icon, so that it shows
// whatever fonts the system has) in the middle of the control's box with an optional short
// detail below it, and, while the control is selected, the area of the page it shows its
// keyboard or menu on (page pixels, scaled by zoom) as a dashed frame with a caption.
void paintKindSign(QPainter& painter, const QRect& rect, const CDiagramEntity& control,
                   const QString& detail = {});
void paintShownArea(QPainter& painter, double zoom, const QRect& pageArea, const QString& caption);

} // namespace tavo
