/*
 * Tests for the dial display, which shares its record type with the RTC display. The registry
 * tells the two apart by a single byte of the record. The tests check the hand angles worked out
 * from a time and how the preview paints each hand icon rotated about its centre, with the hour
 * hand drawn over the others. They also check the property sheet, where hiding a hand keeps its
 * chosen icon for when it is shown again.
 */
#include "common/bytes.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariatedial.h"
#include "support/iconpaint.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateDial;

// A hand 3 x 11 pixels pointing up from its centre (1, 10), its tip (1, 0) in the given colour.
QImage hand(QRgb tip) {
    QImage image = solidIcon(3, 11, kWhite);
    image.setPixel(1, 0, tip);
    return image;
}

} // namespace

TEST(ClockDisplayRecord, SharesTheRtcTypeWithVpOne) {
    // Created through the registry by keyword, so the defaults are those of the registered kind.
    std::unique_ptr<CDiagramEntity> created =
        KindRegistry::create(*KindRegistry::byKeyword("Dial"), 0);
    auto* v = dynamic_cast<V*>(created.get());
    ASSERT_TRUE(v);
    v->SetBounds(0x64, 0x32, 200, 200);
    v->minuteIcon = V::kHidden;
    v->hourCenterX = 1;
    v->hourCenterY = 2;
    v->secondIcon = 7;
    v->secondCenterY = 9;
    v->iconLibrary = 4;
    // The primary address stays 0, so this record carries no VP.
    EXPECT_EQ(v->GetPrimaryAddress(), 0);
    const QByteArray bytes = record(*v);
    EXPECT_EQ(bytes.toHex(), "5a12ffff000d0001"
                             "00640032"
                             "000000010002"
                             "ffff00000000"
                             "000700000009"
                             "0400");
    EXPECT_STREQ(KindRegistry::byVariableRecord(bytes)->keyword, "Dial");
    QByteArray rtc = bytes;
    // Clearing byte 7 alone makes the registry answer RTCDisp. Both kinds share the record and
    // differ only in that byte.
    rtc[7] = 0;
    EXPECT_STREQ(KindRegistry::byVariableRecord(rtc)->keyword, "RTCDisp");
    V back;
    back.ReadConfigRecord(bytes, 0, nullptr);
    // Only the position comes back from the record, so the box reads back as 70 x 30.
    EXPECT_EQ(back.GetBounds(), QRect(0x64, 0x32, 70, 30));
    EXPECT_EQ(record(back), bytes);
}

TEST(ClockDisplayValues, HandsFromTheGivenTime) {
    // Seconds turn 6 degrees each, so 30 s gives 180. Minutes turn 6 degrees each and ignore the
    // seconds, so 15 min gives 90. Hours turn 30 degrees each, so 3 o'clock gives 90 and 21:59
    // gives 9 * 30 = 270.
    EXPECT_EQ(V::HandAngle(V::SecondHand, QTime(3, 15, 30)), 180);
    EXPECT_EQ(V::HandAngle(V::MinuteHand, QTime(3, 15, 30)), 90);
    EXPECT_EQ(V::HandAngle(V::HourHand, QTime(3, 15, 30)), 90);
    EXPECT_EQ(V::HandAngle(V::HourHand, QTime(21, 59, 0)), 270) << "minutes do not move it";

    IconPreview preview({{1, hand(kRed)}, {2, hand(kGreen)}, {3, hand(kBlue)}});
    V v;
    // Each hand's centre (1, 10) is placed on the box corner (60, 60), so a tip about ten pixels
    // away lands to the right at 3 o'clock and below at 6 o'clock.
    v.SetBounds(60, 60, 130, 90);
    v.iconLibrary = 1;
    v.hourIcon = 1;
    v.minuteIcon = 2;
    v.secondIcon = 3;
    for (auto* centre : {&v.hourCenterX, &v.minuteCenterX, &v.secondCenterX})
        *centre = 1;
    for (auto* centre : {&v.hourCenterY, &v.minuteCenterY, &v.secondCenterY})
        *centre = 10;
    preview.state.clock = QDateTime(QDate(2024, 5, 6), QTime(3, 15, 30));
    QImage image = preview.paint(v);
    EXPECT_EQ(pixelsOf(image, kRed), QList<QPoint>({{69, 60}})) << "hour hand at 3 o'clock";
    EXPECT_EQ(pixelsOf(image, kBlue), QList<QPoint>({{59, 69}})) << "second hand at 6";
    // At 3:15 the minute hand points the same way as the hour hand and is wholly covered by it.
    EXPECT_TRUE(pixelsOf(image, kGreen).isEmpty()) << "the hour hand is drawn over the minute hand";

    preview.state.clock = QDateTime(QDate(2024, 5, 6), QTime(0, 45, 0));
    v.hourIcon = V::kHidden;
    image = preview.paint(v);
    // 45 minutes gives 270 degrees, which puts the green tip to the left of the centre.
    EXPECT_EQ(pixelsOf(image, kGreen), QList<QPoint>({{50, 59}})) << "minute hand at 9";
    EXPECT_TRUE(pixelsOf(image, kRed).isEmpty()) << "a hidden hand is not drawn";
    EXPECT_TRUE(preview.reports.isEmpty());
}

TEST(ClockDisplayEdit, HiddenHandsKeepTheirIcons) {
    V v;
    v.SetBounds(5, 6, 50, 50);
    v.minuteIcon = 12;
    EditContext context;
    PropertySheet sheet;
    v.FillPropertyGrid(sheet, context, true);
    const QList<int> ids = itemIds(sheet);
    // Item ids in sheet order; item 333 has a sub-item with id 336.
    EXPECT_EQ(ids, QList<int>({106, 232, 325, 238, 326, 329, 332, 327, 330, 333, 328, 331, 334}));
    EXPECT_EQ(sheet.find(325)->text(), QStringLiteral("(5,6)"));
    EXPECT_EQ(sheet.find(333)->subItems[0].id, 336);

    PropertyItem hide = *sheet.find(327);
    hide.value = true;
    // Committing the hide check box sets minuteIcon to kHidden and asks for the sheet to be
    // refilled.
    EXPECT_TRUE(v.OnPropertyNotify(ValueCommitted, hide, context).refill);
    EXPECT_EQ(v.minuteIcon, V::kHidden);
    v.FillPropertyGrid(sheet, context, true);
    EXPECT_TRUE(sheet.find(327)->checked());
    EXPECT_TRUE(sheet.find(330)->readOnly);
    // A hidden minute hand is written as 0xFFFF in record bytes 18 and 19.
    EXPECT_EQ(record(v).mid(18, 2).toHex(), "ffff");
    hide.value = false;
    // Clearing the check box brings back icon 12, so hiding does not lose the chosen icon.
    v.OnPropertyNotify(ValueCommitted, hide, context);
    EXPECT_EQ(v.minuteIcon, 12);
}
