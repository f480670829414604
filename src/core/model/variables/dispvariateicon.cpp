/*
 * Registers the variable icon kind, maps its record fields and property rows onto the members, and
 * picks the icon that a value at VP stands for. The descriptor links the keyword to the factory,
 * the field list and the property list. The field list reads words and bytes of the record at
 * fixed offsets. On the canvas Paint shows iconMin, while the preview draws whatever icon
 * IconForValue picks for the current word at VP, or nothing.
 */
#include "dispvariateicon.h"

#include "common/strings.h"

#include <QPainter>

namespace tavo {

constinit const KindInfo CDispVariateIcon::descriptor = {
    .keyword = "VariateIcon",
    .className = "CDispVariateIcon",
    .group = KindGroup::Variable,
    .menuText = "Variable Icon",
    .command = 32829,
    .nameId = 231,
    .recordType = 0x00,
    .descriptionLength = 8,
    .factory = &createEntity<CDispVariateIcon>,
    .fields = &CDispVariateIcon::fields,
    .properties = &CDispVariateIcon::properties,
};

CDispVariateIcon::CDispVariateIcon() : IconVariable(descriptor) {}

// Built once as a function-local static and shared by every instance; the numbers are byte offsets
// into the record.
const FieldList& CDispVariateIcon::fields() {
    using V = CDispVariateIcon;
    static const FieldList list({
        number<&V::recordX>("recordX", wordAt(8)),
        number<&V::recordY>("recordY", wordAt(10)),
        number<&V::valueMin>("valueMin", wordAt(12)),
        number<&V::valueMax>("valueMax", wordAt(14)),
        number<&V::iconMin>("iconMin", wordAt(16)),
        number<&V::iconMax>("iconMax", wordAt(18)),
        number<&V::iconLibrary>("iconLibrary", libraryByteAt(20)),
        number<&V::iconMode>("iconMode", byteAt(21)),
        number<&V::initialLow>("initialLow"),
        text<&V::iconFile>("iconFile"),
    });
    return list;
}

const PropertyBindings& CDispVariateIcon::properties() {
    using V = CDispVariateIcon;
    static const PropertyBindings rows = BindingList<V>()
                                             .variableItems(true)
                                             .row(iconrows::wordInitialValue())
                                             .number(233, &V::valueMin, 0, 65535, Live)
                                             .number(235, &V::valueMax, 0, 65535, Live)
                                             .row(iconrows::iconFile())
                                             .row(iconrows::iconNumber(234, &V::iconMin))
                                             .row(iconrows::iconNumber(236, &V::iconMax))
                                             .row(iconrows::iconMode())
                                             .take();
    return rows;
}

std::optional<int> CDispVariateIcon::IconForValue(int value) const {
    // Both limits are inclusive; if valueMin is above valueMax, every value fails one of the two
    // tests, so no icon is ever chosen.
    if (value > valueMax || value < valueMin)
        return std::nullopt;
    // The 64-bit arithmetic keeps the product from overflowing: 65535 values times 65536 icons
    // exceeds the range of int.
    const qint64 span = qint64(valueMax) - valueMin + 1;
    // Linear mapping with integer division, e.g. values 0..9 onto icons 10..14: span 10, five
    // icons, value 7 gives 10 + 7 * 5 / 10 = 13 and value 9 gives 14.
    return int(iconMin + (qint64(value) - valueMin) * (qint64(iconMax) - iconMin + 1) / span);
}

void CDispVariateIcon::Paint(QPainter& painter, const QRect& rect,
                             const PaintSettings& settings) const {
    // The canvas has no memory values, so it shows the first icon of the range.
    paintBoxWithIcon(painter, rect, settings, iconMin);
}

void CDispVariateIcon::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    // Only the low 16 bits of VP are used as the word address; outside the limits the optional is
    // empty and nothing is drawn.
    if (const std::optional<int> icon = IconForValue(state.word(VP & 0xFFFF)))
        drawIcon(painter, state, *icon, QPointF(int(left()), int(top())));
}

} // namespace tavo
