/*
 * Registers the scrolling text kind, maps its record fields, and builds its property rows from the
 * shared text-box rows, plus alignment, roll-mode and spacing choices. On the canvas Paint shows a
 * sample text with a left-pointing arrow. In the preview paintText reads the text from variable
 * memory and places it. A text that fits stands still, placed by its alignment. A longer one is
 * shifted by scrollOffset along a cycle of its width plus the box's width.
 */
#include "dispvariaterollgbk.h"

#include "common/gbk.h"
#include "model/propertysheet.h"

#include <QPainter>

namespace tavo {

constinit const KindInfo CDispVariateRollGBK::descriptor = {
    .keyword = "RollGBK",
    .className = "CDispVariateRollGBK",
    .group = KindGroup::Variable,
    .menuText = "Scrolling Text Display",
    .command = 32951,
    .nameId = 537,
    .recordType = 0x14,
    .descriptionLength = 11,
    .factory = &createEntity<CDispVariateRollGBK>,
    .fields = &CDispVariateRollGBK::fields,
    .properties = &CDispVariateRollGBK::properties,
};

CDispVariateRollGBK::CDispVariateRollGBK() : TextBoxVariate(descriptor) {}

// The list is not in offset order: the roll settings sit at bytes 8 to 10, before the colour at 12
// and the corner words at 14 to 21.
const FieldList& CDispVariateRollGBK::fields() {
    using V = CDispVariateRollGBK;
    static const FieldList list({
        number<&V::textColor>("textColor", rgb565At(12)),
        number<&V::font0>("font0", byteAt(22)),
        number<&V::font1>("font1", byteAt(23)),
        number<&V::fontX>("fontX", byteAt(24)),
        number<&V::fontY>("fontY", byteAt(25)),
        number<&V::encodeMode>("encodeMode", byteAt(26)),
        number<&V::rollMode>("rollMode", byteAt(8)),
        number<&V::alignment>("alignment", byteAt(10)),
        number<&V::rollStep>("rollStep", byteAt(9)),
        number<&V::charSpacing>("charSpacing", byteAt(27)),
        text<&V::initialText>("initialText"),
        recordOnly(number<&V::recordLeft>("recordLeft", wordAt(14))),
        recordOnly(number<&V::recordTop>("recordTop", wordAt(16))),
        recordOnly(number<&V::recordRight>("recordRight", wordAt(18))),
        recordOnly(number<&V::recordBottom>("recordBottom", wordAt(20))),
    });
    return list;
}

namespace {

// Consecutive string ids starting at first, so each label's index is the stored value.
QStringList labels(int first, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << strings::text(first + i);
    return list;
}

QStringList alignmentLabels() {
    return labels(strings::AlignLeftLabel, 3);
}

QStringList rollModeLabels() {
    return labels(strings::RollModeLabels, 4);
}

} // namespace

const PropertyBindings& CDispVariateRollGBK::properties() {
    using V = CDispVariateRollGBK;
    // SP is offered as the description pointer and VP as the variable address; the text rows come
    // from the shared helpers.
    static const PropertyBindings rows =
        BindingList<V>()
            .category(strings::RangeSetting)
            .positionItems()
            .category(strings::VariableAttributes)
            .common(strings::NameDefinition)
            .address(strings::DescriptionPointer, &V::SP)
            .describedBy(strings::ScrollPointerHelp)
            .address(strings::VariableAddress, &V::VP)
            .row(initialTextRow())
            .color(strings::TextColor, &V::textColor)
            .describedBy(strings::TextColorOfTextHelp)
            .choice(strings::AlignmentMode, &V::alignment, &alignmentLabels, Redraw)
            .row(encodingRow())
            .row(fontRow(strings::Font0, &V::font0))
            .row(fontRow(strings::Font1, &V::font1))
            .row(fontXRow())
            .row(fontYRow())
            .number(strings::CharacterSpacing, &V::charSpacing, 0, 255, Live | Redraw)
            .row(spacingCheckRow())
            .choice(strings::RollingMode, &V::rollMode, &rollModeLabels)
            .number(strings::RollingSpacing, &V::rollStep, 0, 255, Live)
            .take();
    return rows;
}

void CDispVariateRollGBK::Paint(QPainter& painter, const QRect& rect,
                                const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // Without text only the box is drawn, with no sample and no arrow.
    if (!settings.showText)
        return;
    // The text with an arrow at the right edge: it moves to the left.
    paintSample(painter, rect, fromGbk(initialText.isEmpty() ? GetCanvasName() : initialText),
                textColor, fontY);
    // The arrow size is a third of the height, held between 3 and 12 pixels, e.g. height 30 gives
    // 10 and height 60 gives 12.
    const int h = std::clamp(rect.height() / 3, 3, 12);
    // The tip sits 2h left of the right edge: a shaft 2h - 2 long runs right from it, and two
    // strokes of h make the head pointing left.
    const QPoint tip(rect.right() - 2 * h, rect.center().y());
    painter.save();
    painter.setPen(QPen(toQColor(textColor), 2));
    painter.drawLine(tip, tip + QPoint(2 * h - 2, 0));
    painter.drawLine(tip, tip + QPoint(h, -h));
    painter.drawLine(tip, tip + QPoint(h, h));
    painter.restore();
}

void CDispVariateRollGBK::PaintWithValues(QPainter& painter, double zoomFactor,
                                          const PreviewState& state) const {
    // The report that paintText returns is not needed for the preview and is dropped.
    paintText(painter, zoomFactor, state);
}

TextReport CDispVariateRollGBK::paintText(QPainter& painter, double zoomFactor,
                                          const PreviewState& state) const {
    const QRect box = zoomedBox(zoomFactor);
    // At most kMaxTextBytes are read from the text address.
    const QByteArray text = readMemoryText(state, textAddress(), kMaxTextBytes);
    const GlyphStyle style = glyphStyle(state, charSpacing);
    const int textWidth = moduleTextWidth(text, style);
    int x = box.left();
    if (textWidth <= box.width()) {
        // A text that fits stands still, placed by the alignment.
        if (alignment == AlignRight)
            x += box.width() - textWidth;
        else if (alignment == AlignCenter)
            x += (box.width() - textWidth) / 2;
    } else {
        // From the left edge the text moves out to the left and comes in again from the right
        // edge: one round is the text's width plus the box's.
        const qint64 round = qint64(textWidth) + box.width();
        // The double modulo keeps the shift within 0 and round - 1 even when scrollOffset is
        // negative.
        const qint64 shift = ((scrollOffset % round) + round) % round;
        // For example, text 300 and box 100 give round 400: shift 0 puts the text at the left
        // edge, shift 50 moves it 50 further left, shift 300 places it at the right edge and shift
        // 350 brings it 50 into the box.
        x = box.left() + box.width() - int((shift + box.width()) % round);
    }
    // Glyphs outside the box are clipped, so a scrolled text never draws beyond its rectangle.
    return drawModuleText(painter, text, QPoint(x, box.top()), style, toQColor(textColor), box,
                          TextFit::Clip);
}

} // namespace tavo
