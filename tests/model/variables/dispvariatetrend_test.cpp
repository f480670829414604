/*
 * Checks the curve display kind and its record. It covers sampleRow, which maps a sample to a row
 * around centerY and centerValue, scaled by scaleY / 256 and clipped to the box. It covers
 * curvePoints, which lays the newest samples stepX pixels apart from the box left, dropping
 * leading zeros. It also checks drawing one preview channel as joined lines in the curve colour.
 */
#include "model/kindregistry.h"
#include "model/variables/dispvariatetrend.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateTrend;

std::unique_ptr<V> curve(int left, int top, int right, int bottom) {
    auto v = std::make_unique<V>();
    v->SetBounds(left, top, right, bottom);
    v->centerY = 100;
    v->centerValue = 1000;
    v->scaleY = 256;
    return v;
}

} // namespace

TEST(CurveRecord, DefaultsByteForByte) {
    auto created = KindRegistry::create(*KindRegistry::byKeyword("Trend"), 0);
    created->SetBounds(10, 20, 110, 60);
    EXPECT_EQ(created->GetDisplayName(), "Curve display");
    EXPECT_EQ(created->GetPrimaryAddress(), 0);
    auto* v = static_cast<V*>(created.get());
    v->VP = 0x55; // a hand-edited line: the record keeps VP 0
    v->centerY = 130;
    v->centerValue = 0xFFFF;
    v->scaleY = 512;
    v->channel = 7;
    v->stepX = 3;
    EXPECT_EQ(test::recordHex(*v), "5a20ffff000a0000"
                                   "000a0014006e003c"
                                   "0082ffff00000200"
                                   "0703000000000000");
    V back;
    back.ReadConfigRecord(test::record(*v), 0, nullptr);
    EXPECT_EQ(back.GetBounds(), v->GetBounds());
    EXPECT_EQ(back.channel, 7);
    EXPECT_EQ(back.stepX, 3);
}

TEST(CurveValues, SamplesMapAroundTheCentreAndStayInTheBox) {
    struct Case {
        int scale;
        std::uint16_t sample;
        int row;
    } cases[] = {
        {256, 1010, 90},  {256, 990, 110}, {128, 1010, 95},  {0, 60000, 100},
        {256, 65535, 50}, {256, 0, 159},   {256, 1000, 100}, {512, 1001, 98},
    };
    // The cases follow row = centerY - (sample - centerValue) * scaleY / 256. So 1010 gives 90 at
    // scale 256 and 95 at 128, and 1001 gives 98 at 512. Scale 0 keeps samples on the centre row,
    // and rows past the box clip to top 50 or bottom 159.
    for (const Case& c : cases) {
        const auto v = curve(0, 50, 100, 160);
        v->scaleY = c.scale;
        EXPECT_EQ(v->sampleRow(c.sample), c.row) << c.scale << " " << c.sample;
    }
    const auto flat = curve(0, 120, 100, 160); // the centre line lies above the box
    flat->scaleY = 0;
    EXPECT_EQ(flat->sampleRow(5), 120) << "clipped to the top";
}

TEST(CurveValues, ShowsTheNewestSamplesWithoutLeadingZeros) {
    const auto owner = curve(20, 50, 120, 160); // 100 wide
    V& v = *owner;
    v.stepX = 10;
    // A 100-pixel width at stepX 10 shows 100 / 10 + 1 = 11 samples, from x 20 to the newest at x
    // 120.
    QList<std::uint16_t> samples(1024, 0);
    for (int i = 0; i < 11; ++i)
        samples[1013 + i] = std::uint16_t(1000 + i);
    samples[1000] = 5000; // older than the last 11: not shown
    QList<QPoint> points = v.curvePoints(samples);
    ASSERT_EQ(points.size(), 11);
    EXPECT_EQ(points.front(), QPoint(20, 100));
    EXPECT_EQ(points.back(), QPoint(120, 90));

    // Zeros at the start of the window are dropped, and the first nonzero sample, 1002, moves to
    // the left edge at row 98.
    samples[1013] = 0;
    samples[1014] = 0;
    points = v.curvePoints(samples);
    ASSERT_EQ(points.size(), 9);
    EXPECT_EQ(points.front(), QPoint(20, 98)) << "the first sample shown starts at the left";

    // All zeros, or no samples, give no points.
    EXPECT_TRUE(v.curvePoints(QList<std::uint16_t>(1024, 0)).isEmpty());
    EXPECT_TRUE(v.curvePoints({}).isEmpty());
    v.stepX = 0; // a damaged record: taken as 1, so the newest 101 samples are shown
    // 101 samples reach back to index 923. The zeros before the 5000 at 1000 lead and are dropped,
    // leaving 1000..1023, which is 24 points.
    EXPECT_EQ(v.curvePoints(samples).size(), 24) << "from the 5000 on";
}

TEST(CurveValues, PaintsTheChannelOnItsPixels) {
    const auto owner = curve(10, 50, 40, 160);
    V& v = *owner;
    v.stepX = 10;
    v.channel = 2;
    // 0x0000FF paints as red, so the low byte of curveColor is red.
    v.curveColor = 0x0000FF;
    test::FakePreview preview;
    // The box 10..40 at stepX 10 shows four samples at x 10, 20, 30 and 40, on rows 100, 100, 80
    // and 80.
    preview.curves.insert(2, {1000, 1000, 1020, 1020});
    QImage image(60, 170, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    v.PaintPreviewExtra(painter, preview);
    v.channel = 9; // no such channel: nothing
    v.PaintPreviewExtra(painter, preview);
    painter.end();
    const QRgb red = qRgb(255, 0, 0);
    for (QPoint p : {QPoint(10, 100), QPoint(15, 100), QPoint(20, 100), QPoint(25, 90),
                     QPoint(30, 80), QPoint(40, 80)})
        EXPECT_EQ(image.pixel(p), red) << p.x() << "," << p.y();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == red;
    // The flat lines are 11 pixels each and the rise from (20, 100) to (30, 80) is 21. The two
    // shared ends count once, and channel 9 adds nothing.
    EXPECT_EQ(count, 11 + 21 + 11 - 2) << "the three lines and nothing else";
}
