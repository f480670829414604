/*
 * Checks the scrolling text kind: its default record, and writing its initial text into memory
 * three words past VP and reading it back. It covers how the preview scrolls text wider than the
 * box by rollStep per timer tick and brings it back from the right. It also covers where text that
 * fits is aligned, and the property sheet layout. The preview reads the text from memory at VP + 3
 * and draws it with the font the fake preview holds.
 */
#include "common/initialmemory.h"
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariaterollgbk.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateRollGBK;

std::unique_ptr<V> scrollingText() {
    return test::createKind<V>("RollGBK");
}

// Columns of the image row that hold a black pixel.
QList<int> inkedColumns(const QImage& image, int y) {
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(0, 0, 0))
            columns << x;
    return columns;
}

} // namespace

TEST(ScrollingTextRecord, DefaultsAndInitialTextThreeWordsIn) {
    auto v = scrollingText();
    EXPECT_EQ(v->GetDisplayName(), "Scrolling text display");
    EXPECT_EQ(test::recordHex(*v), "5a14ffff000b0000"
                                   "00000000f800000a0014006e003c"
                                   "0000"
                                   "0810800000000000");
    // Hi is packed two characters to a word with the first in the high byte, so 0x2003 gets 0x4869
    // while the word at VP stays 0.
    v->VP = 0x2000;
    v->initialText = "Hi";
    v->rollMode = 1;
    v->rollStep = 3;
    v->alignment = V::AlignCenter;
    InitialMemory memory;
    v->WriteInitialValues(memory);
    EXPECT_EQ(memory.word(0x2003), 0x4869);
    EXPECT_EQ(memory.word(0x2000), 0);

    // rollMode, rollStep and alignment show in bytes 8 to 11. The import is handed the memory
    // image, and the initial text comes back from it.
    const QByteArray bytes = test::record(*v);
    EXPECT_EQ(bytes.mid(8, 4).toHex(), "01030200");
    V back;
    back.ReadConfigRecord(bytes, 0, &memory.bytes());
    EXPECT_EQ(back.initialText, "Hi");
    EXPECT_EQ(back.GetBounds(), v->GetBounds());
    EXPECT_EQ(test::record(back), bytes);
}

TEST(ScrollingTextValues, MovesByTheStepAndComesBackFromTheRight) {
    // Width-4 glyphs with the top row set: "ABCDE" is 20 pixels wide in a box of 12.
    QByteArray data(AsciiFont::setOffset(5), '\0');
    for (int code = 0; code < AsciiFont::kGlyphs; ++code)
        data[code * 8] = char(0xF0);
    test::FakePreview preview;
    preview.fonts.insert(0, AsciiFont(data));
    // The words at VP + 3 hold A B C D E and a zero byte that ends the text.
    for (auto [address, word] : {std::pair{0x103, 0x4142}, {0x104, 0x4344}, {0x105, 0x4500}})
        preview.memory[address] = std::uint16_t(word);
    V v;
    // The box runs from x 10 to 22, 12 pixels, so the 20-pixel text has to scroll.
    v.SetBounds(10, 0, 22, 10);
    v.VP = 0x100;
    v.fontX = 4;
    v.fontY = 8;
    v.rollStep = 5;
    v.textColor = 0;

    auto columnsAt = [&] {
        QImage image(40, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        v.PaintWithValues(painter, 1.0, preview);
        painter.end();
        return inkedColumns(image, 0);
    };
    auto range = [](int from, int to) {
        QList<int> list;
        for (int x = from; x <= to; ++x)
            list << x;
        return list;
    };
    // Showing the page already takes the first step, so scrollOffset equals rollStep.
    v.OnPreviewPageShown(preview);
    EXPECT_EQ(v.scrollOffset, 5);
    EXPECT_EQ(columnsAt(), range(10, 21)) << "shifted 5 to the left, clipped to the box";
    for (int i = 0; i < 2; ++i)
        v.OnPreviewTimer(preview);
    EXPECT_EQ(columnsAt(), range(10, 14)) << "offset 15: the last characters leave";
    v.OnPreviewTimer(preview);
    EXPECT_TRUE(columnsAt().isEmpty()) << "offset 20: the text has left the box";
    // One round is text width plus box width, 20 + 12 = 32. So offset 25 puts the text 5 pixels in
    // from the right (x 17 to 21), and offset 35 is offset 3 of the next round.
    v.OnPreviewTimer(preview);
    EXPECT_EQ(columnsAt(), range(17, 21)) << "offset 25: the text comes in from the right";
    for (int i = 0; i < 2; ++i)
        v.OnPreviewTimer(preview);
    EXPECT_EQ(columnsAt(), range(10, 21)) << "offset 35 is offset 3 of the next round";

    // A text that fits stands still where the alignment puts it.
    preview.memory[0x104] = 0;
    // With only AB left (8 pixels) the text fits. Left starts at 10, right at 22 - 8 = 14, and
    // centre at 10 + (12 - 8) / 2 = 12.
    for (auto [alignment, first] :
         {std::pair{V::AlignLeft, 10}, {V::AlignRight, 14}, {V::AlignCenter, 12}}) {
        v.alignment = alignment;
        EXPECT_EQ(columnsAt(), range(first, first + 7)) << alignment;
    }
}

class ScrollingTextEdit : public test::KindEdit<V> {
protected:
    ScrollingTextEdit() : test::KindEdit<V>(scrollingText()) {}
};

TEST_F(ScrollingTextEdit, SheetLayout) {
    EXPECT_EQ(itemIds(1), QList<int>({106, 232, 138, 413, 143, 548, 308, 317, 318, 321, 322, 546,
                                      315, 547, 542}));
    EXPECT_EQ(sheet.find(232)->description, strings::text(558));
    EXPECT_EQ(sheet.find(547)->entries.size(), 4);
    EXPECT_EQ(sheet.find(548)->entries.at(2), QStringLiteral("0x02=Center"));
    edit(548, QStringLiteral("0x01=Right align"));
    EXPECT_EQ(v->alignment, V::AlignRight);
    // The value of 322 is halved into fontX: 20 gives 10.
    edit(322, QStringLiteral("20"));
    EXPECT_EQ(v->fontX, 10);
    const int step = v->rollStep;
    // A typed step of 300 is out of range and leaves rollStep as it was.
    edit(542, QStringLiteral("300"), TextTyping);
    EXPECT_EQ(v->rollStep, step) << "past the range: left alone";
}
