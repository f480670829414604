#pragma once

#include "placedvariates.h"

#include <QList>

namespace tavo {

// The real-time curve ("Trend"): a polyline of the newest samples of one of the eight curve
// channels that the host fills, scaled about a centre line. It has no variable address.
class CDispVariateTrend : public EdgedVariate {
public:
    static constexpr int kChannels = 8;

    static const KindInfo descriptor;
    CDispVariateTrend();

    int GetPrimaryAddress() const override { return 0; }
    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;

    // The row of a sample: centreY moved by the difference to centerValue times scaleY / 256,
    // kept between the top and the row above the bottom.
    int sampleRow(std::uint16_t sample) const;
    // The points of the curve for the channel's samples: the newest (right - left) / stepX + 1,
    // without the leading zeros, from the left edge on, stepX apart.
    QList<QPoint> curvePoints(const QList<std::uint16_t>& samples) const;

    int centerY = 0;
    int centerValue = 0;
    ColorRef curveColor = 0; // black
    int scaleY = 0;
    int channel = 0;
    int stepX = 1;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
