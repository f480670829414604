#pragma once

#include "common/asciifont.h"
#include "common/translations.h"
#include "touchitems.h"

#include <QByteArray>
#include <QStringList>

namespace tavo {

// What the input controls share (RTC settings, ASCII input, GBK input): a touch opens a
// keyboard that is either drawn on the control's own page or an area of another page shown at
// a place over it. Each such control names its keyboard members keyboardElsewhere (1: another
// page), keyboardPage, keyboardLeft, keyboardTop, keyboardRight, keyboardBottom, keyboardX and
// keyboardY.

template <class K> KeyboardPlacement keyboardPlacement(const K& e) {
    return {e.keyboardElsewhere == 1,
            e.keyboardPage,
            {e.keyboardLeft, e.keyboardTop, e.keyboardRight, e.keyboardBottom},
            {e.keyboardX, e.keyboardY}};
}

// Where the keyboard page's Buttons act on the control's page, relative to their own place.
template <class K> QPoint keyboardOffset(const K& e) {
    if (e.keyboardElsewhere != 1)
        return {};
    return {e.keyboardX - e.keyboardLeft, e.keyboardY - e.keyboardTop};
}

// On the canvas of a selected control: where its keyboard of another page will be shown.
template <class K> void paintKeyboardArea(QPainter& painter, const K& e) {
    if (e.keyboardElsewhere == 1 && e.keyboardPage != -1)
        paintShownArea(painter, e.zoom,
                       QRect(e.keyboardX, e.keyboardY, e.keyboardRight - e.keyboardLeft,
                             e.keyboardBottom - e.keyboardTop),
                       strings::text(strings::LabelKeyboardOfPage).arg(e.keyboardPage));
}

// The touch in the effect preview: plays the control's audio, makes it the active input control
// with the text and cursor given, and shows its keyboard when that is an area of an existing
// page.
void openKeyboard(CDiagramEntity& control, PreviewState& state, const KeyboardPlacement& keyboard,
                  const QByteArray& text, int cursor);
// Ends the input: no active control, no typed text, no keyboard over the page.
void closeKeyboard(PreviewState& state);

// The labels of the cursor colour drop-down.
QStringList cursorColorLabels();

// The category "keyboard properties" (148): 151 "keyboard in the current page" (checked when
// keyboardElsewhere is 0), then "Click to set" (149), the page (150), its area (152) and the
// location where it is shown (153). With pageFollowsChoice, choosing a page also sets
// keyboardElsewhere (1 for a page, 0 for none) and the page items stay editable; otherwise
// they are read-only while the keyboard is on the control's own page.
template <class K> void keyboardItems(BindingList<K>& rows, bool pageFollowsChoice) {
    rows.category(148).check(
        151, [](const K& e) { return e.keyboardElsewhere == 0; },
        [](K& e, bool on) { e.keyboardElsewhere = on ? 0 : 1; }, Redraw | Refill);
    OverlayItems<K> items{149,
                          150,
                          152,
                          153,
                          {&K::keyboardPage, &K::keyboardLeft, &K::keyboardTop, &K::keyboardRight,
                           &K::keyboardBottom, &K::keyboardX, &K::keyboardY},
                          nullptr,
                          [](const K& e) { return keyboardPlacement(e); }};
    if (pageFollowsChoice)
        items.pageChosen = [](K& e) { e.keyboardElsewhere = e.keyboardPage != -1 ? 1 : 0; };
    else
        items.enabled = [](const K& e) { return e.keyboardElsewhere == 1; };
    overlayItems(rows, items);
}

// "Text display area" (209): the rectangle of the control's own page in which the typed text
// is shown (members areaLeft, areaTop, areaRight, areaBottom), with the sub-items 373 "Left",
// 375 "Top", 374 "Right" and 376 "Bottom".
template <class K> void displayAreaItem(BindingList<K>& rows) {
    areaItem(rows, AreaItem<K>{209,
                               {373, 375, 374, 376},
                               &K::areaLeft,
                               &K::areaTop,
                               &K::areaRight,
                               &K::areaBottom,
                               [](const K& e) { return e.pageNumber; }});
}

// Why a display area cannot go into the module: it reaches beyond the screen. Empty when it can.
QString displayAreaProblem(const AreaCorners& area, const RecordContext& context);

// The character heights of the text inputs: those of the ASCII font's glyph sets.
constexpr int kMinCharHeight = 2 * AsciiFont::kMinWidth;
constexpr int kMaxCharHeight = 2 * AsciiFont::kMaxWidth;

// Why a character height cannot be taken: it is odd, and the ASCII characters are half as
// wide. Empty when it can.
QString oddHeightRefusal(int height);
template <class K> QString oddHeightRefusal(const K&, int height) {
    return oddHeightRefusal(height);
}

// The cursor colour drop-down (black, white); white stores whiteValue, black 0.
template <class K> void cursorColorItem(BindingList<K>& rows, int K::*field, int whiteValue) {
    rows.custom(
        146,
        [field, whiteValue](const K& e, PropertySheet& sheet, const EditContext&) {
            const QStringList labels = cursorColorLabels();
            sheet.addList(146, labels.value(e.*field == whiteValue ? 1 : 0), labels, false);
        },
        [field, whiteValue](K& e, int code, const PropertyItem& item, EditContext&) {
            const qsizetype index = cursorColorLabels().indexOf(item.text());
            if (code != ValueCommitted || index < 0)
                return NotifyResult{};
            e.*field = index == 1 ? whiteValue : 0;
            return NotifyResult{true, false, false, true};
        });
}

} // namespace tavo
