/*
 * Tests for the bit-icon variable. They cover its configuration record and how it reads back, and
 * the screen position of each bit selected by displayBits under every move mode. They also check
 * the icon each bit shows in every display mode, including the timer-driven animation of mode 7,
 * and the property sheet with its display-bits editing. Painting goes through IconPreview, whose
 * state carries the memory word at VP that the icons are chosen from.
 */
#include "common/bytes.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariatebiticon.h"
#include "support/fakeui.h"
#include "support/iconpaint.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateBitIcon;

// Drops the bit numbers that Positions() pairs with each point, so a case can compare only the
// top-left corners in their order.
QList<QPoint> corners(const QList<QPair<int, QPoint>>& positions) {
    QList<QPoint> points;
    for (const auto& p : positions)
        points << p.second;
    return points;
}

} // namespace

TEST(BitIconsRecord, DefaultsAndPositionFromTheRectangle) {
    V v;
    v.SetBounds(0x11, 0x22, 100, 100);
    v.moveSpace = 0x0304;
    // The record holds the box's left and top but not its size.
    EXPECT_EQ(record(v).toHex(), "5a06ffff000c0000"
                                 "ff00ffff000000ff"
                                 "0000000000000000"
                                 "001100220304"
                                 "0000");
    v.iconLibrary = 2;
    v.displayMode = 7;
    v.icon1End = 9;
    V back;
    // Reading the record back gives a 70 x 30 box at the stored position. Writing it again must
    // give the same bytes as the source, which also covers the library, mode and icon fields set
    // just before.
    back.ReadConfigRecord(record(v), 0, nullptr);
    EXPECT_EQ(back.GetBounds(), QRect(0x11, 0x22, 70, 30));
    EXPECT_EQ(record(back), record(v));
}

TEST(BitIconsValues, PositionsOfTheSelectedBits) {
    V v;
    v.SetBounds(10, 5, 400, 40);
    v.displayBits = 0x0003;
    v.moveSpace = 20;
    // With bits 1 and 0 selected and moveSpace 20, the packed modes place the selected bits side
    // by side from the box corner: 10, then 30. The keeping modes give every one of the 16 bits a
    // slot, counted from bit 15, so bit 1 sits at 10 + 14 * 20 = 290 and bit 0 at 310. Going down,
    // the same slots give 5 + 14 * 20 = 285.
    struct Case {
        int moveMode;
        QList<QPoint> at; // bit 1, then bit 0
    } cases[] = {
        {V::RightPacked, {{10, 5}, {30, 5}}},
        {V::RightKeeping, {{290, 5}, {310, 5}}},
        {V::DownPacked, {{10, 5}, {10, 25}}},
        {V::DownKeeping, {{10, 285}, {10, 305}}},
    };
    for (const Case& c : cases) {
        v.moveMode = c.moveMode;
        EXPECT_EQ(corners(v.Positions()), c.at) << c.moveMode;
    }
    // Bits 15 and 0. Positions come from the high bit down, so bit 15 is first even though it is
    // far from bit 0.
    v.displayBits = 0x8001;
    v.moveMode = V::RightPacked;
    const auto positions = v.Positions();
    ASSERT_EQ(positions.size(), 2);
    EXPECT_EQ(positions[0].first, 15) << "bit 15 comes first";
}

TEST(BitIconsValues, IconsOfTheBitsByDisplayMode) {
    // ICON0S red, ICON1S green, the 1-bit animation blue then white; icon 0 is a plain cell.
    IconPreview preview({{1, solidIcon(3, 3, kRed)},
                         {2, solidIcon(3, 3, kGreen)},
                         {3, solidIcon(3, 3, kBlue)},
                         {4, solidIcon(3, 3, kWhite)}});
    V v;
    v.SetBounds(0, 0, 100, 20);
    v.iconLibrary = 1;
    v.icon0Start = 1;
    v.icon0End = 3;
    v.icon1Start = 2;
    v.icon1End = 3;
    v.displayBits = 0x0003;
    v.moveSpace = 10;
    v.VP = 9;
    // With displayBits 3, bit 1 stands for a set bit and bit 0 for a clear bit in every case
    // below.
    preview.state.memory[9] = 0x0002; // bit 1 set, bit 0 clear

    // The colour at bit 1's place (x 1) and at bit 0's place (x 11).
    auto shown = [&]() {
        const QImage image = preview.paint(v);
        return QPair<QRgb, QRgb>(image.pixel(1, 1), image.pixel(11, 1));
    };
    // Expected colours at bit 1's place and bit 0's place for each display mode 0 to 7, with the
    // memory word 0x0002 and the icon ranges set above.
    struct Case {
        int mode;
        QRgb bit1, bit0;
    } cases[] = {
        {0, kGreen, kRed},   {1, kWhite, kRed},   {2, kGreen, kRed},   {3, kGreen, kWhite},
        {4, kGreen, kWhite}, {5, kGreen, kGreen}, {6, kWhite, kGreen}, {7, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        v.displayMode = c.mode;
        // Each mode is started afresh through OnPreviewPageShown before it is painted.
        v.OnPreviewPageShown(preview.state);
        EXPECT_EQ(shown(), (QPair<QRgb, QRgb>(c.bit1, c.bit0))) << "mode " << c.mode;
    }

    // Mode 7 animates both: the 1 bits from ICON1S to ICON1E, the 0 bits from ICON1S to ICON0E.
    v.displayMode = 7;
    v.OnPreviewPageShown(preview.state);
    QList<QPair<QRgb, QRgb>> frames;
    // Three frames with a timer tick between them run green, blue, then green again. The animation
    // over icons 2 and 3 wraps to its first icon after the last.
    for (int tick = 0; tick < 3; ++tick) {
        frames << shown();
        v.OnPreviewTimer(preview.state);
    }
    EXPECT_EQ(frames,
              (QList<QPair<QRgb, QRgb>>{{kGreen, kGreen}, {kBlue, kBlue}, {kGreen, kGreen}}));

    preview.state.memory[9] = 0;
    v.displayMode = 3;
    // Every pixel of the 160 x 120 preview stays white, and nothing is reported.
    EXPECT_EQ(pixelsOf(preview.paint(v), kWhite).size(), 160 * 120) << "mode 3, value 0";
    EXPECT_TRUE(preview.reports.isEmpty());

    v.displayMode = 2;
    // An end icon below its start icon gives a placeholder at the box corner.
    v.icon1End = 1; // before ICON1S
    EXPECT_TRUE(placeholderAt(preview.paint(v), QPoint(0, 0)));
    v.icon1End = 3;
    v.icon0Start = 40; // the cell icon is missing: nothing is drawn, the reason is told
    EXPECT_EQ(pixelsOf(preview.paint(v), kWhite).size(), 160 * 120);
    // The placeholder adds the first report and the missing icon 40 adds the second, which names
    // the icon.
    ASSERT_EQ(preview.reports.size(), 2);
    EXPECT_TRUE(preview.reports[1].contains("40")) << preview.reports[1].toStdString();
}

TEST(BitIconsEdit, DisplayBitsTypedOrSetInTheDialog) {
    V v;
    FakeUi ui;
    EditContext context;
    context.ui = &ui;
    PropertySheet sheet;
    v.FillPropertyGrid(sheet, context, true);
    const QList<int> ids = itemIds(sheet);
    // Item ids in the order the sheet lists them.
    EXPECT_EQ(ids, QList<int>({106, 232, 138, 295, 413, 296, 297, 298, 299, 238, 300, 301, 302, 303,
                               237}));
    EXPECT_EQ(sheet.find(295)->text(), QStringLiteral("FF00"));
    EXPECT_EQ(sheet.find(297)->entries.last(), QStringLiteral("0x07"));
    EXPECT_EQ(sheet.find(298)->entries.size(), 4);

    PropertyItem bits = *sheet.find(296);
    bits.value = QStringLiteral("00A5");
    // Typed hex takes effect at once: "00A5" becomes 0xA5.
    v.OnPropertyNotify(TextTyping, bits, context);
    EXPECT_EQ(v.displayBits, 0xA5);
    // The browse button takes the mask from the dialog. The second press finds no queued mask,
    // which counts as cancelled: displayBits stays as it was and nothing is marked modified.
    ui.bitMasks.push_back(0x8001);
    EXPECT_TRUE(v.OnPropertyNotify(BrowsePressed, bits, context).refill);
    EXPECT_EQ(v.displayBits, 0x8001);
    EXPECT_FALSE(v.OnPropertyNotify(BrowsePressed, bits, context).modified) << "cancelled";
    EXPECT_EQ(v.displayBits, 0x8001);
}
