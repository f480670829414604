/*
 * Checks the RTC display kind and its record, which writes VP 0 even when VP is set and keeps the
 * date format as text. It covers the letters formatTime replaces, drawing the preview clock with a
 * fake font, and the checks on the format entry. formatTime turns Y, M, D, H, Q, S and W into
 * year, month, day, hour, minute, second and weekday, and copies other characters such as %
 * unchanged.
 */
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariatertc.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateRTC;

std::unique_ptr<V> rtcDisplay() {
    return test::createKind<V>("RTCDisp");
}

} // namespace

TEST(RtcDisplayRecord, DefaultsAndFixedVp) {
    auto v = rtcDisplay();
    EXPECT_EQ(v->GetDisplayName(), "RTC display");
    EXPECT_EQ(test::recordHex(*v), "5a12ffff000d0000"
                                   "000a0014f8000010" +
                                       QByteArray("Y-M-D H:Q:S W").toHex() + "000000");
    v->VP = 0x1234; // from a hand-edited line: the record still says RTC display
    v->dateFormat = "YYYYMMDDHHQQSSWW";
    const QByteArray bytes = test::record(*v);
    // Bytes 6 and 7 stay 0 despite VP 0x1234, and the registry still finds the kind from these
    // bytes.
    EXPECT_EQ(bytes.mid(6, 2).toHex(), "0000");
    EXPECT_EQ(bytes.mid(16), "YYYYMMDDHHQQSSWW") << "16 characters fill the field";
    EXPECT_EQ(KindRegistry::byVariableRecord(bytes)->keyword, QByteArray("RTCDisp"));
    V back;
    back.ReadConfigRecord(bytes, 0, nullptr);
    EXPECT_EQ(back.dateFormat, v->dateFormat);
    EXPECT_EQ(back.GetBounds(), QRect(10, 20, 70, 30));
}

TEST(RtcDisplayValues, FormatLetters) {
    const QDateTime friday(QDate(2015, 5, 15), QTime(12, 0, 0));
    EXPECT_EQ(V::formatTime("Y-M-D H:Q:S W", friday), "2015-05-15 12:00:00 FRI");
    // Year 987 is padded to four digits, and the weekday comes out as three capital letters.
    const QDateTime sunday(QDate(987, 1, 7), QTime(3, 4, 5));
    EXPECT_EQ(V::formatTime("W D.M.Y HQS %", sunday), "SUN 07.01.0987 030405 %");
}

TEST(RtcDisplayValues, DrawsTheClockOfThePreview) {
    // A font of width-4 glyphs in which only '1' has ink (its top row).
    QByteArray data(AsciiFont::setOffset(5), '\0');
    data['1' * 8] = char(0xF0);
    test::FakePreview preview;
    preview.fonts.insert(2, AsciiFont(data));
    // H:M is hour and month, so 11 o'clock on 2 January prints 11:01.
    preview.clock = QDateTime(QDate(2024, 1, 2), QTime(11, 0, 0));
    V v;
    v.SetBounds(3, 4, 60, 30);
    v.fontNumber = 2;
    v.fontX = 4;
    v.dateFormat = "H:M";
    v.textColor = 0;
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    v.PaintWithValues(painter, 1.0, preview);
    painter.end();
    // "11:01": the ones at places 0, 1 and 4.
    for (int x = 0; x < 30; ++x) {
        // Each character takes a 4-pixel cell starting at the box left, x 3. Only the cells
        // holding a 1 have ink on the top row, y 4.
        const int place = (x - 3) / 4;
        const bool one = x >= 3 && (place == 0 || place == 1 || place == 4);
        EXPECT_EQ(image.pixel(x, 4) == qRgb(0, 0, 0), one) << x;
    }
}

class RtcDisplayEdit : public test::KindEdit<V> {
protected:
    RtcDisplayEdit() : test::KindEdit<V>(rtcDisplay()) {}
};

TEST_F(RtcDisplayEdit, SheetAndFormatChecks) {
    EXPECT_EQ(itemIds(1), QList<int>({106, 232, 143, 144, 145, 323}));
    EXPECT_EQ(sheet.find(143)->description, strings::text(488));
    EXPECT_EQ(sheet.find(144)->description, strings::text(489));

    EXPECT_TRUE(edit(323, QStringLiteral("H:Q"), TextTyping).modified);
    EXPECT_EQ(v->dateFormat, "H:Q");
    // Sixteen characters is the most. A seventeenth is refused, handled but not modified.
    edit(323, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(v->dateFormat, "0123456789ABCDEF");
    const NotifyResult refused = edit(323, QStringLiteral("0123456789ABCDEFG"));
    EXPECT_TRUE(refused.handled && !refused.modified);
    EXPECT_EQ(v->dateFormat, "0123456789ABCDEF");
    // A non-ASCII character is refused too, and the two refusals leave messages 306 and 307 in the
    // UI.
    edit(323, QString::fromUtf8("年Y"));
    EXPECT_EQ(v->dateFormat, "0123456789ABCDEF");
    EXPECT_EQ(ui.texts(), QStringList({strings::text(306), strings::text(307)}));
}
