/*
 * Tests the value input control: its binary record, its 36-field text line, the property page with
 * keyboard and limit items, the pickers behind its browse buttons, preview touch opening the
 * keyboard overlay, key editing of the typed text, and OK committing the value by type and within
 * the limits. The final test checks that the typed text is drawn right-aligned and that password
 * mode draws asterisks. Each test starts from dataEntry, a control made with the menu defaults at
 * fixed bounds.
 */
#include "common/asciifont.h"
#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/touch/touchtesting.h"
#include "model/touch/valueinput.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityValueInput;

std::unique_ptr<K> dataEntry() {
    return test::placed<K>("valueInput", 10, 20, 110, 60);
}

} // namespace

TEST(DataEntry, NewControlRecord) {
    auto e = dataEntry();
    EXPECT_EQ(tailHex(*e), "fe000000080000000000f80000100000"
                           "fe01ffff" +
                               QByteArray(24, '0') + "fe" + QByteArray(30, '0'));
    e->textColor = 0xFFFFFF;
    // White 0xFFFFFF becomes the 16-bit word ffff at record bytes 26 and 27.
    EXPECT_EQ(record(*e).mid(26, 2).toHex(), "ffff");

    e->keyboardPage = 40000;
    e->keyboardX = 300;
    e->limitEnabled = K::kLimitsOn;
    e->lowerLimit = -5;
    e->upperLimit = 100000;
    e->inverseColor = K::kInverseOn;
    const QByteArray bytes = record(*e);
    EXPECT_EQ(bytes.mid(34, 2).toHex(), "9c40");
    // Page 40000 is stored as 0x9c40 at bytes 34 and 35, and keyboard x 300 as 0x012c at bytes 44
    // and 45.
    EXPECT_EQ(bytes.mid(44, 2).toHex(), "012c");
    // After the marker fe come the limit flag ff, -5 as the 32-bit two's complement fffffffb,
    // 100000 as 000186a0, four zero bytes, and the inverse colour 0x5a (90).
    EXPECT_EQ(bytes.mid(48, 16).toHex(), "feff"
                                         "fffffffb"
                                         "000186a0"
                                         "00000000"
                                         "005a");
}

TEST(DataEntry, LinesCarryThirtySixFieldsAndIgnoreMore) {
    auto e = dataEntry();
    const QByteArray line = e->ToText();
    // 35 commas means 36 fields.
    EXPECT_EQ(line.count(','), 35);
    EXPECT_TRUE(line.endsWith(",0,8,0,0,0,255,0,16,0,0,1,-1,0,0,0,0,0,0,0,0,0,16777215,0"));
    K back;
    // The extra field ",99" is ignored, since the re-saved text equals the original line.
    ASSERT_TRUE(back.ParseLineTyped(line + ",99;"));
    EXPECT_EQ(back.ToText(), line);
}

TEST(DataEntry, PropertyPage) {
    test::TouchContext t;
    auto e = dataEntry();
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369, -442, 106, 135, 10004, 10006, 432,
                          554,   -137,  138,   139,   140,   141, -148, 151, 149, 150,   152,   153,
                          -581,  142,   143,   144,   145,   146, 147,  154, 155, 156}));
    EXPECT_EQ(t.item(*e, 139).text(), strings::text(157));
    // The area item shows both corners and has four sub-items, one per coordinate.
    EXPECT_EQ(t.item(*e, 152).text(), "(0,0) (0,0)");
    EXPECT_EQ(t.item(*e, 152).subItems.size(), 4u);
    EXPECT_EQ(t.item(*e, 153).mask, "0000,0000");

    // The keyboard on this page: its page and area items are read-only.
    EXPECT_FALSE(t.item(*e, 149).readOnly);
    t.set(*e, 151, true);
    EXPECT_EQ(e->keyboardElsewhere, 0);
    // Checking item 151 clears keyboardElsewhere and makes the page and area items read-only.
    EXPECT_TRUE(t.item(*e, 149).readOnly);
    EXPECT_TRUE(t.item(*e, 150).readOnly);
    // Browsing the read-only page item is not handled.
    EXPECT_TRUE(t.browse(*e, 149).handled == false);

    // The limits: read-only until enabled; their range follows the type.
    EXPECT_TRUE(t.item(*e, 155).readOnly);
    // Limits cannot be set while they are disabled, and the refusal leaves one message.
    EXPECT_FALSE(t.set(*e, 156, QStringLiteral("50")).modified);
    EXPECT_EQ(t.ui.messages.size(), 1);
    t.set(*e, 154, true);
    EXPECT_EQ(e->limitEnabled, 0xFF);
    EXPECT_EQ(t.item(*e, 155).minimum, -32768);
    // With the default type the lower limit may go to -32768 and the upper to 65535.
    EXPECT_EQ(t.item(*e, 156).maximum, 65535);
    t.set(*e, 139, strings::text(160));
    EXPECT_EQ(e->variableType, 3);
    // Changing to type 3 narrows the upper limit to 255, so 300 is refused below.
    EXPECT_EQ(t.item(*e, 156).maximum, 255);
    EXPECT_FALSE(t.set(*e, 156, QStringLiteral("300")).modified);
    t.set(*e, 156, QStringLiteral("255"));
    EXPECT_EQ(e->upperLimit, 255);
    t.set(*e, 139, strings::text(158));
    // Another type widens the lower limit to -2147483647.
    EXPECT_EQ(t.item(*e, 155).minimum, -2147483647);

    t.set(*e, 146, strings::text(strings::ChoiceWhite));
    t.set(*e, 147, strings::text(214));
    t.set(*e, 554, true);
    // Font width 2 is refused, and 4 is accepted.
    EXPECT_FALSE(t.set(*e, 145, QStringLiteral("2")).modified);
    t.set(*e, 145, QStringLiteral("4"));
    t.set(*e, 142, QStringLiteral("0200,0040"));
    // Item 336 changes only the x coordinate of the text position set just before.
    t.set(*e, 336, QStringLiteral("210"));
    t.set(*e, 135, false);
    EXPECT_EQ(e->cursorWhite, 1);
    EXPECT_EQ(e->displayNormal, 1);
    EXPECT_EQ(e->inverseColor, 90);
    EXPECT_EQ(e->fontWidth, 4);
    EXPECT_EQ(QPoint(e->textX, e->textY), QPoint(210, 40));
    EXPECT_EQ(e->keyCode, 0xFD00);
}

TEST(DataEntry, BrowseButtonsOpenThePickers) {
    test::TouchContext t;
    auto e = dataEntry();

    // No keyboard page yet: the area cannot be picked.
    t.browse(*e, 152);
    // With no keyboard page, browsing the area only shows one message and never asks for an area.
    EXPECT_EQ(t.ui.texts(), QStringList{strings::text(178)});
    EXPECT_TRUE(t.ui.areaRequests.isEmpty());

    // "Click to set": the keyboard page's picture, then its area on it.
    t.ui.files.push_back(QStringLiteral("/project/IMAGE/5_keys.bmp"));
    t.ui.areas.push_back(AreaCorners{10, 20, 210, 120});
    EXPECT_TRUE(t.browse(*e, 149).modified);
    ASSERT_EQ(t.ui.areaRequests.size(), 1)
        << t.ui.texts().join('|').toStdString() << e->keyboardPage;
    EXPECT_EQ(t.ui.areaRequests[0].picturePath, "/project/IMAGE/5_keys.bmp");
    // The page size of the area request comes from the context's 480 x 272 screen.
    EXPECT_EQ(t.ui.areaRequests[0].pageSize, QSize(480, 272));
    EXPECT_EQ(e->keyboardPage, 5);
    EXPECT_EQ(t.item(*e, 152).text(), "(10,20) (210,120)");

    // The display location on the control's page, with the keyboard drawn over it.
    t.ui.areas.push_back(AreaCorners{100, 150, 300, 250});
    t.browse(*e, 153);
    ASSERT_EQ(t.ui.areaRequests.size(), 2);
    const AreaRequest& location = t.ui.areaRequests[1];
    // The control sits on page 1, so its own picture is 1_main.bmp.
    EXPECT_EQ(location.picturePath, "/project/IMAGE/1_main.bmp");
    EXPECT_EQ(location.overlayPicture, "/project/IMAGE/5_keys.bmp");
    // The overlay source is the keyboard area: corners (10,20) and (210,120) give width 200 and
    // height 100.
    EXPECT_EQ(location.overlaySource, QRect(10, 20, 200, 100));
    // The current rectangle is the keyboard size at the stored position, which is still 0,0.
    EXPECT_EQ(location.current, (AreaCorners{0, 0, 200, 100}));
    EXPECT_EQ(QPoint(e->keyboardX, e->keyboardY), QPoint(100, 150));
    // The offset is the position minus the area's corner: (100,150) - (10,20) = (90,130).
    EXPECT_EQ(e->GetKeyboardOffset(), QPoint(90, 130));

    // The text position takes the upper right corner and offers "Show keyboard".
    t.ui.areas.push_back(AreaCorners{300, 10, 400, 40});
    t.browse(*e, 142);
    EXPECT_TRUE(t.ui.areaRequests[2].keyboardOption);
    // The text position takes the right x (400) and the top y (10) of the drawn rectangle.
    EXPECT_EQ(QPoint(e->textX, e->textY), QPoint(400, 10));

    // Cancel changes nothing.
    const QByteArray line = e->GetSaveLine();
    // No area is queued, so the picker returns nothing and the line is unchanged.
    t.browse(*e, 152);
    EXPECT_EQ(e->GetSaveLine(), line);
}

TEST(DataEntry, PickingWithTheKeyboardOnThisPageSaysSo) {
    test::TouchContext t;
    auto e = dataEntry();
    t.browse(*e, 153);
    // A new control's keyboard settings give message 382 and a picker without an overlay.
    EXPECT_EQ(t.ui.texts(), QStringList{strings::text(382)});
    ASSERT_EQ(t.ui.areaRequests.size(), 1);
    EXPECT_FALSE(t.ui.areaRequests[0].hasOverlay());

    e->keyboardPage = 5; // a page but no area
    t.browse(*e, 153);
    // A page without an area gives message 383 instead, again without an overlay.
    EXPECT_EQ(t.ui.texts().last(), strings::text(383));
    EXPECT_FALSE(t.ui.areaRequests[1].hasOverlay());
}

TEST(DataEntry, TouchOpensTheKeyboard) {
    auto e = dataEntry();
    e->keyboardPage = 5;
    e->keyboardLeft = 10;
    e->keyboardTop = 20;
    e->keyboardRight = 210;
    e->keyboardBottom = 120;
    e->keyboardX = 100;
    e->keyboardY = 150;
    e->setAudioNumber(QStringLiteral("2"));
    test::FakePreview preview;
    preview.pages = {0, 1, 5};
    preview.text = "old";
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.input, e.get());
    // Opening the keyboard clears any text left from earlier input.
    EXPECT_EQ(preview.text, "");
    EXPECT_EQ(preview.played, QList<int>{2});
    ASSERT_TRUE(preview.overlay);
    EXPECT_EQ(preview.overlay->page, 5);
    // The overlay area and position are taken straight from the keyboard corners and position.
    EXPECT_EQ(preview.overlay->area, QRect(10, 20, 200, 100));
    EXPECT_EQ(preview.overlay->position, QPoint(100, 150));
    // Registers 3 and 4 hold a pending page switch and stay zero when none is set.
    EXPECT_EQ(preview.registers.mid(3, 2).toHex(), "0000") << "no page switch";
    EXPECT_EQ(preview.page, 0);

    // The page switch waits in the page registers; the page stays.
    e->switchPage = 0x0103;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // The switch page is written as the word 0x0103 into registers 3 and 4.
    EXPECT_EQ(preview.registers.mid(3, 2).toHex(), "0103");
    EXPECT_EQ(preview.page, 0);
    EXPECT_TRUE(preview.shownPages.isEmpty());

    // A keyboard on the control's own page shows nothing over it.
    test::FakePreview here;
    here.pages = {0, 1, 5};
    e->keyboardElsewhere = 0;
    e->OnPreviewPress(PreviewPress::Release, {}, here);
    EXPECT_EQ(here.input, e.get());
    EXPECT_FALSE(here.overlay);
    // With the keyboard on the same page there is no overlay and the offset is zero.
    EXPECT_EQ(e->GetKeyboardOffset(), QPoint(0, 0));
}

TEST(DataEntry, KeysEditTheTypedText) {
    auto e = dataEntry();
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // Digits of the keycode keyboard carry the shifted character in the high byte.
    test::typeKeys(*e, preview, {0x2131, '2', '.', '5', '.', 0x5F2D, 0x41, 0xF3});
    // Traced: 0x2131 gives '1' from its low byte, the second '.' is ignored, 0x5F2D gives '-',
    // which goes in front of the number, and 0x41 adds nothing.
    EXPECT_EQ(preview.text, "-12.5");
    EXPECT_EQ(preview.textCursor, 5);
    test::typeKeys(*e, preview, {'-', 0xF2, 0xF2});
    // A second '-' removes the sign, and each 0xF2 deletes one character: "12.5" becomes "12." and
    // then "12".
    EXPECT_EQ(preview.text, "12");
    test::typeKeys(*e, preview, {0xF0});
    // Key 0xF0 closes input without writing anything.
    EXPECT_EQ(preview.input, nullptr);
    EXPECT_TRUE(preview.writes.isEmpty()) << "cancel writes nothing";
}

TEST(DataEntry, OkCommitsByTypeWithinTheLimits) {
    struct Case {
        const char* typed;
        int type, integerDigits, decimalDigits;
        bool limits;
        int lower, upper;
        QList<std::uint16_t> words; // from the address on; empty: nothing written
    };
    // Traced: "99.5" with one decimal becomes 995, "12.345" with two is cut to 1234, and "100.9"
    // is checked as 100 against the limit. -42 is stored as 0xFFD6. Type 1 keeps the last 8
    // digits, 23456789 = 0x0165EC15, high word first. Types 2 and 3 replace the high or low byte
    // of 0xABCD with 86 = 0x56. Type 4 writes 1234567890123 = 0x0000011F71FB04CB as four words.
    // Empty text writes 0.
    const Case cases[] = {
        {"99.5", 0, 8, 1, true, 0, 100, {995}},
        {"101", 0, 8, 1, true, 0, 100, {}},
        {"100.9", 0, 8, 0, true, 0, 100, {100}}, // the integer part is checked
        {"12.5", 0, 8, 2, false, 0, 0, {1250}},
        {"12.345", 0, 8, 2, false, 0, 0, {1234}},
        {"-42", 0, 8, 0, true, -50, 0, {0xFFD6}},
        {"123456789", 1, 8, 0, false, 0, 0, {0x0165, 0xEC15}}, // 23456789
        {"86", 2, 8, 0, false, 0, 0, {0x56CD}},
        {"86", 3, 8, 0, false, 0, 0, {0xAB56}},
        {"1234567890123", 4, 15, 0, false, 0, 0, {0x0000, 0x011F, 0x71FB, 0x04CB}},
        {"", 0, 8, 0, false, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        auto e = dataEntry();
        e->variableAddress = 0x40;
        e->variableType = c.type;
        e->integerDigits = c.integerDigits;
        e->decimalDigits = c.decimalDigits;
        e->limitEnabled = c.limits ? K::kLimitsOn : 0;
        e->lowerLimit = c.lower;
        e->upperLimit = c.upper;
        test::FakePreview preview;
        preview.memory[0x40] = 0xABCD;
        e->OnPreviewPress(PreviewPress::Release, {}, preview);
        test::typeKeys(*e, preview, test::keysOf(c.typed));
        // Key 0xF1 commits the typed text.
        test::typeKeys(*e, preview, {0xF1});
        if (c.words.isEmpty()) {
            EXPECT_TRUE(preview.writes.isEmpty()) << c.typed;
            // A value out of range writes nothing and keeps the keyboard and its text open.
            EXPECT_EQ(preview.input, e.get()) << "the keyboard stays open";
            EXPECT_EQ(preview.text, c.typed);
            continue;
        }
        ASSERT_EQ(preview.writes.size(), 1) << c.typed;
        EXPECT_EQ(preview.writes[0].first, 0x40);
        EXPECT_EQ(preview.writes[0].second, c.words) << c.typed;
        EXPECT_EQ(preview.input, nullptr);
    }
}

TEST(DataEntry, TypedTextIsDrawnRightAlignedAtItsPosition) {
    auto e = dataEntry();
    e->textX = 100;
    e->textY = 10;
    e->fontWidth = 8;
    e->textColor = 0x000000;
    test::FakePreview preview;
    preview.text = "12";
    preview.cursorOn = false;
    auto draw = [&] {
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        e->PaintPreviewText(painter, preview);
        return image;
    };
    e->displayNormal = 1;
    const QImage normal = draw();
    int leftmost = 160, rightmost = -1;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (normal.pixel(x, y) != qRgb(255, 255, 255)) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GE(leftmost, 100 - 16);
    // Two 8-pixel characters end before textX 100, so the text spans at most 16 pixels to its
    // left.
    EXPECT_LT(rightmost, 100);

    e->displayNormal = 0; // password: one "*" per character
    const QImage password = draw();
    preview.text = "**";
    e->displayNormal = 1;
    // Password mode draws the same image as the normal drawing of one "*" per character.
    EXPECT_EQ(password, draw());
    EXPECT_NE(password, normal);
}
