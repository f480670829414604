/*
 * Registers the list display kind, maps its record bytes onto the members, and builds its property
 * rows. Three bits of listFlags are shown as check boxes with inverted sense. Its low four bits
 * hold the index of an encoding label. Two "hide first" check boxes are locked while the matching
 * start index is 0. Paint only sketches the table as a grid in the frame colour.
 */
#include "dispvariatelist.h"

#include "model/propertybinding.h"
#include "model/propertysheet.h"

#include <QPainter>

#include <algorithm>

namespace tavo {

constinit const KindInfo CDispVariateList::descriptor = {
    .keyword = "ListDisp",
    .className = "CDispVariateList",
    .group = KindGroup::Variable,
    .menuText = "List Display",
    .command = 32854,
    .nameId = 32854,
    .recordType = 0x22,
    .descriptionLength = 12,
    .factory = &createEntity<CDispVariateList>,
    .fields = &CDispVariateList::fields,
    .properties = &CDispVariateList::properties,
};

CDispVariateList::CDispVariateList() : EdgedVariate(descriptor) {}

// The cell layout comes from single bytes at 8..13 and the colours from RGB565 words at 22 and 24;
// the four corner words are wrapped in recordOnly, unlike the other fields.
const FieldList& CDispVariateList::fields() {
    using V = CDispVariateList;
    static const FieldList list({
        number<&V::columns>("columns", byteAt(8)),
        number<&V::rows>("rows", byteAt(9)),
        number<&V::startColumn>("startColumn", byteAt(10)),
        number<&V::startRow>("startRow", byteAt(11)),
        number<&V::cellWords>("cellWords", byteAt(12)),
        number<&V::listFlags>("listFlags", byteAt(13)),
        number<&V::frameColor>("frameColor", rgb565At(22)),
        number<&V::textColor>("textColor", rgb565At(24)),
        number<&V::font0>("font0", byteAt(26)),
        number<&V::font1>("font1", byteAt(27)),
        number<&V::fontX>("fontX", byteAt(28)),
        number<&V::fontY>("fontY", byteAt(29)),
        number<&V::showFirstColumn>("showFirstColumn", byteAt(30)),
        number<&V::showFirstRow>("showFirstRow", byteAt(31)),
        recordOnly(number<&V::recordLeft>("recordLeft", wordAt(14))),
        recordOnly(number<&V::recordTop>("recordTop", wordAt(16))),
        recordOnly(number<&V::recordRight>("recordRight", wordAt(18))),
        recordOnly(number<&V::recordBottom>("recordBottom", wordAt(20))),
    });
    return list;
}

namespace {

using V = CDispVariateList;

// A check box over a bit of listFlags that is set while the box is clear.
PropertyBinding flagRow(int id, int bit) {
    // Builds a one-row list and hands back its only binding, so the row can be placed anywhere in
    // another BindingList.
    return BindingList<V>()
        .custom(
            id,
            [id, bit](const V& v, PropertySheet& sheet, const EditContext&) {
                // Inverted sense: the box is checked while the bit is clear.
                sheet.addCheck(id, (v.listFlags & bit) == 0);
            },
            [bit](V& v, int code, const PropertyItem& item, EditContext&) {
                NotifyResult result;
                // Other notification codes are left unhandled and change nothing.
                if (code != ValueCommitted)
                    return result;
                // For example, with listFlags 0xE0 and bit 0x20, checking gives 0xC0 and clearing
                // restores 0xE0; the other bits stay as they were.
                v.listFlags = item.checked() ? v.listFlags & ~bit : v.listFlags | bit;
                result.handled = result.modified = true;
                return result;
            })
        .take()
        .front();
}

// "Hide the first column/row": checked when the field is 0, read-only while the list starts at
// column or row 0.
PropertyBinding hideFirstRow(int id, int V::*field, int V::*start) {
    return BindingList<V>()
        .custom(
            id,
            [id, field, start](const V& v, PropertySheet& sheet, const EditContext&) {
                // A field of 0 shows as checked; the box is read-only while the list starts at
                // index 0.
                sheet.addCheck(id, v.*field == 0).readOnly = v.*start == 0;
            },
            [field, start](V& v, int code, const PropertyItem& item, EditContext&) {
                NotifyResult result;
                if (code != ValueCommitted)
                    return result;
                result.handled = true;
                // While the start is 0 the commit is reported as handled but leaves the field
                // alone, matching the read-only box.
                if (v.*start != 0) {
                    // Checked stores 0 and cleared stores 1.
                    v.*field = item.checked() ? 0 : 1;
                    result.modified = true;
                }
                return result;
            })
        .take()
        .front();
}

// Six consecutive label strings; the position of a label in the list is the value kept in the low
// four bits of listFlags.
PropertyBinding encodingRow() {
    auto labels = [] {
        QStringList list;
        for (int i = 0; i < 6; ++i)
            list << strings::text(strings::EncodingLabels + i);
        return list;
    };
    return BindingList<V>()
        .custom(
            strings::EncodingMode,
            [labels](const V& v, PropertySheet& sheet, const EditContext&) {
                // A masked value above 5 falls outside the list, and QStringList::value then gives
                // an empty string as the current text.
                sheet.addList(strings::EncodingMode, labels().value(v.listFlags & V::kEncodingMask),
                              labels(), false);
            },
            [labels](V& v, int code, const PropertyItem& item, EditContext&) {
                // A text that is not one of the labels gives -1, and the commit is then ignored.
                const qsizetype index = labels().indexOf(item.text());
                NotifyResult result;
                if (code != ValueCommitted || index < 0)
                    return result;
                // Only the low four bits are replaced, e.g. 0xE3 with label 1 chosen becomes 0xE1.
                v.listFlags = (v.listFlags & ~V::kEncodingMask) | int(index);
                result.handled = result.modified = true;
                return result;
            })
        .take()
        .front();
}

} // namespace

const PropertyBindings& CDispVariateList::properties() {
    // Columns and rows run from 1 to 255, start indices from 0 and cell words from 0 to 127; each
    // hide row follows its start row, whose value sets whether the hide row can be edited.
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .number(strings::ColumnNumber, &V::columns, 1, 255, Live | Redraw)
            .number(strings::RowNumber, &V::rows, 1, 255, Live | Redraw)
            .number(strings::StartColumn, &V::startColumn, 0, 255, Live)
            .row(hideFirstRow(strings::HideFirstColumn, &V::showFirstColumn, &V::startColumn))
            .number(strings::StartRow, &V::startRow, 0, 255, Live)
            .row(hideFirstRow(strings::HideFirstRow, &V::showFirstRow, &V::startRow))
            .number(strings::CellWords, &V::cellWords, 0, 127, Live)
            .row(flagRow(strings::AutomaticSpacing, kFixedSpacing))
            .describedBy(strings::ListSpacingHelp)
            .row(flagRow(strings::DirectDisplay, kNoDirectDisplay))
            .row(flagRow(strings::DisplayFrame, kNoFrame))
            .color(strings::FrameColor, &V::frameColor)
            .color(strings::TextColor, &V::textColor)
            .describedBy(strings::ListTextColorHelp)
            .row(encodingRow())
            .font(strings::Font0, &V::font0)
            .font(strings::Font1, &V::font1)
            .number(strings::LatticeXDirection, &V::fontX, 4, 255, Live)
            .number(strings::LatticeYDirection, &V::fontY, 4, 255, Live)
            .take();
    return rows;
}

void CDispVariateList::Paint(QPainter& painter, const QRect& rect,
                             const PaintSettings& settings) const {
    // The table's cells in the frame colour (at most 8 x 8 lines, enough to tell a list).
    PaintBox(painter, rect, settings);
    // Large tables are cut down for the sketch, e.g. 20 columns draw as 8 cells.
    const int shownColumns = std::clamp(columns, 1, 8), shownRows = std::clamp(rows, 1, 8);
    painter.save();
    // With the frame turned off (the bit set) the grid is dotted instead of solid.
    painter.setPen(
        QPen(toQColor(frameColor), 1, (listFlags & kNoFrame) ? Qt::DotLine : Qt::SolidLine));
    for (int c = 1; c < shownColumns; ++c) {
        // Lines fall at even fractions of the width, e.g. width 100 and 3 columns put them 33 and
        // 66 pixels in.
        const int x = rect.left() + rect.width() * c / shownColumns;
        painter.drawLine(x, rect.top(), x, rect.bottom());
    }
    for (int r = 1; r < shownRows; ++r) {
        const int y = rect.top() + rect.height() * r / shownRows;
        painter.drawLine(rect.left(), y, rect.right(), y);
    }
    // Restoring the painter keeps the grid pen from carrying over into the name drawn next.
    painter.restore();
    PaintCanvasName(painter, rect, settings);
}

} // namespace tavo
