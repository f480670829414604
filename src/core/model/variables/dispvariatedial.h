#pragma once

#include "iconvariable.h"

namespace tavo {

// The clock display ("Dial"): an analogue clock of the module's real-time clock, an hour, a
// minute and a second hand, each an icon turned about its own centre, which sits on the dial
// centre (the rectangle's top-left corner). It shares record type 0x12 with the RTC display and
// carries VP 1 to tell the two apart; it has no variable address of its own.
class CDispVariateDial : public IconVariable {
public:
    static constexpr int kHidden = 0xFFFF; // icon number of a hand that is not shown
    enum Hand { HourHand = 0, MinuteHand = 1, SecondHand = 2 };

    static const KindInfo descriptor;
    CDispVariateDial();

    int GetPrimaryAddress() const override { return 0; }
    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    // The hands at the preview's time.
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;

    // A clock has no initial value: nothing is written at VP 1 or read from there.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;
    void WriteInitialValues(InitialMemory& /*memory*/) const override {}

    // The angle of a hand in degrees, clockwise from twelve o'clock; the minutes do not move the
    // hour hand.
    static double HandAngle(Hand hand, const QTime& time);

    int hourIcon = 0;
    int minuteIcon = 0;
    int secondIcon = 0;
    // The icon numbers a hand gets back when it is shown again; not saved.
    int lastHourIcon = 0;
    int lastMinuteIcon = 0;
    int lastSecondIcon = 0;
    int hourCenterX = 0;
    int hourCenterY = 0;
    int minuteCenterX = 0;
    int minuteCenterY = 0;
    int secondCenterX = 0;
    int secondCenterY = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
