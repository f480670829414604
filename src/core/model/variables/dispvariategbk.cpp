/*
 * Defines the text display kind. Its fields map the colour, text length, font bytes, encoding mode
 * and spacing to record offsets 12 to 30, and the box's corners to the words 14 to 20. Before a
 * record is written, refreshRecordFields copies the box's left and top into the record's X and Y.
 * Reading a record sets the bounds from X, Y, right and bottom. The canvas shows a sample text,
 * while the preview reads up to textLength bytes of variable memory from VP and draws them in the
 * box, one line every fontY + spacingY pixels.
 */
#include "dispvariategbk.h"

#include "common/gbk.h"
#include "model/propertysheet.h"

#include <QPainter>

namespace tavo {

constinit const KindInfo CDispVariateGBK::descriptor = {
    .keyword = "GBK",
    .className = "CDispVariateGBK",
    .group = KindGroup::Variable,
    .menuText = "Text Display",
    .command = 32845,
    .nameId = 32845,
    .recordType = 0x11,
    .descriptionLength = 13,
    .factory = &createEntity<CDispVariateGBK>,
    .fields = &CDispVariateGBK::fields,
    .properties = &CDispVariateGBK::properties,
};

CDispVariateGBK::CDispVariateGBK() : TextBoxVariate(descriptor) {}

const FieldList& CDispVariateGBK::fields() {
    using V = CDispVariateGBK;
    // Built once. backgroundColor and initialText have no record offset of their own, unlike the
    // offset-carrying fields beside them.
    static const FieldList list({
        number<&V::textColor>("textColor", rgb565At(12)),
        number<&V::textLength>("textLength", wordAt(22)),
        number<&V::font0>("font0", byteAt(24)),
        number<&V::font1>("font1", byteAt(25)),
        number<&V::fontX>("fontX", byteAt(26)),
        number<&V::fontY>("fontY", byteAt(27)),
        number<&V::encodeMode>("encodeMode", byteAt(28)),
        number<&V::spacingX>("spacingX", byteAt(29)),
        number<&V::spacingY>("spacingY", byteAt(30)),
        number<&V::backgroundColor>("backgroundColor"),
        text<&V::initialText>("initialText"),
        recordOnly(number<&V::recordX>("recordX", wordAt(8))),
        recordOnly(number<&V::recordY>("recordY", wordAt(10))),
        recordOnly(number<&V::recordLeft>("recordLeft", wordAt(14))),
        recordOnly(number<&V::recordTop>("recordTop", wordAt(16))),
        recordOnly(number<&V::recordRight>("recordRight", wordAt(18))),
        recordOnly(number<&V::recordBottom>("recordBottom", wordAt(20))),
    });
    return list;
}

const PropertyBindings& CDispVariateGBK::properties() {
    using V = CDispVariateGBK;
    // The text length item accepts 0 to kMaxTextLength; both intervals accept 0 to 255.
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .row(initialTextRow())
            .number(strings::TextLength, &V::textLength, 0, kMaxTextLength, Live)
            .color(strings::TextColor, &V::textColor)
            .describedBy(strings::TextColorOfTextHelp)
            .row(encodingRow())
            .row(fontRow(strings::Font0, &V::font0))
            .row(fontRow(strings::Font1, &V::font1))
            .row(fontXRow())
            .row(fontYRow())
            .number(strings::HorizontalInterval, &V::spacingX, 0, 255, Live)
            .number(strings::VerticalInterval, &V::spacingY, 0, 255, Live)
            .row(spacingCheckRow())
            .take();
    return rows;
}

void CDispVariateGBK::refreshRecordFields() const {
    TextBoxVariate::refreshRecordFields();
    // X and Y are taken from recordLeft and recordTop as they stand after the base refresh, so the
    // two pairs are written equal.
    recordX = recordLeft;
    recordY = recordTop;
}

void CDispVariateGBK::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                       const QByteArray* initialMemory) {
    TextBoxVariate::ReadConfigRecord(file, offset, initialMemory);
    // recordLeft and recordTop are not used here; the rectangle's top-left corner comes from X and
    // Y.
    SetBounds(recordX, recordY, recordRight, recordBottom);
}

void CDispVariateGBK::Paint(QPainter& painter, const QRect& rect,
                            const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // The sample is drawn only when text display is on. An empty initial text falls back to the
    // canvas name, and the bytes are decoded with fromGbk before drawing.
    if (settings.showText)
        paintSample(painter, rect, fromGbk(initialText.isEmpty() ? GetCanvasName() : initialText),
                    textColor, fontY);
}

void CDispVariateGBK::PaintWithValues(QPainter& painter, double zoomFactor,
                                      const PreviewState& state) const {
    // The report that paintText returns is not needed here and is dropped.
    paintText(painter, zoomFactor, state);
}

TextReport CDispVariateGBK::paintText(QPainter& painter, double zoomFactor,
                                      const PreviewState& state) const {
    const QRect box = zoomedBox(zoomFactor);
    // The byte count is held to 0..0xFFFF before the memory is read, so a negative textLength
    // reads nothing.
    const QByteArray text = readMemoryText(state, VP, std::clamp(textLength, 0, 0xFFFF));
    GlyphStyle style = glyphStyle(state, spacingX);
    style.lineHeight = std::clamp(fontY, 0, 255) + std::clamp(spacingY, 0, 255);
    // Drawing starts at the box's top-left corner and is bounded by the box; text that reaches the
    // edge is not drawn further.
    return drawModuleText(painter, text, box.topLeft(), style, toQColor(textColor), box,
                          TextFit::StopAtEdge);
}

} // namespace tavo
