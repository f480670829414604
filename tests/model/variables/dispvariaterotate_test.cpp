/*
 * Checks the icon rotation kind: its record and import, and how AngleForValue maps a value between
 * startValue and endValue onto an angle between startAngle and endAngle. It also covers how the
 * preview turns an icon about its centre point. Angles are in half degrees, since endAngle 720
 * stands for 360 degrees below. The first drawing after creation or after OnPreviewPageShown uses
 * the start angle, and later drawings use the value at VP. The sheet edits the centre as a point
 * with X and Y sub-items.
 */
#include "common/bytes.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariaterotate.h"
#include "support/iconpaint.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateRotate;

// A needle 3 x 9 pixels: red with a green tip at (1, 0); it turns about (1, 7).
QImage needle() {
    // The single green pixel lets the tests find where the tip went after turning.
    QImage image = solidIcon(3, 9, kRed);
    image.setPixel(1, 0, kGreen);
    return image;
}

} // namespace

TEST(IconRotationRecord, FieldsAndImport) {
    V v;
    v.SetBounds(0x40, 0x50, 200, 200);
    v.iconId = 0x0102;
    v.iconCenterX = 3;
    v.iconCenterY = 4;
    v.startValue = -1;
    v.endValue = 100;
    v.startAngle = 700;
    v.endAngle = 20;
    v.valueMode = V::HighByte;
    v.iconLibrary = 9;
    v.iconMode = 1;
    const QByteArray bytes = record(v);
    EXPECT_EQ(bytes.toHex(), "5a05ffff000c0000"
                             "010200030004"
                             "00400050"
                             "ffff006402bc0014"
                             "010901000000");
    V back;
    back.ReadConfigRecord(bytes, 0, nullptr);
    // Width and height do not come back: the import gives 70 by 30 at the stored corner. The other
    // fields match and the record is rewritten byte for byte.
    EXPECT_EQ(back.GetBounds(), QRect(0x40, 0x50, 70, 30));
    EXPECT_EQ(back.startValue, -1);
    EXPECT_EQ(record(back), bytes);
    EXPECT_TRUE(V::descriptor.recordsLast) << "icon rotations go after the page's variables";
}

TEST(IconRotationValues, AngleFromTheValue) {
    struct Case {
        int startValue, endValue, startAngle, endAngle, value;
        std::optional<int> angle;
    } cases[] = {
        {0, 100, 0, 720, 25, 180},  {0, 100, 0, 720, 0, 0},      {0, 100, 0, 720, 100, 720},
        {0, 100, 0, 720, 250, 720}, {0, 100, 0, 720, -5, 0},     {0, 100, 700, 20, 0, 700},
        {0, 100, 700, 20, 50, 720}, {0, 100, 700, 20, 100, 740}, {0, 100, 90, 90, 50, std::nullopt},
        {100, 0, 0, 720, 25, 540},  {5, 5, 10, 20, 5, 10},
    };
    // For 0..100 over 0..720, value 25 gives 180, and values outside clamp to the ends (250 gives
    // 720, -5 gives 0). An end angle below the start runs on past 720, so 700 to 20 gives 700, 720
    // and 740. Reversed values turn backwards (25 gives 540), equal angles give no angle, and
    // equal values give the start angle.
    for (const Case& c : cases) {
        V v;
        v.startValue = c.startValue;
        v.endValue = c.endValue;
        v.startAngle = c.startAngle;
        v.endAngle = c.endAngle;
        EXPECT_EQ(v.AngleForValue(c.value), c.angle)
            << c.startAngle << ".." << c.endAngle << " value " << c.value;
    }
}

TEST(IconRotationValues, NeedleAtZeroNinetyAndHundredEightyDegrees) {
    IconPreview preview({{4, needle()}});
    V v;
    v.SetBounds(50, 40, 120, 70);
    v.iconLibrary = 1;
    v.iconId = 4;
    v.iconCenterX = 1;
    v.iconCenterY = 7;
    v.VP = 2;
    v.endValue = 360;
    v.endAngle = 720; // the value is the angle in degrees
    struct Case {
        std::uint16_t degrees;
        QPoint tip; // the green pixel
    } cases[] = {{0, {50, 33}}, {90, {56, 40}}, {180, {49, 46}}};
    for (const Case& c : cases) {
        preview.state.memory[2] = c.degrees;
        const QImage image = preview.paint(v);
        EXPECT_EQ(pixelsOf(image, kGreen), QList<QPoint>({c.tip})) << c.degrees;
        EXPECT_EQ(pixelsOf(image, kRed).size(), 3 * 9 - 2) << c.degrees;
    }

    // A centre outside the icon draws a placeholder instead and files exactly one report.
    v.iconCenterY = 9; // outside the 9-pixel icon
    EXPECT_TRUE(placeholderAt(preview.paint(v), QPoint(42, 32)));
    ASSERT_EQ(preview.reports.size(), 1);
    EXPECT_TRUE(preview.reports[0].contains("lies outside it"));
}

TEST(IconRotationValues, FirstDrawingAfterThePageIsShownTurnsToTheStartAngle) {
    IconPreview preview({{4, needle()}});
    V v;
    v.SetBounds(50, 40, 120, 70);
    v.iconLibrary = 1;
    v.iconId = 4;
    v.iconCenterX = 1;
    v.iconCenterY = 7;
    v.VP = 2;
    v.endValue = 360;
    v.startAngle = 180; // 90 degrees
    v.endAngle = 900;
    // Value 90 gives 180 + 90 * 720 / 360 = 360 half degrees, which is 180 degrees.
    preview.state.memory[2] = 90; // 180 degrees
    const QList<QPoint> ninety{{56, 40}}, hundredEighty{{49, 46}};
    EXPECT_EQ(pixelsOf(preview.paint(v), kGreen), ninety) << "first drawing";
    EXPECT_EQ(pixelsOf(preview.paint(v), kGreen), hundredEighty) << "then the value";
    v.OnPreviewPageShown(preview.state);
    EXPECT_EQ(pixelsOf(preview.paint(v), kGreen), ninety) << "the page shown again";
}

TEST(IconRotationEdit, CentresAsPoints) {
    V v;
    v.SetBounds(12, 34, 100, 100);
    EditContext context;
    PropertySheet sheet;
    v.FillPropertyGrid(sheet, context, true);
    const QList<int> ids = itemIds(sheet);
    EXPECT_EQ(ids,
              QList<int>({106, 232, 138, 292, 413, 238, 283, 237, 284, 287, 288, 289, 290, 291}));
    // 287 shows the box corner as a point.
    EXPECT_EQ(sheet.find(287)->text(), QStringLiteral("(12,34)"));
    ASSERT_EQ(sheet.find(284)->subItems.size(), 2u);
    PropertyItem y = sheet.find(284)->subItems[1];
    EXPECT_EQ(y.caption, QStringLiteral("Y"));
    // A Y above 255 is refused outright, not cut down to 255.
    y.value = QStringLiteral("300");
    EXPECT_FALSE(v.OnPropertyNotify(ValueCommitted, y, context).modified) << "refused, not cut";
    y.value = QStringLiteral("255");
    EXPECT_TRUE(v.OnPropertyNotify(ValueCommitted, y, context).refill);
    EXPECT_EQ(v.iconCenterY, 255);
    PropertyItem point = *sheet.find(284);
    point.value = QStringLiteral("(7, 8)");
    v.OnPropertyNotify(ValueCommitted, point, context);
    EXPECT_EQ(QPoint(v.iconCenterX, v.iconCenterY), QPoint(7, 8));
    // The form (7, 8) is taken, but 7;8 is not handled.
    point.value = QStringLiteral("7;8");
    EXPECT_FALSE(v.OnPropertyNotify(ValueCommitted, point, context).handled);
}
