/*
 * Defines the "DragAdjust" kind: its descriptor, the byte layout of its 32-byte record, its
 * property rows, its check, its drawing and its preview. The control's rectangle lives in the
 * entity's bounds; refreshRecordFields copies it into the area fields before the text form is
 * written, and ReadTouchRecordTail copies the area fields back into the bounds after a record is
 * read. dragMode packs two settings, the variable mode in bits 4-7 and the direction in bits 0-3,
 * and each of the two drop-downs rewrites only its own four bits. In the preview, ValueAt turns
 * the pointer's position into a value that writeByMode stores at the variable address.
 */
#include "drag.h"

#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "touchitems.h"

#include <QPainter>

namespace tavo {

namespace {

// Ids of texts fetched with strings::text; AdjustWord is the first of three consecutive ids used
// as the mode labels.
enum Text {
    DirectionItem = 192,
    Mode = 193,
    StartValue = 194,
    EndValue = 195,
    AdjustWord = 196,
    HorizontalDrag = 199,
    VerticalDrag = 200,
    Attributes = 201,
};

// The label's index is the value written into bits 4-7, so the order must match variableMode: 0
// word, 1 high byte, 2 low byte.
QStringList modeLabels() {
    return {strings::text(AdjustWord), strings::text(AdjustWord + 1),
            strings::text(AdjustWord + 2)};
}

// Index 0 is Horizontal and 1 is Vertical, matching the Direction enum that the index is stored
// as.
QStringList directionLabels() {
    return {strings::text(HorizontalDrag), strings::text(VerticalDrag)};
}

// Word mode (0) allows the full signed 16-bit range; any other mode gets 0 to 255.
std::pair<int, int> valueRange(int variableMode) {
    return variableMode == 0 ? std::pair{-32768, 32767} : std::pair{0, 255};
}

} // namespace

constinit const KindInfo CDiagramEntityDrag::descriptor = {
    .keyword = "DragAdjust",
    .className = "CDiagramEntityDrag",
    .group = KindGroup::Touch,
    .menuText = "Drag Adjustment",
    .command = 32812,
    .nameId = 191,
    .typeCode = 0xFE03,
    .recordBytes = 32,
    .factory = &createEntity<CDiagramEntityDrag>,
    .fields = &CDiagramEntityDrag::fields,
    .properties = &CDiagramEntityDrag::properties,
};

CDiagramEntityDrag::CDiagramEntityDrag() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityDrag::fields() {
    using K = CDiagramEntityDrag;
    // The start and end values are read as signed words so that negative word-mode values survive
    // a round trip.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17)),
        number<&K::dragMode>("dragMode", byteAt(19)),
        number<&K::areaLeft>("areaLeft", wordAt(20)),
        number<&K::areaTop>("areaTop", wordAt(22)),
        number<&K::areaRight>("areaRight", wordAt(24)),
        number<&K::areaBottom>("areaBottom", wordAt(26)),
        number<&K::startValue>("startValue", signedWordAt(28)),
        number<&K::endValue>("endValue", signedWordAt(30)),
    });
    return list;
}

const PropertyBindings& CDiagramEntityDrag::properties() {
    using K = CDiagramEntityDrag;
    // The start and end values' spin range follows the variable mode.
    const auto value = [](int id, int K::*field) {
        return std::make_pair(
            [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
                // The range is looked up each time the row is built, so it follows the current
                // variable mode.
                const auto [low, high] = valueRange(e.variableMode());
                sheet.addNumber(id, e.*field, high).minimum = low;
            },
            [field](K& e, int code, const PropertyItem& item, EditContext&) {
                // Both committed and typed text are clamped; typing 300 in a byte mode stores 255,
                // and typing -5 there stores 0.
                if (code != ValueCommitted && code != TextTyping)
                    return NotifyResult{};
                const auto [low, high] = valueRange(e.variableMode());
                e.*field = clampedNumber(item.text(), low, high);
                return NotifyResult{true, false, false, true};
            });
    };
    // A drop-down that replaces four bits of dragMode by the index of the chosen label.
    const auto nibble = [](int id, QStringList (*labels)(), int shift) {
        return std::make_pair(
            [id, labels, shift](const K& e, PropertySheet& sheet, const EditContext&) {
                // A nibble beyond the list's end, such as variable mode 3, yields an empty string
                // from QStringList::value, so nothing is shown as selected.
                sheet.addList(id, labels().value((e.dragMode >> shift) & 0x0F), labels(), false);
            },
            [labels, shift](K& e, int code, const PropertyItem& item, EditContext&) {
                // Text that matches no label gives -1, and the edit is then ignored.
                const qsizetype index = labels().indexOf(item.text());
                if (code != ValueCommitted || index < 0)
                    return NotifyResult{};
                // Example: dragMode 0x01 with mode label index 2 (shift 4) gives (0x01 & ~0xF0) |
                // 0x20 = 0x21, so the direction is kept.
                e.dragMode = (e.dragMode & ~(0x0F << shift)) | (int(index) << shift);
                // The third flag is set only for the mode nibble, which is the setting that
                // changes the start and end ranges.
                return NotifyResult{true, true, shift == 4, true};
            });
    };
    // Built once, on the first call; the lambdas captured by reference are used only while it is
    // built.
    static const PropertyBindings rows = [&] {
        const auto start = value(StartValue, &K::startValue);
        const auto end = value(EndValue, &K::endValue);
        const auto mode = nibble(Mode, &modeLabels, 4);
        const auto direction = nibble(DirectionItem, &directionLabels, 0);
        BindingList<K> rows;
        return touchItems(rows, false, {strings::AudioFile})
            .category(Attributes)
            .address(strings::VariableAddress, &K::variableAddress)
            .custom(Mode, mode.first, mode.second)
            .custom(DirectionItem, direction.first, direction.second)
            .custom(StartValue, start.first, start.second)
            .custom(EndValue, end.first, end.second)
            .take();
    }();
    return rows;
}

QByteArray CDiagramEntityDrag::ToText() const {
    // The text form must carry the current rectangle, not the area values from the last record
    // read.
    refreshRecordFields();
    return CDiagramEntity::ToText();
}

// A const method writes the area fields, which is why they are mutable.
void CDiagramEntityDrag::refreshRecordFields() const {
    areaLeft = int(left());
    areaTop = int(top());
    areaRight = int(right());
    areaBottom = int(bottom());
}

bool CDiagramEntityDrag::ReadTouchRecordTail(const QByteArray& tail) {
    if (!CDiagramEntity::ReadTouchRecordTail(tail))
        return false;
    // The tail's area words replace the bounds taken from the header.
    SetBounds(areaLeft, areaTop, areaRight, areaBottom);
    return true;
}

QString CDiagramEntityDrag::recordProblem(const RecordContext& context) const {
    // Example: dragMode 0x32 has variable mode 3, so the reason is reported with "32", two
    // zero-padded hex digits.
    if (variableMode() > 2 || direction() > 1)
        return strings::text(strings::ReasonDragMode).arg(dragMode, 2, 16, QLatin1Char('0'));
    return CDiagramEntity::recordProblem(context);
}

void CDiagramEntityDrag::Paint(QPainter& painter, const QRect& rect,
                               const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // A track along the drag direction with a knob at its start.
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 150), 2));
    const QPoint centre = rect.center();
    // Only direction 1 draws vertically; every other value is drawn as a horizontal track.
    const bool vertical = direction() == Vertical;
    const QLine track = vertical ? QLine(centre.x(), rect.top() + 4, centre.x(), rect.bottom() - 4)
                                 : QLine(rect.left() + 4, centre.y(), rect.right() - 4, centre.y());
    painter.drawLine(track);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawEllipse(track.p1(), 4, 4);
    painter.restore();
    PaintCanvasName(painter, rect, settings);
}

// Example: horizontal, left 100, right 300, start 0, end 100, x = 150 gives fraction 0.25 and
// value 25. The cast truncates toward zero. Because points at or beyond either edge return early,
// the division never sees equal edges. A start greater than the end gives a falling slider.
int CDiagramEntityDrag::ValueAt(QPoint point) const {
    const bool vertical = direction() == Vertical;
    const int nearEdge = vertical ? int(top()) : int(left());
    const int farEdge = vertical ? int(bottom()) : int(right());
    const int position = vertical ? point.y() : point.x();
    if (position <= nearEdge)
        return startValue;
    if (position >= farEdge)
        return endValue;
    const double fraction = double(position - nearEdge) / double(farEdge - nearEdge);
    return int(startValue + (double(endValue) - startValue) * fraction);
}

void CDiagramEntityDrag::OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) {
    switch (press) {
    case PreviewPress::Press:
        // Only the press plays the audio; it then falls through to write the value like a move.
        if (kind() & KindAudio)
            state.playAudio(audioNumber());
        [[fallthrough]];
    case PreviewPress::Move:
        // The press always writes, while moves write only when the value changes. Variable modes
        // above 2 write nothing.
        if (variableMode() <= 2)
            writeByMode(state, variableAddress, variableMode(), ValueAt(point),
                        press == PreviewPress::Press ? WriteWhen::Always : WriteWhen::OnChange);
        break;
    case PreviewPress::Release:
        // A switchPage of -1 means the release does not change the page.
        if (switchPage != -1)
            state.showPage(switchPage);
        break;
    case PreviewPress::Hold:
        break;
    }
}

} // namespace tavo
