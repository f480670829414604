#include "common/bytes.h"
#include "model/variables/dispvariateanimation.h"
#include "support/iconpaint.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateAnimation;

// Icon n is n + 1 pixels wide and one high: drawn without its transparent first pixel it
// leaves n red pixels, so the icon shown can be counted.
QMap<int, QImage> countingIcons(int last) {
    QMap<int, QImage> icons;
    for (int n = 1; n <= last; ++n)
        icons.insert(n, solidIcon(n + 1, 1, kRed));
    return icons;
}

} // namespace

TEST(AnimationIconRecord, FieldsAtTheirOffsets) {
    V v;
    v.SetBounds(5, 6, 50, 60);
    v.VP = 0x20;
    v.stopValue = 0x0102;
    v.startValue = 0x0304;
    v.stopIcon = 0x0506;
    v.startIcon = 0x0708;
    v.endIcon = 0x090A;
    v.iconLibrary = 3;
    v.iconMode = 1;
    const QByteArray bytes = record(v);
    EXPECT_EQ(bytes.toHex(), "5a01ffff000a0020"
                             "00050006"
                             "0000010203040506"
                             "0708090a0301"
                             "000000000000");
    V back;
    back.ReadConfigRecord(bytes, 0, nullptr);
    EXPECT_EQ(record(back), bytes);
    EXPECT_EQ(back.GetBounds(), QRect(5, 6, 70, 30));

    // A line of an older version without the initial value and the file name.
    V old;
    ASSERT_TRUE(old.ParseLineTyped("V_Animation:5,6,50,60,a,a,0,0,23041,65535,10,32,1, "
                                   "5,6,1,2,3,4,5,3,1"));
    EXPECT_EQ(old.endIcon, 5);
    EXPECT_EQ(old.iconFile, "");
}

TEST(AnimationIconValues, PlaysFromStartToEndOverAndOver) {
    IconPreview preview(countingIcons(9));
    V v;
    v.SetBounds(10, 10, 60, 30);
    v.VP = 4;
    v.iconLibrary = 1;
    v.stopValue = 1;
    v.startValue = 2;
    v.stopIcon = 9;
    v.startIcon = 3;
    v.endIcon = 5;
    EXPECT_EQ(v.PreviewTimerPeriod(120), 120);

    preview.state.memory[4] = 2;
    v.OnPreviewPageShown(preview.state);
    QList<int> shown;
    for (int tick = 0; tick < 6; ++tick) {
        shown << int(pixelsOf(preview.paint(v), kRed).size());
        EXPECT_TRUE(v.OnPreviewTimer(preview.state));
    }
    EXPECT_EQ(shown, QList<int>({3, 4, 5, 3, 4, 5}));

    preview.state.memory[4] = 1;
    EXPECT_EQ(pixelsOf(preview.paint(v), kRed).size(), 9) << "the stop icon";
    preview.state.memory[4] = 2;
    EXPECT_EQ(pixelsOf(preview.paint(v), kRed).size(), 3) << "from the stop icon it starts over";
    preview.state.memory[4] = 7;
    EXPECT_TRUE(pixelsOf(preview.paint(v), kRed).isEmpty()) << "neither value: nothing";

    v.startValue = 1; // equal to the stop value: the stop icon wins
    preview.state.memory[4] = 1;
    EXPECT_EQ(pixelsOf(preview.paint(v), kRed).size(), 9);

    // An end before the start: a placeholder, reported once.
    v.startValue = 2;
    v.endIcon = 2;
    preview.state.memory[4] = 2;
    for (int repaint = 0; repaint < 2; ++repaint)
        EXPECT_TRUE(placeholderAt(preview.paint(v), QPoint(10, 10)));
    ASSERT_EQ(preview.reports.size(), 1);
    EXPECT_TRUE(preview.reports[0].contains("the end icon 2 comes before the start icon 3"));
}
