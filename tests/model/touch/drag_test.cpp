/*
 * Tests the drag adjustment control: how its rectangle and start and end values appear in the save
 * line and the touch record, how the property page narrows the value limits by mode, and how a
 * preview touch maps its position linearly onto a variable word.
 */
#include "model/kindregistry.h"
#include "model/touch/drag.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityDrag;

// Left 100, top 50, right 200, bottom 80 gives a control 100 pixels wide and 30 high, which the
// position tests rely on.
std::unique_ptr<K> drag() {
    return test::placed<K>("DragAdjust", 100, 50, 200, 80);
}

} // namespace

TEST(DragAdjust, TheRecordFollowsTheRectangle) {
    auto e = drag();
    EXPECT_EQ(e->GetSaveLine(), "DragAdjust:100.000000,50.000000,200.000000,80.000000,"
                                "Drag adjustment,Drag adjustment,0,-1,-1,65027,1,0,"
                                "0,0,100,50,200,80,0,100;");
    // After fe, the corners 0x64, 0x32, 0xC8 and 0x50 (100, 50, 200, 80) sit as 16-bit words at
    // bytes 20 to 27, then 0 and 100, the last two fields of the line.
    EXPECT_EQ(tailHex(*e), "fe000000006400320"
                           "0c80050"
                           "00000064");

    // Moving or resizing changes the area bytes without any property edit.
    e->SetBounds(10, 20, 330, 270);
    // Read back big-endian: 0x000A, 0x0014, 0x014A and 0x010E are 10, 20, 330 and 270.
    EXPECT_EQ(record(*e).mid(20, 8).toHex(), "000a0014014a010e");
    EXPECT_TRUE(e->GetSaveLine().endsWith(",10,20,330,270,0,100;"));
}

TEST(DragAdjust, PropertyPageAndModes) {
    test::TouchContext t;
    auto e = drag();
    EXPECT_EQ(t.layout(*e), (QList<int>{-8000, 10000, 10001, 10002, 10003, -442, 106, 135, 432,
                                        -201, 138, 193, 192, 194, 195}));
    // Before a mode is chosen, the limits span the signed 16-bit range.
    EXPECT_EQ(t.item(*e, 194).minimum, -32768);
    EXPECT_EQ(t.item(*e, 195).maximum, 32767);

    EXPECT_TRUE(t.set(*e, 193, strings::text(198)).refill);
    t.set(*e, 192, strings::text(200));
    EXPECT_EQ(e->dragMode, 0x21);
    EXPECT_EQ(record(*e).at(19), char(0x21));
    // In this mode the limits narrow to a single byte, 0 to 255.
    EXPECT_EQ(t.item(*e, 194).minimum, 0);
    EXPECT_EQ(t.item(*e, 195).maximum, 255);
    EXPECT_FALSE(t.set(*e, 195, QStringLiteral("300")).modified) << "refused, not cut";
    t.set(*e, 195, QStringLiteral("255"));
    EXPECT_EQ(e->endValue, 255);
    t.set(*e, 192, strings::text(199));
    EXPECT_EQ(e->dragMode, 0x20);

    t.set(*e, 135, false);
    // Unchecking item 135 turns 0xFE03, the 65027 in the save line, into 0xFD03.
    EXPECT_EQ(e->keyCode, 0xFD03);
}

TEST(DragAdjust, TheValueRunsLinearlyAcrossTheControl) {
    auto e = drag(); // 100 pixels wide from x = 100
    e->startValue = 10;
    e->endValue = 110;
    e->variableAddress = 0x30;
    test::FakePreview preview;
    const QList<QPair<int, int>> horizontal = {
        {100, 10}, {150, 60}, {199, 109}, {250, 110}, {20, 10}};
    // The expected values follow start + (x - left) × 100 / 100: x 150 gives 60 and x 199 gives
    // 109, while x 250 and x 20 lie outside the control and stick at 110 and 10.
    for (const auto& [x, value] : horizontal) {
        e->OnPreviewPress(PreviewPress::Move, {x, 60}, preview);
        EXPECT_EQ(preview.memory[0x30], value) << "x " << x;
    }

    // Vertical, falling values, into the high byte.
    e->dragMode = 0x11;
    e->startValue = 200;
    e->endValue = 0;
    preview.memory[0x30] = 0x00AB;
    // y 65 is half of the 30-pixel height below top 50, so the value falls from 200 to 100 (0x64)
    // in the high byte and the low byte 0xAB is kept.
    e->OnPreviewPress(PreviewPress::Press, {0, 65}, preview);
    EXPECT_EQ(preview.memory[0x30], 0x64AB) << "half way down: 100 in the high byte";
}

TEST(DragAdjust, ReleaseFollowsThePageSwitch) {
    auto e = drag();
    e->switchPage = 1;
    test::FakePreview preview;
    preview.pages = {0, 1};
    e->OnPreviewPress(PreviewPress::Release, {150, 60}, preview);
    EXPECT_EQ(preview.shownPages, QList<int>{1});
    EXPECT_TRUE(preview.writes.isEmpty());
}
