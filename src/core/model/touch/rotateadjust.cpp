/*
 * Defines the rotary knob control: its record layout, property rows, mode check, editor drawing
 * and preview behaviour. AngleAt turns a page point into a half-degree angle about the centre.
 * ValueAt maps that angle onto the value range along the clockwise arc from startAngle to
 * endAngle. OnPreviewPress writes the result into the variable as rotateMode says. Paint draws a
 * knob sign in the box and, when selected, the touch annulus at its page position.
 */
#include "rotateadjust.h"

#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "touchitems.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace tavo {

namespace {

using K = CDiagramEntityRotateAdjust;

// Ids of this control's own property rows.
enum Text {
    VariableMode = 527,
    Center = 528,
    InnerRadius = 529,
    OuterRadius = 530,
    StartAngle = 531,
    StartValue = 532,
    EndAngle = 533,
    EndValue = 534,
};

// One label for each rotateMode value 0..2, listed by the choice row.
QStringList modeLabels() {
    return {QStringLiteral("0x00"), QStringLiteral("0x01"), QStringLiteral("0x02")};
}

} // namespace

constinit const KindInfo CDiagramEntityRotateAdjust::descriptor = {
    .keyword = "RotateAdjust",
    .className = "CDiagramEntityRotateAdjust",
    .group = KindGroup::Touch,
    .menuText = "Rotation Regulation",
    .command = 32942,
    .nameId = 513,
    .typeCode = 0xFE09,
    .recordBytes = 48,
    .factory = &createEntity<CDiagramEntityRotateAdjust>,
    .fields = &CDiagramEntityRotateAdjust::fields,
    .properties = &CDiagramEntityRotateAdjust::properties,
};

CDiagramEntityRotateAdjust::CDiagramEntityRotateAdjust() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityRotateAdjust::fields() {
    // Two constant 0xFE bytes split the record at 16 and 32; the two value words are read as
    // signed, matching the -32768..32767 range of their rows.
    static const FieldList list(
        {
            constantByte(16, 0xFE),
            number<&K::variableAddress>("variableAddress", wordAt(17), 2),
            number<&K::rotateMode>("rotateMode", byteAt(19)),
            number<&K::centerX>("centerX", wordAt(20)),
            number<&K::centerY>("centerY", wordAt(22)),
            number<&K::innerRadius>("innerRadius", wordAt(24)),
            number<&K::outerRadius>("outerRadius", wordAt(26)),
            number<&K::startAngle>("startAngle", wordAt(28)),
            number<&K::startValue>("startValue", signedWordAt(30)),
            constantByte(32, 0xFE),
            number<&K::endAngle>("endAngle", wordAt(33)),
            number<&K::endValue>("endValue", signedWordAt(35)),
        },
        2); // older lines stop after the variable mode; the rest then reads as 0
    return list;
}

const PropertyBindings& CDiagramEntityRotateAdjust::properties() {
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        rows.category(strings::RangeSetting).positionItems().common(strings::KeyCode);
        // The area picker's upper left corner becomes the centre.
        pointItem(rows, PointItem<K>{
                            Center, 336, 337, &K::centerX, &K::centerY, false, {}, nullptr, false});
        // The radii allow 0..65535. The start angle takes 0..719 and the end angle 1..720, so an
        // end of 720 with a start of 0 is one whole turn.
        rows.number(InnerRadius, &K::innerRadius, 0, 65535, Live | Redraw)
            .number(OuterRadius, &K::outerRadius, 0, 65535, Live | Redraw)
            .category(strings::ButtonProperty)
            .common(strings::NameDefinition)
            .common(strings::AutoUpload)
            .common(strings::ButtonEffect)
            .common(strings::PageSwitch)
            .common(strings::AudioFile)
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress)
            .choice(VariableMode, &K::rotateMode, &modeLabels)
            .number(StartAngle, &K::startAngle, 0, kFullTurn - 1, Live | Redraw)
            .number(StartValue, &K::startValue, -32768, 32767, Live)
            .number(EndAngle, &K::endAngle, 1, kFullTurn, Live | Redraw)
            .number(EndValue, &K::endValue, -32768, 32767, Live);
        return rows.take();
    }();
    return rows;
}

QString CDiagramEntityRotateAdjust::recordProblem(const RecordContext& context) const {
    // Only the three write modes pass; any other rotateMode is reported with its value, before the
    // base check runs.
    if (rotateMode < WriteWord || rotateMode > WriteLowByte)
        return strings::text(strings::ReasonRotateMode).arg(rotateMode);
    return CDiagramEntity::recordProblem(context);
}

int CDiagramEntityRotateAdjust::AngleAt(QPoint point) const {
    const double dx = point.x() - centerX, dy = point.y() - centerY;
    // atan2 of (right, up) gives 0 up and grows clockwise on the screen.
    const double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
    // Rounded to half degrees and folded into 0..719. A point right of the centre gives 90° and so
    // 180; a point to the left gives -90°, then -180, then 540. An angle of 359.9° rounds to 720,
    // which the modulo turns into 0.
    const int half = int(std::lround(degrees * 2));
    return ((half % kFullTurn) + kFullTurn) % kFullTurn;
}

std::optional<int> CDiagramEntityRotateAdjust::ValueAt(QPoint point) const {
    const double dx = point.x() - centerX, dy = point.y() - centerY;
    const double radius = std::hypot(dx, dy);
    // The distance is compared as a double, so both radii count as inside: with inner 20 and outer
    // 50, a touch at 50.0 counts and one at 50.2 does not.
    if (radius < innerRadius || radius > outerRadius)
        return std::nullopt;
    // The arc runs clockwise from the start angle; an end angle at or before it lies one turn on.
    int span = endAngle - startAngle;
    // An end at or before the start wraps: start 630 and end 90 give a span of 180, and equal
    // angles give a full turn of 720.
    if (span <= 0)
        span += kFullTurn;
    // along is the clockwise distance from the start, always 0..719. With start 630, a touch at
    // angle 0 gives along 90, halfway through a 180-wide arc.
    const int along = ((AngleAt(point) - startAngle) % kFullTurn + kFullTurn) % kFullTurn;
    if (along > span)
        return std::nullopt;
    // Linear interpolation whose integer division truncates toward zero. Start value 0, end value
    // 100, along 90 and span 180 give 50; end value -100, along 1 and span 3 give -33.
    return int(startValue + (qint64(endValue) - startValue) * along / span);
}

void CDiagramEntityRotateAdjust::OnPreviewPress(PreviewPress press, QPoint point,
                                                PreviewState& state) {
    // Hold events are ignored; a press passes WriteWhen::Always, while a move or release passes
    // WriteWhen::OnChange.
    if (press == PreviewPress::Hold)
        return;
    // Outside the annulus or the arc, or with an invalid mode, nothing is written, but a release
    // still goes on to the audio and the page switch.
    if (const std::optional<int> value = ValueAt(point);
        value && rotateMode >= WriteWord && rotateMode <= WriteLowByte)
        writeByMode(state, variableAddress, rotateMode, *value,
                    press == PreviewPress::Press ? WriteWhen::Always : WriteWhen::OnChange);
    if (press != PreviewPress::Release)
        return;
    playAudioAndSwitchPage(*this, state);
}

void CDiagramEntityRotateAdjust::Paint(QPainter& painter, const QRect& rect,
                                       const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // A knob with its pointer in the middle of the box.
    const int size = std::min(rect.width(), rect.height()) * 3 / 5;
    if (size >= 8) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 0, 160), 2));
        const QRect knob(rect.center() - QPoint(size / 2, size / 2), QSize(size, size));
        painter.drawEllipse(knob);
        painter.drawLine(knob.center(),
                         QPoint(knob.center().x() + size / 3, knob.top() + size / 6));
        painter.restore();
    }
    PaintCanvasName(painter, rect, settings);
    // Drawn only for a selected control with a positive outer radius. The circles are centred on
    // the page centre scaled by zoom, not on rect. An inner radius of 0 draws only the outer
    // circle.
    if (!GetSelected() || outerRadius <= 0)
        return;
    // The annulus touches act in, at its place on the page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(220, 0, 120), 1, Qt::DashLine));
    const QPointF centre(centerX * zoom, centerY * zoom);
    painter.drawEllipse(centre, outerRadius * zoom, outerRadius * zoom);
    if (innerRadius > 0)
        painter.drawEllipse(centre, innerRadius * zoom, innerRadius * zoom);
    painter.restore();
}

} // namespace tavo
