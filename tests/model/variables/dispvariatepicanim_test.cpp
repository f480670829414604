/*
 * Checks the picture animation kind: its record and import, how the preview plays pages from
 * startPicture to endPicture, and how the sheet picks pictures by the number that starts a file
 * name. Playing needs OnPreviewPageShown first, which fixes the timer period. Each OnPreviewTimer
 * call then moves to the next page that exists, and returns false once nothing is left to play.
 */
#include "common/bytes.h"
#include "compiler/addressclash.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariatepicanim.h"
#include "support/fakepreview.h"
#include "support/fakeui.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariatePicAnim;

} // namespace

TEST(PictureAnimation, RecordAndImport) {
    V v;
    v.SetBounds(100, 100, 200, 150);
    EXPECT_EQ(record(v).toHex(), "5a04ffff00040000"
                                 "0000000001" +
                                     QByteArray(19 * 2, '0'));
    v.startPicture = 3;
    v.endPicture = 0x0106;
    v.frameTime = 250;
    V back;
    // The import does not give back the box set above, and the kind has no variable address, so
    // the clash check finds no span.
    back.ReadConfigRecord(record(v), 0, nullptr);
    EXPECT_EQ(back.GetBounds(), QRect(QPoint(10, 10), QPoint(79, 39)));
    EXPECT_EQ(back.endPicture, 0x0106);
    EXPECT_EQ(back.frameTime, 250);
    EXPECT_FALSE(addressSpan(back)) << "no variable address: it clashes with no variable at 0";
}

TEST(PictureAnimation, PlaysThePagesAndStopsOnTheLast) {
    FakePreview state;
    state.pages = {0, 3, 4, 6};
    state.page = 3;
    V v;
    v.startPicture = 3;
    v.endPicture = 6;
    v.frameTime = 5;
    v.OnPreviewPageShown(state);
    // frameTime 5 gives a period of 40 for this call.
    EXPECT_EQ(v.PreviewTimerPeriod(200), 40);
    QList<bool> running;
    // Collects timer results until one is false, with at most five calls. Page 4 is shown first,
    // then 6 because page 5 is missing, and the call on the last page stops the run.
    while (running.size() < 5 && (running.isEmpty() || running.last()))
        running << v.OnPreviewTimer(state);
    EXPECT_EQ(running, QList<bool>({true, true, false}));
    EXPECT_EQ(state.shownPages, QList<int>({4, 6})) << "page 5 does not exist";
    EXPECT_EQ(state.page, 6);

    // With frameTime 0 the period is still 8, not 0.
    v.frameTime = 0;
    v.OnPreviewPageShown(state);
    EXPECT_EQ(v.PreviewTimerPeriod(200), 8) << "never a timer without rest";
    v.endPicture = 2; // before the start: nothing plays
    v.OnPreviewPageShown(state);
    EXPECT_EQ(v.PreviewTimerPeriod(200), 0);
    // An end before the start turns the timer off with period 0 and is reported by RangeProblem.
    EXPECT_FALSE(v.RangeProblem().isEmpty());
}

TEST(PictureAnimation, PicturesChosenByNumber) {
    V v;
    FakeUi ui;
    EditContext context;
    context.ui = &ui;
    context.projectFolder = QStringLiteral("/project");
    context.pictureFiles = {QStringLiteral("0.jpg"), QStringLiteral("12_run.bmp")};
    PropertySheet sheet;
    v.FillPropertyGrid(sheet, context, true);
    const QList<int> ids = itemIds(sheet);
    EXPECT_EQ(ids, QList<int>({106, 232, 278, 279, 424}));
    EXPECT_EQ(sheet.find(278)->entries, context.pictureFiles);

    PropertyItem end = *sheet.find(279);
    // Choosing 12_run.bmp stores the number the name begins with, 12.
    end.value = QStringLiteral("12_run.bmp");
    v.OnPropertyNotify(ValueCommitted, end, context);
    EXPECT_EQ(v.endPicture, 12);
    // Browsing takes the path the fake UI returns. Its name 7_walk.jpg gives startPicture 7, and
    // the result asks for the sheet to be filled again.
    ui.files.push_back(QStringLiteral("/project/IMAGE/7_walk.jpg"));
    PropertyItem start = *sheet.find(278);
    EXPECT_TRUE(v.OnPropertyNotify(BrowsePressed, start, context).refill);
    EXPECT_EQ(v.startPicture, 7);
}
