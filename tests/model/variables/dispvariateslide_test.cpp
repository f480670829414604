/*
 * Checks the slider kind: its record for both scales, the box the import rebuilds, and how
 * SliderPosition maps a value onto the scale. It also covers painting the slider icon, and sheet
 * labels that change with the scale. On a horizontal scale the value moves the icon from the box
 * left to its right at the box top. On a vertical scale it moves from the top down at the box
 * left, and iconOffset is subtracted along the scale in both cases.
 */
#include "common/bytes.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariateslide.h"
#include "support/iconpaint.h"
#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateSlide;

} // namespace

TEST(SliderRecord, BothScalesAndTheirImport) {
    V v;
    v.SetBounds(100, 50, 300, 70);
    EXPECT_EQ(record(v).toHex(), "5a02ffff000a0000"
                                 "00000064"         // start 0, end 100
                                 "0064012c00000032" // left 100, right 300, icon 0, top 50
                                 "0000ff0000" // offset, mode, library none, icon mode, VP mode
                                 "00000000000000");
    v.startValue = -5;
    v.endValue = 32767;
    v.scaleMode = V::Vertical;
    v.slideIcon = 0x0203;
    v.iconOffset = 10;
    v.iconLibrary = 2;
    v.valueMode = V::LowByte;
    const QByteArray bytes = record(v);
    EXPECT_EQ(bytes.mid(8, 17).toHex(), "fffb7fff"
                                        "00320046020300640a01020002");
    V back;
    back.ReadConfigRecord(bytes, 0, nullptr);
    EXPECT_EQ(back.GetBounds(), QRect(QPoint(100, 50), QPoint(139, 69)))
        << "vertical: 40 pixels wide from the fixed left";
    EXPECT_EQ(back.startValue, -5);
    EXPECT_EQ(record(back), bytes);

    v.scaleMode = V::Horizontal;
    // A horizontal scale is read back 40 pixels high from the fixed top.
    back.ReadConfigRecord(record(v), 0, nullptr);
    EXPECT_EQ(back.GetBounds(), QRect(QPoint(100, 50), QPoint(299, 89)));
}

TEST(SliderValues, PositionAlongTheScale) {
    struct Case {
        int mode;
        int start, end, offset, valueMode;
        std::uint16_t word;
        QPoint at;
    } cases[] = {
        {V::Horizontal, 0, 100, 0, V::WholeWord, 50, {200, 40}},
        {V::Horizontal, 0, 100, 0, V::WholeWord, 0, {100, 40}},
        {V::Horizontal, 0, 100, 0, V::WholeWord, 100, {300, 40}},
        {V::Horizontal, 0, 100, 7, V::WholeWord, 50, {193, 40}},
        {V::Horizontal, 100, 0, 0, V::WholeWord, 25, {250, 40}},  // reversed: three quarters
        {V::Horizontal, 0, 100, 0, V::WholeWord, 150, {400, 40}}, // not clamped
        {V::Horizontal, 0, 100, 0, V::HighByte, 0x3200, {200, 40}},
        {V::Horizontal, 0, 100, 0, V::LowByte, 0x1932, {200, 40}},
        {V::Horizontal, 5, 5, 0, V::WholeWord, 9, {100, 40}}, // no span: the beginning
        {V::Vertical, 0, 100, 10, V::WholeWord, 50, {100, 130}},
        {V::Vertical, 0, 100, 0, V::WholeWord, 100, {100, 240}},
    };
    // On the box 100..300, 50 of 0..100 gives 100 + 50 * 200 / 100 = 200, and offset 7 gives 193.
    // Reversed 100..0 puts 25 three quarters along, at 250; 150 runs past to 400, and a zero span
    // stays at the start. Vertical runs from top 40 to 240, so 50 with offset 10 gives 140 - 10 =
    // 130.
    for (const Case& c : cases) {
        V v;
        v.SetBounds(100, 40, 300, 240);
        v.scaleMode = c.mode;
        v.startValue = c.start;
        v.endValue = c.end;
        v.iconOffset = c.offset;
        v.valueMode = c.valueMode;
        FakePreview state;
        state.memory[0] = c.word;
        // The byte or word is picked out before the call, so SliderPosition gets the value itself.
        // High byte 0x3200 and low byte 0x1932 both give 50.
        EXPECT_EQ(v.SliderPosition(IconVariable::WholeWord == c.valueMode ? c.word
                                   : c.valueMode == V::HighByte           ? c.word >> 8
                                                                          : c.word & 0xFF),
                  c.at)
            << c.mode << " " << c.word;
    }
}

TEST(SliderValues, PaintsTheSliderAtBothEndsAndTheMiddle) {
    IconPreview preview({{5, solidIcon(4, 4, kBlue)}});
    V v;
    // The box 10..110 with the default scale 0..100 puts the icon's left edge at 10, 60 and 110.
    v.SetBounds(10, 20, 110, 30);
    v.iconLibrary = 1;
    v.slideIcon = 5;
    v.VP = 7;
    for (auto [value, x] : {std::pair{0, 10}, {50, 60}, {100, 110}}) {
        preview.state.memory[7] = std::uint16_t(value);
        const QImage image = preview.paint(v);
        // Pixels inside the 4 by 4 icon are blue, and the columns just past each side stay white.
        // The icon's top-left corner pixel is transparent.
        EXPECT_EQ(image.pixel(x + 1, 21), kBlue) << value;
        EXPECT_EQ(image.pixel(x + 3, 23), kBlue) << value;
        EXPECT_EQ(image.pixel(x + 4, 21), kWhite) << value;
        EXPECT_EQ(image.pixel(x, 20), kWhite) << value << " transparent corner";
        EXPECT_EQ(image.pixel(x - 1, 21), kWhite) << value;
    }
}

TEST(SliderEdit, LabelsFollowTheScale) {
    V v;
    v.SetBounds(30, 40, 200, 60);
    EditContext context;
    context.screenWidth = 480;
    context.screenHeight = 272;
    PropertySheet sheet;
    v.FillPropertyGrid(sheet, context, true);
    const QList<int> ids = itemIds(sheet);
    EXPECT_EQ(ids, QList<int>({106, 232, 138, 257, 413, 249, 250, 251, 238, 252, 237, 254, 255}));
    // On a horizontal scale, 254 shows the fixed top, 40, as read-only.
    EXPECT_EQ(sheet.find(254)->text(), QStringLiteral("40"));
    EXPECT_TRUE(sheet.find(254)->readOnly);
    EXPECT_EQ(sheet.find(249)->minimum, -32768);

    PropertyItem mode = *sheet.find(251);
    mode.value = QStringLiteral("Vertical scale");
    // Changing the scale asks for a refill. The rebuilt sheet then shows 253 with the fixed left,
    // 30.
    EXPECT_TRUE(v.OnPropertyNotify(ValueCommitted, mode, context).refill);
    v.FillPropertyGrid(sheet, context, true);
    ASSERT_TRUE(sheet.find(253));
    EXPECT_EQ(sheet.find(253)->text(), QStringLiteral("30"));
    PropertyItem offset = *sheet.find(256);
    // A typed offset of 300 is handled but out of range, so iconOffset stays.
    offset.value = QStringLiteral("300");
    const int before = v.iconOffset;
    EXPECT_TRUE(v.OnPropertyNotify(TextTyping, offset, context).handled);
    EXPECT_EQ(v.iconOffset, before) << "past the range: left alone";
}
