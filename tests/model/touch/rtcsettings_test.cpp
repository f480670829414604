/*
 * Tests the RTC settings control: its encoded display name, save line and record, the property
 * page with its keyboard page choice, digit entry into a date-time template that sets the preview
 * clock on OK, the rejection of incomplete or impossible times, and the right-aligned drawing of
 * the typed text with its cursor. Every test builds its control through rtcSettings at the same
 * bounds.
 */
#include "common/translations.h"
#include "model/keycodes.h"
#include "model/touch/rtcsettings.h"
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

using K = CDiagramEntityRTC;

std::unique_ptr<K> rtcSettings() {
    return test::placed<K>("RTC", 10, 20, 110, 60);
}

} // namespace

TEST(RtcSettings, NewControlLineAndRecord) {
    auto e = rtcSettings();
    // The name is compared as raw encoded bytes, not as a decoded string.
    EXPECT_EQ(e->GetDisplayName(), QByteArray("\xca\xb1\xd6\xd3\xc9\xe8\xd6\xc3")) << "GBK";
    EXPECT_EQ(e->GetSaveLine(), "RTC:10.000000,20.000000,110.000000,60.000000," +
                                    e->GetDisplayName() +
                                    ",RTC,0,-1,-1,65028,1,0,0,  0,0,0,16,0,1,-1,0,0,0,0,0,0,"
                                    "16777215;");
    // Bytes 16 to 19 FE 00 00 00, the keyboard page at 30 none.
    EXPECT_EQ(tailHex(*e), "fe00000000000000000000100001ffff"
                           "fe" +
                               QByteArray(30, '0'));

    e->textX = 0x1E0;
    e->textY = 0x20;
    e->textColor = 0x0000FF; // red
    e->fontNumber = 3;
    e->fontWidth = 24;
    e->cursorWhite = 1;
    e->keyboardPage = 7;
    e->keyboardLeft = 1;
    e->keyboardTop = 2;
    e->keyboardRight = 3;
    e->keyboardBottom = 4;
    e->keyboardX = 5;
    e->keyboardY = 6;
    // Traced from the new fields: 01e0 and 0020 are the text position, the 24-bit colour 0x0000FF
    // is packed into the word f800, then font 03 and width 0x18 (24), and the page 0007. The
    // second block holds the keyboard area corners 1 to 4 and the position 5, 6 as words.
    EXPECT_EQ(tailHex(*e), "fe00000001e00020f800031801010007"
                           "fe000100020003000400050006000000");
}

TEST(RtcSettings, PropertyPageAndKeyboardPageChoice) {
    test::TouchContext t;
    auto e = rtcSettings();
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369,  -442, 106, 135, 10004, 432, -148,
                          151,   149,   150,   152,   153,   -202, 142,  143, 144, 145,   146}));
    // A new control starts with "keyboard in the current page" unchecked.
    EXPECT_FALSE(t.item(*e, 151).checked());
    // "null", the page a new control has, is taken and puts the keyboard on its own page.
    EXPECT_TRUE(t.set(*e, 150, QStringLiteral("-1")).modified);
    EXPECT_EQ(e->keyboardElsewhere, 0);

    // Choosing a keyboard page by browsing unchecks "keyboard in the current page"; "null"
    // checks it again.
    e->keyboardElsewhere = 0;
    t.ui.files.push_back(QStringLiteral("/project/IMAGE/5_keys.bmp"));
    // Browsing takes the page number from the picked file name's "5_" prefix.
    EXPECT_TRUE(t.browse(*e, 150).modified);
    EXPECT_EQ(e->keyboardPage, 5);
    EXPECT_EQ(e->keyboardElsewhere, 1);
    EXPECT_FALSE(t.item(*e, 151).checked());
    t.set(*e, 150, QStringLiteral("-1"));
    EXPECT_EQ(e->keyboardElsewhere, 0);
    EXPECT_TRUE(t.item(*e, 151).checked());
    EXPECT_FALSE(t.item(*e, 150).readOnly) << "the page stays editable";

    t.set(*e, 142, QStringLiteral("0300,0010"));
    // Width 200 is refused, while 64 is accepted.
    EXPECT_FALSE(t.set(*e, 145, QStringLiteral("200")).modified) << "past the widest font";
    t.set(*e, 145, QStringLiteral("64"));
    t.set(*e, 146, strings::text(strings::ChoiceWhite));
    t.set(*e, 135, false);
    // "0300,0010" is read as the decimal point 300,10, not as hex.
    EXPECT_EQ(QPoint(e->textX, e->textY), QPoint(300, 10));
    EXPECT_EQ(e->fontWidth, 64) << "the widest ASCII font";
    EXPECT_EQ(e->cursorWhite, 1);
    EXPECT_EQ(e->keyCode, 0xFD04);
}

TEST(RtcSettings, DigitsFillTheTemplateAndOkSetsTheClock) {
    auto e = rtcSettings();
    e->keyboardPage = 5;
    e->keyboardRight = 100;
    e->keyboardBottom = 80;
    test::FakePreview preview;
    preview.pages = {0, 5};
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.input, e.get());
    // The template starts with "20" and leaves the cursor after it at index 2, where the year
    // digits go.
    EXPECT_EQ(preview.text, "20 *-**-** **:**:**");
    EXPECT_EQ(preview.textCursor, 2);
    ASSERT_TRUE(preview.overlay);
    EXPECT_EQ(preview.overlay->page, 5);

    test::typeKeys(*e, preview, test::keysOf("2507"));
    // The four digits fill the year and month, skipping the dash, so the cursor ends at index 8.
    EXPECT_EQ(preview.text, "2025-07-** **:**:**");
    EXPECT_EQ(preview.textCursor, 8);
    test::typeKeys(*e, preview, {keys::Backspace, 0x2137}); // the low byte counts
    // Backspace removes a digit, and 0x2137 adds one whose low byte is the character 7, so the
    // text is unchanged.
    EXPECT_EQ(preview.text, "2025-07-** **:**:**");
    test::typeKeys(*e, preview, test::keysOf("0913254599"));
    EXPECT_EQ(preview.text, "2025-07-09 13:25:45") << "a thirteenth digit changes nothing";
    // Twelve digit slots exist; after the first four, eight more fill the template and the cursor
    // stops at its end, 19.
    EXPECT_EQ(preview.textCursor, 19);
    EXPECT_TRUE(preview.clockSettings.isEmpty());
    test::typeKeys(*e, preview, {keys::Ok});
    EXPECT_EQ(preview.clockSettings,
              QList<QDateTime>{QDateTime(QDate(2025, 7, 9), QTime(13, 25, 45))});
    EXPECT_EQ(preview.input, nullptr);
    EXPECT_FALSE(preview.overlay);
}

TEST(RtcSettings, OkWithoutAValidTimeOnlyClosesTheKeyboard) {
    // The four cases are too few digits, month 13, February 30, and hour 24 with minute 60.
    for (const char* typed : {"25070913", "251309132545", "250230000000", "250709246000"}) {
        auto e = rtcSettings();
        test::FakePreview preview;
        e->OnPreviewPress(PreviewPress::Release, {}, preview);
        test::typeKeys(*e, preview, test::keysOf(typed));
        test::typeKeys(*e, preview, {keys::Ok});
        EXPECT_TRUE(preview.clockSettings.isEmpty()) << typed;
        EXPECT_EQ(preview.input, nullptr) << typed;
    }
}

TEST(RtcSettings, TypedTimeIsDrawnRightAlignedWithItsCursor) {
    auto e = rtcSettings();
    e->textX = 400;
    e->textY = 10;
    e->fontWidth = 8;
    test::FakePreview preview;
    preview.text = "2025-07-** **:**:**";
    preview.textCursor = 8;
    QImage image(480, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    e->PaintPreviewText(painter, preview);
    painter.end();
    int leftmost = 480, rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    // Nineteen characters of width 8 end at textX 400, so no pixel lies left of 400 - 152.
    EXPECT_GE(leftmost, 400 - 19 * 8);
    EXPECT_LT(rightmost, 400);
    // The cursor: a black bar at the ninth character's place.
    EXPECT_EQ(image.pixel(400 - 19 * 8 + 8 * 8, 12), qRgb(0, 0, 0));
}
