/*
 * Tests the incremental adjustment control: the layout of its 32-byte record, how the property
 * page limits its bounds by variable mode, and how each preview press steps a variable word, a
 * byte or a bit between the bounds. Press adds one step. Hold repeats it unless singleShot is set,
 * in which case the hold is ended. Release adds no step.
 */
#include "model/kindregistry.h"
#include "model/touch/incrementadjust.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::tailHex;

namespace {

using K = CDiagramEntityIncrementAdjust;

std::unique_ptr<K> adjust() {
    return test::placed<K>("IncrementAdjust", 10, 20, 60, 60);
}

} // namespace

TEST(IncrementAdjust, NewControlLineAndRecord) {
    auto e = adjust();
    EXPECT_EQ(e->GetSaveLine(), "IncrementAdjust:10.000000,20.000000,60.000000,60.000000,"
                                "Incremental adjustment,Incremental adjustment,0,-1,-1,65026,1,0,"
                                "0,0,0,0,1,0,100,0,0;");
    // By default the step is 1 and the bounds run from 0 to 100.
    EXPECT_EQ(tailHex(*e), "fe000000000000010000006400000000");

    e->variableAddress = 0x0102;
    e->writeMode = 2;
    e->increment = 1;
    e->wrapAround = 1;
    e->step = 300;
    e->lowerBound = -5;
    e->upperBound = 32767;
    e->singleShot = 1;
    e->fastRepeat = 1;
    // The address 0x0102 sits at bytes 17 and 18 and the mode at 19, then the two flags. After
    // them come the step 300 (0x012C), the lower bound -5 in two's complement (0xFFFB) and the
    // upper bound 0x7FFF, then singleShot and fastRepeat.
    EXPECT_EQ(tailHex(*e), "fe0102020101012cfffb7fff01010000");
}

TEST(IncrementAdjust, PropertyPageFollowsTheVariableMode) {
    test::TouchContext t;
    auto e = adjust();
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369, -442, 106, 135, 10004, 432,
                          -137,  138,   179,   175,   180,   182, 185,  183, 184, 181,   596}));
    EXPECT_EQ(t.item(*e, 183).minimum, -32768);
    EXPECT_EQ(t.item(*e, 184).maximum, 32767);

    // Choosing text(168) sets mode 16, a bit mode, and its bounds become 0 and 1.
    EXPECT_TRUE(t.set(*e, 179, strings::text(168)).refill);
    EXPECT_EQ(e->writeMode, 16);
    EXPECT_EQ(t.item(*e, 183).minimum, 0);
    EXPECT_EQ(t.item(*e, 184).maximum, 1);
    EXPECT_FALSE(t.set(*e, 184, QStringLiteral("7")).modified) << "refused past the bit range";
    t.set(*e, 184, QStringLiteral("1"));
    EXPECT_EQ(e->upperBound, 1);
    t.set(*e, 179, strings::text(167));
    // Under text(167) the bounds become a byte range, and the line below shows mode 2.
    EXPECT_EQ(t.item(*e, 184).maximum, 255);

    t.set(*e, 180, QStringLiteral("++"));
    t.set(*e, 181, strings::text(187));
    t.set(*e, 185, strings::text(189));
    // 40000 does not fit the signed 16-bit step.
    EXPECT_FALSE(t.set(*e, 182, QStringLiteral("40000")).modified);
    t.set(*e, 182, QStringLiteral("32767"));
    t.set(*e, 596, true);
    EXPECT_EQ(e->increment, 1);
    EXPECT_EQ(e->wrapAround, 1);
    EXPECT_EQ(e->singleShot, 1);
    EXPECT_EQ(e->step, 32767);
    EXPECT_EQ(e->fastRepeat, 1);
    // The fields are address, mode, increment, wrap, step, lower bound, upper bound, singleShot
    // and fastRepeat.
    EXPECT_TRUE(e->GetSaveLine().endsWith(",2,1,1,32767,0,1,1,1;"));
}

TEST(IncrementAdjust, AdjustsByModeUpToTheBounds) {
    struct Case {
        int mode, increment, wrap, step, lower, upper;
        std::uint16_t before, after;
    };
    const Case cases[] = {
        {0, 1, 0, 10, 0, 100, 95, 100},                // stops at the upper bound
        {0, 1, 1, 10, 0, 100, 95, 0},                  // continues from the lower bound
        {0, 0, 0, 10, -20, 100, 0xFFF6, 0xFFEC},       // -10 - 10 = -20, the lower bound
        {0, 0, 1, 15, -20, 100, 0xFFF6, 100},          // below the lower bound: the upper one
        {0, 1, 0, 32767, -32768, 32767, 32767, 32767}, // no overflow past 16 bits
        {1, 1, 0, 1, 0, 255, 0x12FF, 0x13FF},          // the high byte, the low byte kept
        {2, 1, 1, 1, 0, 255, 0x12FF, 0x1200},          // the low byte wraps round
        {19, 1, 1, 1, 0, 1, 0x0000, 0x0008},           // bit 3 toggles
        {19, 1, 1, 1, 0, 1, 0x0008, 0x0000},
        {19, 1, 0, 1, 0, 1, 0x0008, 0x0008}, // increment without cycle sets and keeps it
        {19, 0, 0, 1, 0, 1, 0x00FF, 0x00F7}, // decrement clears it
    };
    for (const Case& c : cases) {
        auto e = adjust();
        e->variableAddress = 0x10;
        e->writeMode = c.mode;
        e->increment = c.increment;
        e->wrapAround = c.wrap;
        e->step = c.step;
        e->lowerBound = c.lower;
        e->upperBound = c.upper;
        test::FakePreview preview;
        preview.memory[0x10] = c.before;
        e->OnPreviewPress(PreviewPress::Press, {}, preview);
        EXPECT_EQ(preview.memory[0x10], c.after)
            << "mode " << c.mode << " from " << c.before << " step " << c.step;
    }
}

TEST(IncrementAdjust, HoldRepeatsUnlessOncePerPress) {
    auto e = adjust();
    e->increment = 1;
    e->setAudioNumber(QStringLiteral("3"));
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Press, {}, preview);
    e->OnPreviewPress(PreviewPress::Hold, {}, preview);
    e->OnPreviewPress(PreviewPress::Hold, {}, preview);
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // With the default step 1, the press and the two holds each add one, and the release adds
    // none.
    EXPECT_EQ(preview.memory[0], 3);
    // Audio plays on the press only, not on each repeat.
    EXPECT_EQ(preview.played, QList<int>{3});
    EXPECT_FALSE(preview.holdEnded);

    e->singleShot = 1;
    e->OnPreviewPress(PreviewPress::Press, {}, preview);
    e->OnPreviewPress(PreviewPress::Hold, {}, preview);
    EXPECT_EQ(preview.memory[0], 4);
    // With singleShot set, the hold adds nothing and ends the hold.
    EXPECT_TRUE(preview.holdEnded);
}
