#pragma once

#include "placedvariates.h"

#include <QDateTime>

namespace tavo {

// The RTC display ("RTCDisp"): the module's real-time clock as text, laid out by a format of
// letters for the parts of the date and time, in one of the module's ASCII fonts. It reads no
// variable; its record carries VP 0, which tells it apart from the clock display.
class CDispVariateRTC : public CornerVariate {
public:
    static constexpr int kMaxFormatBytes = 16;

    static const KindInfo descriptor;
    CDispVariateRTC();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintWithValues(QPainter& painter, double zoom, const PreviewState& state) const override;

    // The format with the time filled in: Y the year (4 digits); M, D, H, Q, S month, day, hour,
    // minute and second (2 digits each); W the weekday as "SUN" to "SAT"; other characters as
    // they are.
    static QByteArray formatTime(const QByteArray& format, const QDateTime& time);

    ColorRef textColor = 0x0000FF; // red
    int fontNumber = 0;
    int fontX = 16;
    ColorRef backgroundColor = 0xFFFFFF;
    QByteArray dateFormat = "Y-M-D H:Q:S W";

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
