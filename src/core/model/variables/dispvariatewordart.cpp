/*
 * Defines the art-word kind: its descriptor, where its fields sit in the record, its property
 * rows, its import and export, and its preview. The number text and the typed initial value come
 * from CDispVariateASC's static helpers, chosen by variableType. The record's X is the right edge
 * for right alignment and the left edge otherwise. ReadConfigRecord rebuilds a 70 by 30 rectangle
 * from X, and refreshRecordFields writes that same edge back, so an import followed by an export
 * keeps the anchor. The preview turns each character of the value into an icon from startIcon and
 * sets them side by side.
 */
#include "dispvariatewordart.h"

#include "common/strings.h"
#include "dispvariateasc.h"
#include "model/iconpainter.h"
#include "model/propertysheet.h"

#include <QPainter>

namespace tavo {

namespace {

// Two labels for the alignment drop-down, one for each Alignment value.
QStringList alignmentLabels() {
    return {strings::text(276), strings::text(277)};
}

} // namespace

constinit const KindInfo CDispVariateWordart::descriptor = {
    .keyword = "Wordart",
    .className = "CDispVariateWordart",
    .group = KindGroup::Variable,
    .menuText = "Art Wword Variable",
    .command = 32836,
    .nameId = 263,
    .recordType = 0x03,
    .descriptionLength = 7,
    .factory = &createEntity<CDispVariateWordart>,
    .fields = &CDispVariateWordart::fields,
    .properties = &CDispVariateWordart::properties,
};

CDispVariateWordart::CDispVariateWordart() : IconVariable(descriptor) {}

// recordX and recordY are filled from the record on import; before a write they must be refreshed
// from the rectangle through refreshRecordFields.
const FieldList& CDispVariateWordart::fields() {
    using V = CDispVariateWordart;
    // The high half of the initial value may be missing from lines of older versions.
    static const FieldList list(
        {
            number<&V::recordX>("recordX", wordAt(8)),
            number<&V::recordY>("recordY", wordAt(10)),
            number<&V::startIcon>("startIcon", wordAt(12)),
            number<&V::iconLibrary>("iconLibrary", libraryByteAt(14)),
            number<&V::iconMode>("iconMode", byteAt(15)),
            number<&V::integerDigits>("integerDigits", byteAt(16)),
            number<&V::decimalDigits>("decimalDigits", byteAt(17)),
            number<&V::variableType>("variableType", byteAt(18)),
            number<&V::alignment>("alignment", byteAt(19)),
            number<&V::initialLow>("initialLow"),
            text<&V::iconFile>("iconFile"),
            number<&V::initialHigh>("initialHigh"),
        },
        11);
    return list;
}

const PropertyBindings& CDispVariateWordart::properties() {
    using V = CDispVariateWordart;
    // Built once and shared by every control of this kind. The initial value row shows and edits
    // by variableType, which is why the type choice is marked Refill.
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .custom(
                strings::InitialValue,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    CDispVariateASC::ShowTypedInitialValue(v, v.variableType, sheet);
                },
                [](V& v, int code, const PropertyItem& item, EditContext& context) {
                    return CDispVariateASC::EditTypedInitialValue(v, v.variableType, code, item,
                                                                  context);
                })
            .choice(strings::VariableType, &V::variableType, &CDispVariateASC::TypeLabels, Refill)
            .number(strings::IntegerNumber, &V::integerDigits, 0, 255, Live)
            .number(strings::DecimalDigits, &V::decimalDigits, 0, 255, Live)
            .row(iconrows::iconFile())
            .row(iconrows::iconNumber(264, &V::startIcon))
            .row(iconrows::iconMode())
            .choice(strings::Alignment, &V::alignment, &alignmentLabels, Redraw)
            .take();
    return rows;
}

void CDispVariateWordart::refreshRecordFields() const {
    // Example: a right-aligned box from 100 to 170 stores X = 170; a left-aligned one stores 100.
    recordX = alignment != AlignLeft ? int(right()) : int(left());
    recordY = int(top());
}

void CDispVariateWordart::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                           const QByteArray* initialMemory) {
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    // Example: right-aligned, X 170, Y 40 gives the bounds (100, 40, 170, 70). This calls
    // CDispVariate's read directly, not IconVariable's, so the word-only initial value read is
    // skipped.
    if (alignment != AlignLeft)
        SetBounds(recordX - 70, recordY, recordX, recordY + 30);
    else
        SetBounds(recordX, recordY, recordX + 70, recordY + 30);
    // Reads the initial value by variable type instead of as a single word.
    CDispVariateASC::ReadTypedInitialValue(*this, variableType, initialMemory);
}

void CDispVariateWordart::WriteInitialValues(InitialMemory& memory) const {
    // Writes one typed value, replacing IconVariable's single-word write at VP.
    CDispVariateASC::WriteTypedInitialValue(*this, variableType, memory);
}

QByteArray CDispVariateWordart::ValueText(const PreviewState& state) const {
    return CDispVariateASC::NumberText(state, VP, variableType, integerDigits, decimalDigits);
}

// Example with startIcon 20: '7' gives 27, '-' gives 30 and '.' gives 31.
int CDispVariateWordart::IconFor(char character) const {
    if (character == '-')
        return startIcon + kMinusIcon;
    if (character == '.')
        return startIcon + kPointIcon;
    return startIcon + (character - '0');
}

void CDispVariateWordart::Paint(QPainter& painter, const QRect& rect,
                                const PaintSettings& settings) const {
    // The canvas shows only the start icon, not the value.
    paintBoxWithIcon(painter, rect, settings, startIcon);
}

void CDispVariateWordart::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    const QByteArray text = ValueText(state);
    // The start icon's width is the width of every character cell.
    const IconImage cell = state.iconProvider().icon(iconLibrary, startIcon, withBackground());
    // Without the start icon the cell width is unknown, so only a placeholder is drawn at the
    // corner.
    if (!cell.ok()) {
        drawIcon(painter, state, startIcon, QPointF(int(left()), int(top()))); // placeholder
        return;
    }
    const int width = cell.image.width();
    // Right alignment ends the text at the right edge. Example: right 170, three characters of
    // width 16 start at x = 122. Text wider than the box runs past its left edge.
    int x = alignment != AlignLeft ? int(right()) - int(text.size()) * width : int(left());
    for (const char c : text) {
        // Every icon goes on the top edge, and x moves by the start icon's width whatever each
        // icon's own width is.
        drawIcon(painter, state, IconFor(c), QPointF(x, int(top())));
        x += width;
    }
}

} // namespace tavo
