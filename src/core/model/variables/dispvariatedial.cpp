/*
 * Defines the clock display kind and how it is stored, edited and drawn. The descriptor ties the
 * kind to its factory, its record fields and its property rows. Each hand is hidden by storing
 * kHidden as its icon number, and a matching last* member remembers the number so that showing the
 * hand again brings it back. Reading a record gives the control a fixed 70 by 30 rectangle. On the
 * canvas the first visible hand's icon stands for the clock, and in the preview every visible hand
 * is turned to the preview's current time.
 */
#include "dispvariatedial.h"

#include "model/iconpainter.h"
#include "model/propertysheet.h"

#include <QPainter>
#include <QTime>

namespace tavo {

constinit const KindInfo CDispVariateDial::descriptor = {
    .keyword = "Dial",
    .className = "CDispVariateDial",
    .group = KindGroup::Variable,
    .menuText = "Clock Display",
    .command = 32848,
    .nameId = 335,
    .recordType = 0x12,
    .fixedVP = 1,
    .descriptionLength = 13,
    .claim = {.offset = 7, .value = 0, .equal = false},
    .listsVP = false,
    .factory = &createEntity<CDispVariateDial>,
    .fields = &CDispVariateDial::fields,
    .properties = &CDispVariateDial::properties,
};

CDispVariateDial::CDispVariateDial() : IconVariable(descriptor) {}

const FieldList& CDispVariateDial::fields() {
    using V = CDispVariateDial;
    // The list is built once, on the first call. The hour, minute and second hands each take three
    // consecutive words (icon, centre X, centre Y), starting at offsets 12, 18 and 24. The icon
    // library is a byte at 30, and the record's X and Y are the words at 8 and 10.
    static const FieldList list({
        number<&V::hourIcon>("hourIcon", wordAt(12)),
        number<&V::minuteIcon>("minuteIcon", wordAt(18)),
        number<&V::secondIcon>("secondIcon", wordAt(24)),
        number<&V::iconLibrary>("iconLibrary", libraryByteAt(30)),
        number<&V::hourCenterX>("hourCenterX", wordAt(14)),
        number<&V::hourCenterY>("hourCenterY", wordAt(16)),
        number<&V::minuteCenterX>("minuteCenterX", wordAt(20)),
        number<&V::minuteCenterY>("minuteCenterY", wordAt(22)),
        number<&V::secondCenterX>("secondCenterX", wordAt(26)),
        number<&V::secondCenterY>("secondCenterY", wordAt(28)),
        text<&V::iconFile>("iconFile"),
        recordOnly(number<&V::recordX>("recordX", wordAt(8))),
        recordOnly(number<&V::recordY>("recordY", wordAt(10))),
    });
    return list;
}

namespace {

using V = CDispVariateDial;

// One hand's "Do not show" box and icon number: hiding remembers the number and stores 0xFFFF,
// showing again restores the remembered number.
struct HandMembers {
    // Property id of the hand's "Do not show" check box.
    int checkId;
    // Property id of the hand's icon number item.
    int iconId;
    // The member that holds the hand's icon number, kHidden while the hand is hidden.
    int V::*icon;
    // The member that remembers the icon number while the hand is hidden.
    int V::*last;
};

// Adds two rows for one hand: the check box, which is checked exactly when the icon number is
// kHidden, and the icon number item.
void addHandRows(BindingList<V>& rows, HandMembers hand) {
    rows.custom(
            hand.checkId,
            [hand](const V& v, PropertySheet& sheet, const EditContext&) {
                sheet.addCheck(hand.checkId, v.*hand.icon == V::kHidden);
            },
            [hand](V& v, int code, const PropertyItem& item, EditContext&) {
                NotifyResult result;
                // Only a committed value is acted on; every other notification code goes back
                // unhandled.
                if (code != ValueCommitted)
                    return result;
                // These flags are set before the no-change return, so a commit that matches the
                // current state still reports modified but asks for no redraw or refill.
                result.handled = result.modified = true;
                const bool hide = item.checked();
                if (hide == (v.*hand.icon == V::kHidden))
                    return result; // as it is: taken, nothing changes
                if (hide) {
                    v.*hand.last = v.*hand.icon;
                    v.*hand.icon = V::kHidden;
                } else {
                    // Showing the hand again falls back to icon 0 if the remembered number is
                    // itself kHidden. Example: icon 5 is hidden (last = 5, icon = 0xFFFF), and
                    // unhiding it restores 5.
                    v.*hand.icon = v.*hand.last == V::kHidden ? 0 : v.*hand.last;
                }
                // A refill is needed so that the icon number row is rebuilt with its new read-only
                // state.
                result.modified = result.redraw = result.refill = true;
                return result;
            })
        .custom(
            hand.iconId,
            [hand](const V& v, PropertySheet& sheet, const EditContext&) {
                // The item is read-only while the hand is hidden, so its number cannot be edited
                // then.
                iconrows::addIconNumberItem(sheet, hand.iconId, v.*hand.icon).readOnly =
                    v.*hand.icon == V::kHidden;
            },
            [hand](V& v, int code, const PropertyItem& item, EditContext& context) {
                // This guard also rejects an edit that arrives before the sheet has been refilled.
                if (v.*hand.icon == V::kHidden) {
                    NotifyResult result;
                    result.handled = true; // read-only while the hand is hidden
                    return result;
                }
                return iconrows::applyIconNumber(v, v.*hand.icon, code, item, context);
            });
}

} // namespace

// Built once by the lambda. The order of rows is: variable items, the position text, the icon
// file, and then for each hand (hour, minute, second) its check box, its icon number and its
// centre rows.
const PropertyBindings& CDispVariateDial::properties() {
    static const PropertyBindings rows = [] {
        BindingList<V> list;
        list.variableItems(false).custom(
            325,
            [](const V& v, PropertySheet& sheet, const EditContext&) {
                // Shows the rectangle's left and top, truncated to int, as "(x,y)". Example: left
                // 100.0 and top 40.0 give "(100,40)".
                sheet.addText(325, QStringLiteral("(%1,%2)").arg(int(v.left())).arg(int(v.top())))
                    .readOnly = true;
            },
            [](V&, int, const PropertyItem&, EditContext&) {
                NotifyResult result;
                result.handled = true; // read-only: follows the rectangle
                return result;
            });
        list.row(iconrows::iconFile());
        addHandRows(list, {326, 329, &V::hourIcon, &V::lastHourIcon});
        list.row(iconrows::centre(332, 285, 286, &V::hourCenterX, &V::hourCenterY));
        addHandRows(list, {327, 330, &V::minuteIcon, &V::lastMinuteIcon});
        list.row(iconrows::centre(333, 336, 337, &V::minuteCenterX, &V::minuteCenterY));
        addHandRows(list, {328, 331, &V::secondIcon, &V::lastSecondIcon});
        list.row(iconrows::centre(334, 338, 339, &V::secondCenterX, &V::secondCenterY));
        return list.take();
    }();
    return rows;
}

void CDispVariateDial::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                        const QByteArray* initialMemory) {
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    // The record holds only X and Y, so the size is fixed at 70 by 30. Example: X 100 and Y 40
    // give the bounds (100,40)-(170,70).
    SetBounds(recordX, recordY, recordX + 70, recordY + 30);
}

// Only whole units count. Example: 15:45:30 gives the hour hand (15 % 12) * 30 = 90, the minute
// hand 45 * 6 = 270 and the second hand 30 * 6 = 180; the seconds do not move the minute hand
// either.
double CDispVariateDial::HandAngle(Hand hand, const QTime& time) {
    switch (hand) {
    case HourHand:
        return (time.hour() % 12) * 30.0;
    case MinuteHand:
        return time.minute() * 6.0;
    case SecondHand:
        return time.second() * 6.0;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

void CDispVariateDial::Paint(QPainter& painter, const QRect& rect,
                             const PaintSettings& settings) const {
    // The first hand shown stands for the clock on the canvas.
    const int shown = hourIcon != kHidden     ? hourIcon
                      : minuteIcon != kHidden ? minuteIcon
                                              : secondIcon;
    // With all three hands hidden, the canvas shows a plain box with the control's name.
    if (shown == kHidden) {
        PaintBox(painter, rect, settings);
        PaintCanvasName(painter, rect, settings);
        return;
    }
    paintBoxWithIcon(painter, rect, settings, shown);
}

void CDispVariateDial::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    const QTime time = state.now().time();
    // The dial centre is the rectangle's top-left corner, truncated to whole pixels.
    const QPointF dial{double(int(left())), double(int(top()))};
    const struct {
        Hand hand;
        int icon, x, y;
    } hands[] = {
        {SecondHand, secondIcon, secondCenterX, secondCenterY},
        {MinuteHand, minuteIcon, minuteCenterX, minuteCenterY},
        {HourHand, hourIcon, hourCenterX, hourCenterY},
    };
    // The hands are painted second hand first and hour hand last, so where they overlap the hour
    // hand covers the others. Each visible icon is turned about its own centre point, which is
    // placed on the dial centre.
    for (const auto& h : hands)
        if (h.icon != kHidden)
            paintRotatedIcon(painter, state.iconProvider(), iconLibrary, h.icon, QPoint(h.x, h.y),
                             dial, HandAngle(h.hand, time), false);
}

} // namespace tavo
