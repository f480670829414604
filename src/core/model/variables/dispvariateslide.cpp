/*
 * Reads, edits and draws the slider scale. scaleMode decides whether the scale runs along the
 * rectangle's width or its height, and vertical() steers every step from that. The three scale
 * fields mirror the rectangle: ReadConfigRecord builds the rectangle from them, and
 * refreshRecordFields writes them back from it. In the preview, SliderPosition maps the value at
 * VP onto the rectangle's extent, and the slide icon is drawn there.
 */
#include "dispvariateslide.h"

#include "common/strings.h"
#include "model/propertysheet.h"

#include <QPainter>

namespace tavo {

namespace {

// The two labels offered for scaleMode.
QStringList scaleLabels() {
    return {strings::text(258), strings::text(259)};
}

} // namespace

constinit const KindInfo CDispVariateSlide::descriptor = {
    .keyword = "V_Slide",
    .className = "CDispVariateSlide",
    .group = KindGroup::Variable,
    .menuText = "Slider Scale",
    .command = 32834,
    .nameId = 248,
    .recordType = 0x02,
    .descriptionLength = 10,
    .factory = &createEntity<CDispVariateSlide>,
    .fields = &CDispVariateSlide::fields,
    .properties = &CDispVariateSlide::properties,
};

CDispVariateSlide::CDispVariateSlide() : IconVariable(descriptor) {}

const FieldList& CDispVariateSlide::fields() {
    using V = CDispVariateSlide;
    static const FieldList list({
        number<&V::startValue>("startValue", signedWordAt(8)),
        number<&V::endValue>("endValue", signedWordAt(10)),
        number<&V::scaleBegin>("scaleBegin", wordAt(12)),
        number<&V::scaleEnd>("scaleEnd", wordAt(14)),
        number<&V::slideIcon>("slideIcon", wordAt(16)),
        number<&V::fixedCoordinate>("fixedCoordinate", wordAt(18)),
        number<&V::iconOffset>("iconOffset", byteAt(20)),
        number<&V::scaleMode>("scaleMode", byteAt(21)),
        number<&V::iconLibrary>("iconLibrary", libraryByteAt(22)),
        number<&V::iconMode>("iconMode", byteAt(23)),
        number<&V::valueMode>("valueMode", byteAt(24)),
        number<&V::initialLow>("initialLow"),
        text<&V::iconFile>("iconFile"),
    });
    return list;
}

const PropertyBindings& CDispVariateSlide::properties() {
    using V = CDispVariateSlide;
    // A lambda builds the list because the aliases can only be added to the finished list after
    // take().
    static const PropertyBindings rows = [] {
        PropertyBindings list =
            BindingList<V>()
                .variableItems(true)
                .choice(257, &V::valueMode, &iconrows::valueModeLabels)
                .row(iconrows::wordInitialValue())
                .number(249, &V::startValue, -32768, 32767, Live)
                .number(250, &V::endValue, -32768, 32767, Live)
                .choice(251, &V::scaleMode, &scaleLabels, Refill | Redraw)
                .row(iconrows::iconFile())
                .row(iconrows::iconNumber(252, &V::slideIcon))
                .row(iconrows::iconMode())
                .custom(
                    254,
                    [](const V& v, PropertySheet& sheet, const EditContext&) {
                        // Labelled by the scale: the top of a horizontal scale, the left of a
                        // vertical one.
                        v.refreshRecordFields();
                        // The refresh comes first, so the row shows the current rectangle's edge
                        // rather than the last value read. Its id is 253 on a vertical scale and
                        // 254 on a horizontal one.
                        PropertyItem& item =
                            sheet.addNumber(v.vertical() ? 253 : 254, v.fixedCoordinate, 65535);
                        item.readOnly = true;
                    },
                    [](V&, int, const PropertyItem&, EditContext&) {
                        NotifyResult result;
                        result.handled = true; // read-only: nothing to apply
                        return result;
                    })
                .custom(
                    255,
                    [](const V& v, PropertySheet& sheet, const EditContext&) {
                        // The same id switch as above: 256 when vertical, 255 when horizontal.
                        sheet.addNumber(v.vertical() ? 256 : 255, v.iconOffset, 255);
                    },
                    [](V& v, int code, const PropertyItem& item, EditContext&) {
                        NotifyResult result;
                        if (code != ValueCommitted && code != TextTyping)
                            return result;
                        // The offset is held to 0..255, the range of its record byte.
                        v.iconOffset = clampedNumber(item.text(), 0, 255);
                        result.handled = result.modified = result.redraw = true;
                        return result;
                    })
                .take();
        // Both ids of each direction-dependent row are tied to the same binding, whichever one the
        // sheet currently shows.
        iconrows::addAlias(list, 254, 253);
        iconrows::addAlias(list, 255, 256);
        return list;
    }();
    return rows;
}

void CDispVariateSlide::refreshRecordFields() const {
    // Along the scale the rectangle gives the ends, and across it the fixed coordinate. Horizontal
    // example: left 100, right 300, top 50 gives scaleBegin 100, scaleEnd 300, fixedCoordinate 50.
    if (vertical()) {
        scaleBegin = int(top());
        scaleEnd = int(bottom());
        fixedCoordinate = int(left());
    } else {
        scaleBegin = int(left());
        scaleEnd = int(right());
        fixedCoordinate = int(top());
    }
}

void CDispVariateSlide::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                         const QByteArray* initialMemory) {
    // The base call fills the scale fields first. The bounds then take a fixed 40 pixels across
    // the scale, the two branches mirroring each other.
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    if (vertical())
        SetBounds(fixedCoordinate, scaleBegin, fixedCoordinate + 40, scaleEnd);
    else
        SetBounds(scaleBegin, fixedCoordinate, scaleEnd, fixedCoordinate + 40);
    readWordInitialValue(initialMemory);
}

QPoint CDispVariateSlide::SliderPosition(int value) const {
    // The bounds are cut to whole pixels before becoming float, as the record stores them.
    const float begin = vertical() ? float(int(top())) : float(int(left()));
    const float end = vertical() ? float(int(bottom())) : float(int(right()));
    // Computed as the module computes it, in single precision and truncated; equal start and
    // end values put the slider at the beginning rather than dividing by zero.
    const float span = float(endValue - startValue);
    const float along = span == 0.0f ? 0.0f : (end - begin) * float(value - startValue) / span;
    // Example: begin 100, end 300, values 0 to 100, value 25 gives along = 200·25/100 = 50, so p =
    // 150 − iconOffset. Value 150 gives 400 − iconOffset, past the end.
    const int p = int(begin + along) - iconOffset;
    // The coordinate across the scale stays on the rectangle's left or top edge.
    return vertical() ? QPoint(int(left()), p) : QPoint(p, int(top()));
}

void CDispVariateSlide::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    paintBoxWithIcon(painter, rect, settings, slideIcon);
}

void CDispVariateSlide::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    // The slider is drawn at the position computed for the value the current value mode reads from
    // the preview memory.
    drawIcon(painter, state, slideIcon, SliderPosition(valueAt(state, valueMode)));
}

} // namespace tavo
