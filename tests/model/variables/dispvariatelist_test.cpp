/*
 * Checks the list display kind made from its registry keyword. It covers the default record bytes
 * and confirms that preview painting leaves the image untouched. It also covers how property sheet
 * edits set the list flags, the first-column option and the cell width.
 */
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariatelist.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateList;

std::unique_ptr<V> listDisplay() {
    return test::createKind<V>("ListDisp");
}

} // namespace

TEST(ListDisplayRecord, DefaultsByteForByteAndNothingInThePreview) {
    auto v = listDisplay();
    EXPECT_EQ(v->GetDisplayName(), "List display");
    EXPECT_EQ(test::recordHex(*v), "5a22ffff000c0000"
                                   "0101010100e0"
                                   "000a0014006e003c"
                                   "000000000000"
                                   "08100000");
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QImage before = image;
    QPainter painter(&image);
    test::FakePreview preview;
    // Every preview word is filled with a nonzero value, so an unchanged image cannot come from
    // empty memory.
    preview.memory.assign(preview.memory.size(), 0x4142);
    v->PaintWithValues(painter, 1.0, preview);
    v->PaintPreviewExtra(painter, preview);
    painter.end();
    EXPECT_EQ(image, before) << "only the module draws the table";
}

class ListDisplayEdit : public test::KindEdit<V> {
protected:
    ListDisplayEdit() : test::KindEdit<V>(listDisplay()) {}
};

TEST_F(ListDisplayEdit, FlagsAndHiddenFirstCells) {
    EXPECT_EQ(itemIds(1), QList<int>({106, 232, 138, 357, 358, 359, 365, 360, 366, 361,
                                      315, 362, 363, 364, 143, 308, 317, 318, 321, 322}));
    EXPECT_EQ(sheet.find(143)->description, strings::text(486));
    EXPECT_EQ(sheet.find(315)->description, strings::text(487));
    // Checking 362 and 363 together gives 0x80. After 315 is checked and 308 is set to GBK, the
    // flags become 0x02, and unchecking 363 then adds 0x20.
    edit(362, true);
    edit(363, true);
    EXPECT_EQ(v->listFlags, 0x80);
    edit(315, true);
    edit(308, strings::text(311)); // GBK
    EXPECT_EQ(v->listFlags, 0x02);
    edit(363, false);
    EXPECT_EQ(v->listFlags, 0x22);

    EXPECT_TRUE(sheet.find(365)->checked());
    // Unchecking 365 stores 1 in showFirstColumn.
    edit(365, false);
    EXPECT_EQ(v->showFirstColumn, 1);
    // Once 359 is 0 and the sheet is filled again, 365 is read-only, so the edit of 365 changes
    // nothing and showFirstColumn stays 1.
    edit(359, QStringLiteral("0"));
    v->FillPropertyGrid(sheet, context, true);
    EXPECT_TRUE(sheet.find(365)->readOnly);
    EXPECT_FALSE(edit(365, true).modified);
    EXPECT_EQ(v->showFirstColumn, 1);
    // Typed widths are range-checked. 200 is refused and cellWords keeps 0, while 127 is stored
    // and shows as 0x7f in the record, next to the flags 0x22.
    edit(361, QStringLiteral("200"), TextTyping);
    EXPECT_EQ(v->cellWords, 0) << "past the range: left alone";
    edit(361, QStringLiteral("127"), TextTyping);
    EXPECT_EQ(test::record(*v).mid(8, 6).toHex(), "010100017f22");
}
