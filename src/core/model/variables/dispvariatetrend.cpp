/*
 * Reads, edits and draws the real-time curve. The preview takes the chosen channel's samples from
 * the preview state. curvePoints picks the newest samples that fit the width and places them stepX
 * apart, and sampleRow sets each one's height. polylinePixels joins the points into pixels. The
 * editor draws a sine wave in the curve colour instead.
 */
#include "dispvariatetrend.h"

#include "common/pixelshapes.h"
#include "model/propertybinding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavo {

constinit const KindInfo CDispVariateTrend::descriptor = {
    .keyword = "Trend",
    .className = "CDispVariateTrend",
    .group = KindGroup::Variable,
    .menuText = "Real-time Curve",
    .command = 32851,
    .nameId = 344,
    .recordType = 0x20,
    .fixedVP = 0,
    .descriptionLength = 10,
    .listsVP = false,
    .factory = &createEntity<CDispVariateTrend>,
    .fields = &CDispVariateTrend::fields,
    .properties = &CDispVariateTrend::properties,
};

CDispVariateTrend::CDispVariateTrend() : EdgedVariate(descriptor) {}

const FieldList& CDispVariateTrend::fields() {
    using V = CDispVariateTrend;
    // The rectangle's four edges are wrapped as record-only words at 8 to 14; the curve settings
    // follow from word 16.
    static const FieldList list({
        number<&V::centerY>("centerY", wordAt(16)),
        number<&V::centerValue>("centerValue", wordAt(18)),
        number<&V::curveColor>("curveColor", rgb565At(20)),
        number<&V::scaleY>("scaleY", wordAt(22)),
        number<&V::channel>("channel", byteAt(24)),
        number<&V::stepX>("stepX", byteAt(25)),
        recordOnly(number<&V::recordLeft>("recordLeft", wordAt(8))),
        recordOnly(number<&V::recordTop>("recordTop", wordAt(10))),
        recordOnly(number<&V::recordRight>("recordRight", wordAt(12))),
        recordOnly(number<&V::recordBottom>("recordBottom", wordAt(14))),
    });
    return list;
}

const PropertyBindings& CDispVariateTrend::properties() {
    using V = CDispVariateTrend;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(false)
            .number(strings::CentralY, &V::centerY, 0, 2000, Live | Redraw)
            .number(strings::CentralValue, &V::centerValue, 0, 65535, Live)
            .color(strings::CurveColor, &V::curveColor)
            .number(strings::VerticalMagnification, &V::scaleY, 0, 65535, Live)
            .number(strings::SourceChannel, &V::channel, 0, kChannels - 1, Live)
            .number(strings::CurveInterval, &V::stepX, 1, 255, Live | Redraw)
            .take();
    return rows;
}

int CDispVariateTrend::sampleRow(std::uint16_t sample) const {
    // Both are masked to 16 bits, the width of their record words.
    const qint64 center = centerValue & 0xFFFF, scale = scaleY & 0xFFFF;
    // Example: centerValue 1000, scaleY 512, sample 1100 gives deflection 100·512/256 = 200. A
    // sample above the centre moves up, so y = centerY − 200.
    const qint64 deflection = (sample > center ? sample - center : center - sample) * scale / 256;
    const qint64 y = sample > center ? centerY - deflection : centerY + deflection;
    const int top = int(this->top()), bottom = int(this->bottom());
    // A row at or below the bottom edge becomes bottom − 1, and a row above the top becomes top,
    // so the curve stays inside the box.
    if (y >= bottom)
        return bottom - 1;
    if (y < top)
        return top;
    return int(y);
}

QList<QPoint> CDispVariateTrend::curvePoints(const QList<std::uint16_t>& samples) const {
    // A step of 0 (a damaged record) is taken as 1 rather than dividing by it.
    const int step = std::max(stepX & 0xFF, 1);
    // A rectangle of negative width counts as zero wide, so it shows at most one sample.
    const int width = std::max(int(right()) - int(left()), 0);
    // Width 200 and step 4 give 200/4 + 1 = 51 samples, or all of them if fewer exist.
    const qsizetype shown = std::min<qsizetype>(width / step + 1, samples.size());
    qsizetype first = samples.size() - shown;
    // Leading zeros are dropped, so a channel still filling starts at the left edge. All zeros
    // give no points.
    while (first < samples.size() && samples[first] == 0)
        ++first;
    QList<QPoint> points;
    for (qsizetype i = first; i < samples.size(); ++i)
        points.append(QPoint(int(left()) + int(i - first) * step, sampleRow(samples[i])));
    return points;
}

namespace {

// The pixels of the lines joining consecutive points; a lone point is one pixel.
QList<QPoint> polylinePixels(const QList<QPoint>& points) {
    QList<QPoint> pixels;
    // No points give no pixels. One point gives one pixel, since there is no line to join.
    if (points.size() == 1)
        pixels.append(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        pixels += linePixels(points[i - 1], points[i]);
    return pixels;
}

} // namespace

void CDispVariateTrend::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    // An out-of-range channel draws nothing and is never passed to curveSamples.
    if (channel < 0 || channel >= kChannels)
        return;
    drawPixels(painter, polylinePixels(curvePoints(state.curveSamples(channel))),
               toQColor(curveColor));
}

void CDispVariateTrend::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    // A wave in the curve's colour across the box tells the control apart at a glance.
    PaintBox(painter, rect, settings);
    QList<QPoint> wave;
    // Every second pixel gets a point. The sine has a period of 24π, about 75 pixels, and an
    // amplitude of a third of the height, and the polyline joins the points.
    for (int x = rect.left(); x <= rect.right(); x += 2)
        wave.append(QPoint(x, rect.center().y() +
                                  int(rect.height() / 3.0 * std::sin((x - rect.left()) / 12.0))));
    drawPixels(painter, polylinePixels(wave), toQColor(curveColor));
    // The name is drawn after the wave, so it stays readable on top of it.
    PaintCanvasName(painter, rect, settings);
}

} // namespace tavo
