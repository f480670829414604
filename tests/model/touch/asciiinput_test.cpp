/*
 * Tests the ASCII text input control: the text line and record of a new control, the order of its
 * property items and which edits it takes or refuses, and how it behaves in the preview. In the
 * preview, typed keys edit a text at a cursor, OK writes the text into variable memory and may
 * report it, Cancel writes nothing, and password display draws stars. Each test places a fresh
 * control through the touch testing helpers. The fake preview records what the control writes,
 * reports and shows, so the tests read their results from it.
 */
#include "common/translations.h"
#include "model/keycodes.h"
#include "model/touch/asciiinput.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityASC;

// The control is 100 dots wide and 40 high; its display area starts at (0,0) (0,0), as the
// property test shows.
std::unique_ptr<K> asciiInput() {
    return test::placed<K>("TextAsc", 10, 20, 110, 60);
}

} // namespace

TEST(AsciiInput, NewControlLineAndRecord) {
    auto e = asciiInput();
    // The first 16 bytes of the record tail as 32 hex digits; the last byte, 0x55, is the status
    // return that the text line shows as " 85".
    EXPECT_EQ(tailHex(*e).left(32), "fe000002000008100000000000000055");
    EXPECT_EQ(tailHex(*e).mid(32), "fe0000000001ffff0000000000000000fe" + QByteArray(30, '0'));
    const QByteArray line = e->ToText();
    // 34 commas means 35 values on the line.
    EXPECT_EQ(line.count(','), 34);
    EXPECT_TRUE(line.endsWith(",65030,1,0,  0,2,0,0,8,16,0,0,0,0, 85,0,0,1,-1,0,0,0,0,0,0,0,"
                              "16777215"))
        << line.constData();
    K back;
    // A line with one more field and the end mark still parses, and ToText gives back the line
    // without them.
    ASSERT_TRUE(back.ParseLineTyped(line + ",99;"));
    EXPECT_EQ(back.ToText(), line);
    // Read back from a record, the kind list tells it from a GBK input by its last byte.
    EXPECT_STREQ(KindRegistry::byTouchRecord(record(*e))->keyword, "TextAsc");
}

TEST(AsciiInput, PropertyPageAndEdits) {
    test::TouchContext t;
    auto e = asciiInput();
    // The page's item ids in order, so adding, dropping or moving an item fails here.
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369,  -442, 106, 135, 10004, 10006,
                          432,   -137,  138,   204,   205,   -148, 151,  149, 150, 152,   153,
                          -581,  209,   143,   144,   206,   207,  146,  210, 208}));
    EXPECT_EQ(t.item(*e, 209).text(), "(0,0) (0,0)");
    EXPECT_TRUE(t.item(*e, 208).checked());

    // The Y lattice sets the X lattice to half of it; the X lattice is not edited itself.
    t.set(*e, 207, QStringLiteral("24"));
    // Committing 24 into the Y lattice gives 24 / 2 = 12 as the X lattice.
    EXPECT_EQ(e->fontWidth, 12);
    EXPECT_EQ(t.item(*e, 206).text(), "12");
    EXPECT_TRUE(t.item(*e, 206).readOnly);
    EXPECT_TRUE(e->ToText().contains(",12,24,"));
    // Record bytes 22 and 23 hold the two lattices one byte each: 0x0c = 12, 0x18 = 24.
    EXPECT_EQ(record(*e).mid(22, 2).toHex(), "0c18");

    // Refused edits keep the old value and say why.
    const struct {
        int id;
        const char* value;
    } refused[] = {{206, "20"}, {207, "25"},  {207, "130"},
                   {204, "0"},  {204, "124"}, {209, "(0,0) (481,20)"},
                   {376, "300"}};
    // Each refusal must return unmodified and leave the save line as it was: 206 is read-only, 204
    // takes neither 0 nor 124 (123 is taken below), and the area corner 481 lies past the 480-dot
    // screen.
    const QByteArray before = e->GetSaveLine();
    for (const auto& r : refused) {
        EXPECT_FALSE(t.set(*e, r.id, QString::fromLatin1(r.value)).modified) << r.id;
        EXPECT_EQ(e->GetSaveLine(), before) << r.id;
    }
    // Each refused edit shows exactly one message.
    EXPECT_EQ(t.ui.messages.size(), std::size(refused));

    t.set(*e, 204, QStringLiteral("123"));
    t.set(*e, 205, strings::text(213));
    t.set(*e, 209, QStringLiteral("(10,20) (470,100)"));
    t.set(*e, 376, QStringLiteral("120"));
    t.set(*e, 146, strings::text(strings::ChoiceWhite));
    t.set(*e, 210, strings::text(215));
    t.set(*e, 208, false);
    t.set(*e, 135, false);
    EXPECT_EQ(e->textLength, 123);
    EXPECT_EQ(e->entryMode, 1);
    // The bottom is 120, not the 100 committed into item 209, because item 376 committed 120
    // afterwards.
    EXPECT_EQ(QRect(QPoint(e->areaLeft, e->areaTop), QPoint(e->areaRight, e->areaBottom)),
              QRect(QPoint(10, 20), QPoint(470, 120)));
    EXPECT_EQ(e->cursorColor, 255);
    EXPECT_EQ(e->passwordDisplay, 1);
    EXPECT_EQ(e->statusReturn, 0);
    EXPECT_EQ(e->keyCode, 0xFD06);

    // The display area is picked on the control's own page.
    t.ui.areas.push_back(AreaCorners{5, 6, 205, 106});
    EXPECT_TRUE(t.browse(*e, 209).modified);
    ASSERT_EQ(t.ui.areaRequests.size(), 1);
    EXPECT_EQ(t.ui.areaRequests[0].picturePath, "/project/IMAGE/1_main.bmp");
    // The picked corner 205 replaces the right edge.
    EXPECT_EQ(e->areaRight, 205);
}

TEST(AsciiInput, TypingEditsTheTextAtTheCursor) {
    auto e = asciiInput();
    // Length 4 holds eight characters, since each unit of length holds two.
    e->textLength = 4;
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.input, e.get());
    // Each key word holds the capital in its high byte and the plain character in its low byte.
    // 0x4161 gives 'a' and, with caps lock on, 0x4262 gives 'B'. 0x0063 still gives 'c' because
    // its high byte is zero. After caps lock goes off, 0x4464 gives 'd'.
    test::typeKeys(*e, preview, {0x4161, keys::CapsLock, 0x4262, 0x0063, keys::CapsLock, 0x4464});
    EXPECT_EQ(preview.text, "aBcd") << "the high byte with capitals, the low byte without one";
    // From "aBcd" with the cursor at 4: two Lefts move it to 2, and 'x' gives "aBxcd" at 3. Delete
    // drops 'c', Left moves to 2, and Backspace drops 'B', leaving "axd" at 1.
    test::typeKeys(*e, preview,
                   {keys::Left, keys::Left, 'x', keys::Delete, keys::Left, keys::Backspace});
    EXPECT_EQ(preview.text, "axd");
    EXPECT_EQ(preview.textCursor, 1);
    // The third Right stops at the end, 3; 'y' and 'z' then append while 0xF5 is ignored.
    test::typeKeys(*e, preview, {keys::Right, keys::Right, keys::Right, 'y', 0xF5, 'z'});
    EXPECT_EQ(preview.text, "axdyz") << "other control keys do nothing";
    EXPECT_EQ(preview.textCursor, 5);
}

TEST(AsciiInput, LengthLimitAndNewLines) {
    // Text length 2: four characters, a fifth is ignored.
    auto e = asciiInput();
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    test::typeKeys(*e, preview, test::keysOf("abcde"));
    EXPECT_EQ(preview.text, "abcd");

    // A new line only while another line fits the display area: 16 dots high, 40 high area.
    e->textLength = 20;
    // With the area starting at (0,0), 80 dots hold ten 8-dot characters, and 40 dots hold two
    // 16-dot lines but not three.
    e->areaRight = 80; // ten characters of 8 dots
    e->areaBottom = 40;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // The first NewLine opens the second line; the second NewLine is ignored because a third line
    // would need 48 dots.
    test::typeKeys(*e, preview, {'a', keys::NewLine, 'b', keys::NewLine, 'c'});
    EXPECT_EQ(preview.text, "a\rbc");
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // Ten characters fill the first line and 'x' wraps onto the second, so the NewLine after it is
    // ignored.
    test::typeKeys(*e, preview, test::keysOf("0123456789x")); // wraps into the second line
    test::typeKeys(*e, preview, {keys::NewLine});
    EXPECT_EQ(preview.text, "0123456789x");
}

TEST(AsciiInput, OkStoresReportsAndCloses) {
    struct Case {
        int textLength, statusReturn;
        const char* typed;
        QList<std::uint16_t> words;
        bool reported;
    };
    // Two characters go into each word, high byte first, so "abc" becomes 0x6162 0x6300, followed
    // by the 0xFFFF end mark. The write happens in every case, but a report follows only when the
    // status return is 0x55.
    const Case cases[] = {
        {4, 0x55, "abc", {0x6162, 0x6300, 0xFFFF}, true},
        {2, 0x00, "abcd", {0x6162, 0x6364}, false}, // full: no room for the end mark
        {2, 0x55, "", {0xFFFF}, true},
    };
    for (const Case& c : cases) {
        auto e = asciiInput();
        e->variableAddress = 0x100;
        e->textLength = c.textLength;
        e->statusReturn = c.statusReturn;
        test::FakePreview preview;
        preview.pages = {0, 1, 5};
        // Page 5 is among the preview's pages, so pressing the control opens its keyboard as an
        // overlay.
        e->keyboardPage = 5;
        e->OnPreviewPress(PreviewPress::Release, {}, preview);
        EXPECT_TRUE(preview.overlay);
        test::typeKeys(*e, preview, test::keysOf(c.typed));
        test::typeKeys(*e, preview, {keys::Ok});
        ASSERT_EQ(preview.writes.size(), 1) << c.typed;
        EXPECT_EQ(preview.writes[0].first, 0x100);
        EXPECT_EQ(preview.writes[0].second, c.words) << c.typed;
        EXPECT_EQ(preview.reported.size(), c.reported ? 1 : 0) << c.typed;
        if (c.reported) {
            EXPECT_EQ(preview.reported[0].second, c.words);
        }
        EXPECT_EQ(preview.input, nullptr);
        EXPECT_FALSE(preview.overlay);
    }

    // Cancel writes nothing; "Modified text" starts from the stored text.
    auto e = asciiInput();
    e->variableAddress = 0x100;
    e->textLength = 4;
    test::FakePreview preview;
    // The stored text is "hi!" with a zero pad byte, ending at the 0xFFFF mark.
    preview.memory[0x100] = 0x6869;
    preview.memory[0x101] = 0x2100;
    preview.memory[0x102] = 0xFFFF;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // In entry mode 0, editing starts from an empty text whatever memory holds.
    EXPECT_EQ(preview.text, "");
    test::typeKeys(*e, preview, {'q', keys::Cancel});
    EXPECT_TRUE(preview.writes.isEmpty());
    e->entryMode = 1;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // In entry mode 1, the stored text is loaded up to its end and the cursor is placed after it.
    EXPECT_EQ(preview.text, "hi!");
    EXPECT_EQ(preview.textCursor, 3);
}

TEST(AsciiInput, PasswordDisplayDrawsStars) {
    auto e = asciiInput();
    e->areaLeft = 10;
    e->areaTop = 10;
    e->areaRight = 200;
    e->areaBottom = 40;
    test::FakePreview preview;
    preview.cursorOn = false;
    auto draw = [&] {
        QImage image(220, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        e->PaintPreviewText(painter, preview);
        return image;
    };
    preview.text = "ab";
    const QImage plain = draw();
    e->passwordDisplay = 1;
    const QImage hidden = draw();
    e->passwordDisplay = 0;
    preview.text = "**";
    // Password display draws "ab" exactly as "**" is drawn plainly: one star per character.
    EXPECT_EQ(hidden, draw());
    EXPECT_NE(hidden, plain);

    // The cursor after the second character of the line.
    preview.cursorOn = true;
    preview.textCursor = 2;
    // The cursor lies at x = 10 + 2 × 8 = 26, and y 20 falls inside the first 16-dot line, which
    // starts at 10.
    EXPECT_EQ(draw().pixel(10 + 2 * 8, 20), qRgb(0, 0, 0));
}
