#include "model/touch/rotateadjust.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityRotateAdjust;

std::unique_ptr<K> knob() {
    return test::placed<K>("RotateAdjust", 100, 50, 300, 250);
}

} // namespace

TEST(RotateAdjust, NewControlRecordAndShortLines) {
    auto e = knob();
    EXPECT_EQ(tailHex(*e), "fe000000000000000001000100000000"
                           "fe000100000000000000000000000000");
    EXPECT_TRUE(e->GetSaveLine().endsWith(",65033,1,0,  0,0,0,0,1,1,0,0,1,0;"));

    e->keyCode = 0xFD09; // "After the data automatically upload" off
    EXPECT_EQ(record(*e).mid(14, 2).toHex(), "fd09");

    // A line that stops after the variable mode keeps those two and reads the rest as 0.
    K back;
    ASSERT_TRUE(back.ParseLineTyped("RotateAdjust:1.000000,2.000000,30.000000,40.000000,R,R,0,-1,"
                                    "-1,65033,0,0,  4660,2;"));
    EXPECT_EQ(back.variableAddress, 0x1234);
    EXPECT_EQ(back.rotateMode, 2);
    EXPECT_EQ(back.ToText().split(',').mid(14).join(','), "0,0,0,0,0,0,0,0");
}

TEST(RotateAdjust, PropertyPageAndEdits) {
    test::TouchContext t;
    auto e = knob();
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369, 528, 529, 530, -442, 106,
                          135,   10004, 10006, 432,   -137,  138, 527, 531, 532, 533,  534}));
    EXPECT_EQ(t.item(*e, 528).mask, "0000,0000");
    EXPECT_EQ(t.item(*e, 531).maximum, 719);
    EXPECT_EQ(t.item(*e, 533).minimum, 1);
    EXPECT_EQ(t.item(*e, 533).maximum, 720);

    t.set(*e, 527, QStringLiteral("0x02"));
    t.set(*e, 528, QStringLiteral("0200,0150"));
    t.set(*e, 530, QStringLiteral("90"));
    t.set(*e, 533, QStringLiteral("720"));
    EXPECT_EQ(e->rotateMode, 2);
    EXPECT_EQ(QPoint(e->centerX, e->centerY), QPoint(200, 150));
    EXPECT_EQ(e->outerRadius, 90);
    EXPECT_EQ(e->endAngle, 720);
    EXPECT_TRUE(t.ui.messages.isEmpty());
    // An angle past its range is refused with the range, not cut to it.
    EXPECT_FALSE(t.set(*e, 533, QStringLiteral("900")).modified);
    EXPECT_EQ(e->endAngle, 720);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.contains("1 to 720")) << t.ui.messages[0].text.toStdString();

    // A centre outside the control is taken, typed (whole or one coordinate) or picked.
    EXPECT_TRUE(t.set(*e, 528, QStringLiteral("0400,0150")).modified);
    EXPECT_TRUE(t.set(*e, 337, QStringLiteral("20")).modified);
    EXPECT_EQ(QPoint(e->centerX, e->centerY), QPoint(400, 20));
    t.ui.areas.push_back(AreaCorners{10, 10, 40, 40});
    EXPECT_TRUE(t.browse(*e, 528).modified);
    EXPECT_EQ(QPoint(e->centerX, e->centerY), QPoint(10, 10));
    // Picking takes the upper left corner of the rectangle drawn.
    t.ui.areas.push_back(AreaCorners{120, 60, 200, 140});
    EXPECT_TRUE(t.browse(*e, 528).modified);
    EXPECT_EQ(QPoint(e->centerX, e->centerY), QPoint(120, 60));
}

TEST(RotateAdjust, PressSetsTheValueOfItsAngle) {
    // Centre (200, 150), annulus 20 to 90, the arc from 90 degrees (right) to 270 (left)
    // through the bottom, values 0 to 1000.
    auto e = knob();
    e->centerX = 200;
    e->centerY = 150;
    e->innerRadius = 20;
    e->outerRadius = 90;
    e->startAngle = 180;
    e->endAngle = 540;
    e->startValue = 0;
    e->endValue = 1000;
    e->variableAddress = 0x30;
    struct Case {
        QPoint point;
        int angle;
        std::optional<int> value;
    };
    const Case cases[] = {
        {{200, 100}, 0, std::nullopt},   // up: outside the arc
        {{250, 150}, 180, 0},            // right: the start
        {{200, 200}, 360, 500},          // down: half way
        {{150, 150}, 540, 1000},         // left: the end
        {{235, 185}, 270, 250},          // lower right, 45 degrees on
        {{210, 150}, 180, std::nullopt}, // inside the inner radius
        {{295, 150}, 180, std::nullopt}, // beyond the outer radius
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e->AngleAt(c.point), c.angle) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(e->ValueAt(c.point), c.value) << c.point.x() << "," << c.point.y();
        test::FakePreview preview;
        preview.memory[0x30] = 0xABCD;
        e->OnPreviewPress(PreviewPress::Press, c.point, preview);
        EXPECT_EQ(preview.memory[0x30], c.value ? std::uint16_t(*c.value) : 0xABCD);
    }

    // An end angle before the start runs on through 0; the byte modes keep the other byte.
    e->startAngle = 540;
    e->endAngle = 180;
    e->rotateMode = 1;
    EXPECT_EQ(e->ValueAt({200, 100}), 500);
    test::FakePreview preview;
    preview.memory[0x30] = 0xABCD;
    e->OnPreviewPress(PreviewPress::Move, {150, 150}, preview);
    EXPECT_EQ(preview.memory[0x30], 0x00CD) << "0 at the start, into the high byte";
}

TEST(RotateAdjust, ReleasePlaysAudioAndSwitchesPage) {
    auto e = knob();
    e->setAudioNumber(QStringLiteral("9"));
    e->switchPage = 5;
    test::FakePreview preview;
    preview.pages = {0, 5};
    e->OnPreviewPress(PreviewPress::Press, {0, 0}, preview);
    EXPECT_TRUE(preview.played.isEmpty());
    e->OnPreviewPress(PreviewPress::Release, {0, 0}, preview);
    EXPECT_EQ(preview.played, QList<int>{9});
    EXPECT_EQ(preview.shownPages, QList<int>{5});
    EXPECT_TRUE(preview.writes.isEmpty()) << "outside the annulus";
}
