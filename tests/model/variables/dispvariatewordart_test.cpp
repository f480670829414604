/*
 * Tests the art-word display variable, which draws a number as a row of icons from a library. The
 * record test checks the bytes written for one setup, that right alignment stores the right edge
 * as the anchor, and that the initial value goes to initial memory and reads back unchanged. The
 * value test paints into an icon preview whose icons carry their own numbers in red, so iconsAlong
 * can read the drawn characters back. The edit test checks the property grid's items and how the
 * initial value's limits follow the variable type.
 */
#include "common/bytes.h"
#include "common/initialmemory.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariatewordart.h"
#include "support/iconpaint.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateWordart;

// Icons 20 to 31 for "0" to "9", "-" and ".", each 4 x 1 pixels wide with its number in the
// red channel of pixels 1 to 3, so the characters can be read back from a painted row.
QMap<int, QImage> characterIcons() {
    QMap<int, QImage> icons;
    for (int n = 20; n < 32; ++n)
        icons.insert(n, solidIcon(4, 1, qRgb(n * 8, 0, 0)));
    return icons;
}

// The icon numbers painted along row y from x on, one every four pixels.
QList<int> iconsAlong(const QImage& image, int x, int y) {
    QList<int> icons;
    for (; x + 3 < image.width(); x += 4) {
        const QRgb pixel = image.pixel(x + 1, y);
        // The preview leaves unpainted pixels white, so the first white pixel ends the row.
        if (pixel == kWhite)
            break;
        icons << qRed(pixel) / 8;
    }
    return icons;
}

} // namespace

TEST(ArtWordRecord, AnchorFollowsTheAlignment) {
    V v;
    v.SetBounds(10, 20, 110, 50);
    v.startIcon = 0x1234;
    v.iconLibrary = 5;
    v.variableType = 4;
    v.initialValue64 = -2;
    v.initialLow = -2;
    v.initialHigh = -1;
    v.VP = 3;
    EXPECT_EQ(record(v).toHex(), "5a03ffff00070003"
                                 "000a00141234050004000400"
                                 "000000000000000000000000");
    v.alignment = V::AlignRight;
    const QByteArray bytes = record(v);
    // 0x006e is 110, the right of the bounds.
    EXPECT_EQ(bytes.mid(8, 2).toHex(), "006e") << "the right edge";

    InitialMemory memory;
    v.WriteInitialValues(memory);
    // The 64-bit initial value -2 as eight big-endian bytes.
    EXPECT_EQ(memory.bytes().mid(6, 8).toHex(), "fffffffffffffffe");
    V back;
    back.ReadConfigRecord(bytes, 0, &memory.bytes());
    // Rebuilt from the right-edge anchor, the box ends at x 109 instead of keeping the old left of
    // 10.
    EXPECT_EQ(back.GetBounds(), QRect(QPoint(40, 20), QPoint(109, 49)));
    EXPECT_EQ(back.initialValue64, -2);
    EXPECT_EQ(record(back), bytes);
}

TEST(ArtWordValues, CharactersAsIcons) {
    IconPreview preview(characterIcons());
    struct Case {
        int type, n, d, alignment;
        std::uint16_t word;
        QList<int> icons;
        int firstX;
    } cases[] = {
        {5, 2, 0, V::AlignLeft, 12, {21, 22}, 10},
        {5, 3, 1, V::AlignLeft, 5, {20, 31, 25}, 10},
        {0, 3, 0, V::AlignLeft, quint16(-7), {30, 27}, 10},
        {5, 3, 0, V::AlignRight, 123, {21, 22, 23}, 110 - 3 * 4}, // ends at the right edge
    };
    for (const Case& c : cases) {
        V v;
        v.SetBounds(10, 20, 110, 50);
        v.iconLibrary = 1;
        v.startIcon = 20;
        v.VP = 6;
        v.variableType = c.type;
        v.integerDigits = c.n;
        v.decimalDigits = c.d;
        v.alignment = c.alignment;
        preview.state.memory[6] = c.word;
        const QImage image = preview.paint(v);
        EXPECT_EQ(iconsAlong(image, c.firstX, 20), c.icons) << c.word;
        // Nothing is drawn left of the first icon.
        EXPECT_EQ(image.pixel(c.firstX - 1, 20), kWhite) << c.word;
    }
    EXPECT_TRUE(preview.reports.isEmpty());
}

TEST(ArtWordEdit, InitialValueFollowsTheType) {
    V v;
    EditContext context;
    PropertySheet sheet;
    v.FillPropertyGrid(sheet, context, true);
    const QList<int> ids = itemIds(sheet);
    EXPECT_EQ(ids, QList<int>({106, 232, 138, 413, 265, 273, 274, 238, 264, 237, 275}));
    // With the default type the lower limit is that of a signed 16-bit word.
    EXPECT_EQ(sheet.find(413)->minimum, -32768);
    EXPECT_EQ(sheet.find(275)->entries, QStringList({"Left alignment", "Right alignment"}));
    EXPECT_EQ(sheet.find(273)->text(), QStringLiteral("4"));

    PropertyItem type = *sheet.find(265);
    type.value = QStringLiteral("unsigned long(4 Byte)");
    EXPECT_TRUE(v.OnPropertyNotify(ValueCommitted, type, context).refill);
    v.FillPropertyGrid(sheet, context, true);
    // Ten digits, enough for 4294967295, the largest unsigned 32-bit value.
    EXPECT_EQ(sheet.find(413)->mask, QStringLiteral("0000000000"));
    PropertyItem initial = *sheet.find(413);
    initial.value = QStringLiteral("4294967295");
    v.OnPropertyNotify(ValueCommitted, initial, context);
    EXPECT_EQ(v.initialValue64, 4294967295LL);
}
