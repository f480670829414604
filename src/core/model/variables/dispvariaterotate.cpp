/*
 * Reads, edits and draws the icon rotation control, in the editor and in the preview. fields()
 * reads the record's fields. ReadConfigRecord then builds the rectangle from the screen centre,
 * and refreshRecordFields copies the rectangle's corner back into that centre. In the preview,
 * AngleForValue turns the value at VP into half degrees. m_drawn is cleared by OnPreviewPageShown
 * and set by the first drawing, so only that first drawing uses the start angle.
 */
#include "dispvariaterotate.h"

#include "common/strings.h"
#include "model/iconpainter.h"
#include "model/propertysheet.h"

#include <QPainter>

#include <algorithm>

namespace tavo {

constinit const KindInfo CDispVariateRotate::descriptor = {
    .keyword = "IconRotate",
    .className = "CDispVariateRotate",
    .group = KindGroup::Variable,
    .menuText = "Icon Rotation",
    .command = 32839,
    .nameId = 282,
    .recordType = 0x05,
    .descriptionLength = 12,
    .recordsLast = true,
    .factory = &createEntity<CDispVariateRotate>,
    .fields = &CDispVariateRotate::fields,
    .properties = &CDispVariateRotate::properties,
};

CDispVariateRotate::CDispVariateRotate() : IconVariable(descriptor) {}

// Each entry binds a member to its place in the record; initialLow and iconFile are given no
// record offset here.
const FieldList& CDispVariateRotate::fields() {
    using V = CDispVariateRotate;
    // The file name may be missing from lines of older versions.
    static const FieldList list(
        {
            number<&V::iconId>("iconId", wordAt(8)),
            number<&V::iconCenterX>("iconCenterX", wordAt(10)),
            number<&V::iconCenterY>("iconCenterY", wordAt(12)),
            number<&V::screenCenterX>("screenCenterX", wordAt(14)),
            number<&V::screenCenterY>("screenCenterY", wordAt(16)),
            number<&V::startValue>("startValue", signedWordAt(18)),
            number<&V::endValue>("endValue", signedWordAt(20)),
            number<&V::startAngle>("startAngle", wordAt(22)),
            number<&V::endAngle>("endAngle", wordAt(24)),
            number<&V::valueMode>("valueMode", byteAt(26)),
            number<&V::iconLibrary>("iconLibrary", libraryByteAt(27)),
            number<&V::iconMode>("iconMode", byteAt(28)),
            number<&V::initialLow>("initialLow"),
            text<&V::iconFile>("iconFile"),
        },
        13);
    return list;
}

const PropertyBindings& CDispVariateRotate::properties() {
    using V = CDispVariateRotate;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .choice(292, &V::valueMode, &iconrows::valueModeLabels)
            .row(iconrows::wordInitialValue())
            .row(iconrows::iconFile())
            .row(iconrows::iconNumber(283, &V::iconId))
            .row(iconrows::iconMode())
            .row(iconrows::centre(284, 285, 286, &V::iconCenterX, &V::iconCenterY))
            .custom(
                287,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    // The on-screen rotation centre is the rectangle's top-left corner, so this
                    // row only shows it as "(x,y)"; moving the rectangle is how it changes.
                    sheet
                        .addText(287,
                                 QStringLiteral("(%1,%2)").arg(int(v.left())).arg(int(v.top())))
                        .readOnly = true;
                },
                [](V&, int, const PropertyItem&, EditContext&) {
                    // Reporting the notification as handled, with nothing modified, leaves the
                    // object as it was whatever arrives for this row.
                    NotifyResult result;
                    result.handled = true; // read-only: follows the rectangle
                    return result;
                })
            .number(288, &V::startValue, -32768, 32767, Live)
            .number(289, &V::endValue, -32768, 32767, Live)
            .number(290, &V::startAngle, 0, 65535, Live)
            .number(291, &V::endAngle, 0, 65535, Live)
            .take();
    return rows;
}

void CDispVariateRotate::refreshRecordFields() const {
    // The screen centre is derived, not edited: it is whatever corner the rectangle has now, so it
    // is copied in before the record fields are used.
    screenCenterX = int(left());
    screenCenterY = int(top());
}

void CDispVariateRotate::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                          const QByteArray* initialMemory) {
    // The base call must come first: it fills screenCenterX/Y from the record. The rectangle is
    // then a fixed 70 by 30 box on that corner, since the record holds no size.
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    SetBounds(screenCenterX, screenCenterY, screenCenterX + 70, screenCenterY + 30);
    readWordInitialValue(initialMemory);
}

std::optional<int> CDispVariateRotate::AngleForValue(int value) const {
    if (startAngle == endAngle)
        return std::nullopt;
    const qint64 start = startAngle;
    // An end angle below the start goes one turn further. Start 600 and end 120 become 600 to 840,
    // passing 720.
    const qint64 end = endAngle < startAngle ? qint64(endAngle) + 720 : endAngle;
    // Equal values would make the division below divide by zero, so every value then gives the
    // start angle.
    if (endValue == startValue)
        return int(start);
    // This is linear interpolation in 64 bits, since the product of the two spans can pass the int
    // range. Angles 0 to 360 over values 0 to 100 give value 25 → 0 + 360·25/100 = 90.
    const qint64 angle =
        start + (end - start) * (qint64(value) - startValue) / (qint64(endValue) - startValue);
    // end is never below start here, so the bounds are ordered. Value 150 in the example gives
    // 540, which is held at 360.
    return int(std::clamp(angle, start, end));
}

void CDispVariateRotate::Paint(QPainter& painter, const QRect& rect,
                               const PaintSettings& settings) const {
    paintBoxWithIcon(painter, rect, settings, iconId);
}

void CDispVariateRotate::OnPreviewPageShown(PreviewState&) {
    m_drawn = false;
}

void CDispVariateRotate::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    std::optional<int> angle = AngleForValue(valueAt(state, valueMode));
    // m_drawn is set even when no angle results, so a page whose first drawing shows nothing goes
    // straight to following the value afterwards.
    if (angle && !m_drawn)
        angle = startAngle;
    m_drawn = true;
    if (!angle)
        return;
    // The icon's own centre is pinned to the rectangle's corner, and the half-degree angle is
    // halved to degrees for drawing.
    paintRotatedIcon(painter, state.iconProvider(), iconLibrary, iconId,
                     QPoint(iconCenterX, iconCenterY), QPointF(int(left()), int(top())),
                     *angle / 2.0, withBackground());
}

} // namespace tavo
