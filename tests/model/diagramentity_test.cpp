/*
 * Checks CDiagramEntity's text save line and its parser, the number conversions they use, the
 * binary config record, the key code and audio flags, hit testing, property sheet edits, painting
 * and behaviour in the preview. button makes a named entity with the given edges; record writes
 * its config record for a screen size, 800 × 480 by default; word reads a big-endian 16-bit value
 * from that record. Fake UI and preview objects from the test support supply file and key choices
 * and record the pages shown, the sounds played and the keys passed on.
 */
#include "common/bytes.h"
#include "common/strings.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "model/propertysheet.h"
#include "support/fakepreview.h"
#include "support/fakeui.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <climits>
#include <cmath>

using namespace tavo;

namespace {

std::unique_ptr<CDiagramEntity> button(double l, double t, double r, double b) {
    auto e = std::make_unique<CDiagramEntity>();
    e->SetDisplayName("Button");
    e->SetCanvasName("Button");
    e->SetBounds(l, t, r, b);
    return e;
}

// The screen size is passed because edges on the screen border are written differently, as
// EntityRecord shows.
QByteArray record(const CDiagramEntity& e, int w = 800, int h = 480) {
    ByteWriter out;
    e.WriteConfigRecord(out, {w, h});
    return out.data();
}

unsigned word(const QByteArray& bytes, int offset) {
    // High byte first: the bytes 0x01 0x2C give 300.
    return (unsigned(uchar(bytes[offset])) << 8) | uchar(bytes[offset + 1]);
}

} // namespace

TEST(EntityText, NewButtonLineAndEscapedNamesRoundTrip) {
    auto e = button(10, 20, 110, 60);
    e->pageNumber = 3;
    // After the four edges with six decimals and the two names come groupId 0, switchPage -1,
    // effectPage -1, keyCode 0, pageNumber 3 and flags 0, the order the parse test below confirms.
    EXPECT_EQ(e->GetSaveLine(),
              "basic:10.000000,20.000000,110.000000,60.000000,Button,Button,0,-1,-1,0,3,0;");

    e->SetDisplayName("a:b;c,d\r\ne");
    e->SetCanvasName("\\x,");
    const QByteArray line = e->GetSaveLine();
    // Colon, semicolon, comma and CR LF become named escapes so that the line's separators stay
    // unambiguous, and the backslash in the canvas name still round-trips.
    EXPECT_TRUE(line.contains("a\\colonb\\semicolonc\\commad\\newlinee"));
    CDiagramEntity back;
    ASSERT_TRUE(back.ParseLine(line));
    EXPECT_EQ(back.GetDisplayName(), "a:b;c,d\r\ne");
    EXPECT_EQ(back.GetCanvasName(), "\\x,");
    EXPECT_EQ(back.GetSaveLine(), line);
}

TEST(EntityText, ParsingRulesAndSizeRepair) {
    CDiagramEntity e;
    // No trailing semicolon is required. The 2 × 2 rectangle grows to 6 × 6 from its top-left
    // corner, so right becomes 1 + 6 and bottom 2 + 6.
    ASSERT_TRUE(e.ParseLine("basic:1,2,3,4,a,b,0,-1,-1,0,0,0"));
    EXPECT_EQ(e.right(), 7); // minimum size 6 x 6 repairs the rectangle
    EXPECT_EQ(e.bottom(), 8);

    CDiagramEntity f;
    // Fields after the flags are ignored. The six numbers map in order to groupId, switchPage,
    // effectPage, keyCode, pageNumber and flags.
    ASSERT_TRUE(f.ParseLine("basic:1.5,2,30,40,a,b,7,5,6,241,9,1026,extra,fields;"));
    EXPECT_EQ(f.left(), 1.5);
    EXPECT_EQ(f.groupId, 7);
    EXPECT_EQ(f.switchPage, 5);
    EXPECT_EQ(f.effectPage, 6);
    EXPECT_EQ(f.keyCode, 241);
    EXPECT_EQ(f.pageNumber, 9);
    EXPECT_EQ(f.flags, 1026u);
    // Integers are read from the leading digits, as 12 from "12abc".
    EXPECT_EQ(parseIntField("12abc"), 12);

    // Coordinates beyond the 16-bit screen range are clamped into it, and stay so when saved.
    CDiagramEntity huge;
    ASSERT_TRUE(huge.ParseLine("basic:-2147483648,1e300,1e10,-1e10,a,b,0,-1,-1,0,0,0"));
    // Left -2147483648 clamps to 0 and right 1e10 to 65535, which QRect shows as 65534. Top 1e300
    // clamps to 65535 and bottom -1e10 to 0, which the 6-unit minimum then moves to 65541, shown
    // as 65540.
    EXPECT_EQ(huge.GetBounds(), QRect(QPoint(0, 65535), QPoint(65534, 65540)));
    CDiagramEntity again;
    ASSERT_TRUE(again.ParseLine(huge.GetSaveLine()));
    // Parsing and saving a second time gives the same line, so the clamped values are stable.
    EXPECT_EQ(again.GetSaveLine(), huge.GetSaveLine());

    // Rejected: 11 fields, a keyword of another kind, a colon inside the fields, and no fields at
    // all.
    for (const char* bad : {"basic:1,2,3,4,a,b,0,-1,-1,0,0", "valueInput:1,2,3,4,a,b,0,-1,-1,0,0,0",
                            "basic:1,2:3,4,a,b,0,-1,-1,0,0,0", "basic:", "basic"}) {
        CDiagramEntity g;
        EXPECT_FALSE(g.ParseLine(bad)) << bad;
        // A fresh entity's right edge is 6, so this shows the failed parse wrote nothing.
        EXPECT_EQ(g.right(), 6) << "a rejected line leaves the entity unchanged";
    }
}

// The text form's numbers are read and written in place; the results must be those of Qt's
// conversions, which earlier versions used and whose files are around.
TEST(EntityText, NumberFieldsMatchTheLibraryConversions) {
    // The values cover signed zero, rounding at the sixth decimal, magnitudes near 1e15 and
    // beyond, infinities and NaN, and all of them must print as Qt prints them.
    for (double value : {0.0,         -0.0, 1.0,    70.0,           -5.0,    1.5,        -2.25,
                         0.1,         1e-7, 5e-7,   123456.7890125, 65535.0, 1e14 + 0.5, 1e15 - 1,
                         -(1e15 - 1), 1e15, -1e300, 1e300,          qInf(),  -qInf(),    qQNaN()})
        EXPECT_EQ(formatDoubleField(value), QByteArray::number(value, 'f', 6)) << value;

    // What Qt reads from the longest number-like prefix, 0 when that is no number.
    auto qtRead = [](const QByteArray& prefix) {
        bool ok = false;
        const double value = prefix.toDouble(&ok);
        // An overflow such as 1e400 is not finite, so it too counts as 0.
        return ok && std::isfinite(value) ? value : 0.0;
    };
    const struct {
        QByteArray text;
        QByteArray prefix;
    } doubles[] = {{"70.000000", "70.000000"},
                   {"-0", "-0"},
                   {"0.1", "0.1"},
                   {" \t12.5x", "12.5"},
                   {"+3", "+3"},
                   {"1.", "1."},
                   {".5", ".5"},
                   {"-.25", "-.25"},
                   {"1e3", "1e3"},
                   {"2E-2;", "2E-2"},
                   {"1e", "1"},
                   {"1e400", "1e400"},
                   {"", ""},
                   {"-", "-"},
                   {".", "."},
                   {"abc", ""},
                   {"1234567890123456.5", "1234567890123456.5"},
                   {"9007199254740993", "9007199254740993"},
                   {"12345678901234567890", "12345678901234567890"},
                   {"-99999999999999999999.000", "-99999999999999999999.000"}};
    // parseDoubleField gets the whole text, while the expectation is Qt's reading of just the
    // prefix. So the parser must skip leading blanks and stop at the first character that cannot
    // continue a number, as "1e" reads as 1.
    for (const auto& c : doubles) {
        const double read = parseDoubleField(c.text);
        const double expected = qtRead(c.prefix);
        EXPECT_EQ(read, expected) << c.text.constData();
        // The sign bit is compared separately because -0 equals 0 under EXPECT_EQ.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << c.text.constData();
    }

    const struct {
        QByteArray text;
        int value;
    } ints[] = {{"12abc", 12},
                {"  -7", -7},
                {"+5", 5},
                {"\xa0 9", 9},
                {"2147483647", 2147483647},
                {"2147483648", 2147483647},
                {"-2147483648", INT_MIN},
                {"-99999999999", INT_MIN},
                {"x1", 0},
                {"", 0},
                {"-", 0}};
    // Leading whitespace, including a 0xA0 byte, is skipped. Values past the int range clamp to
    // INT_MAX or INT_MIN, and text without digits reads as 0.
    for (const auto& c : ints)
        EXPECT_EQ(parseIntField(c.text), c.value) << c.text.constData();
}

TEST(EntityRecord, HeaderMarksPerKind) {
    struct Case {
        int key;   // external key code or -1
        int audio; // audio number or -1
        unsigned a, b, c, d;
    } cases[] = {
        {-1, -1, 100, 50, 200, 80},
        {0xA5, -1, 0x8000 | (2 << 10) | 100, (0x25 << 10) | 50, 200, 80},
        {-1, 0x83F, 0x4000 | 100, 50, (0x20 << 10) | 200, (0x3F << 10) | 80},
        {0xA5, 0x83F, 0xC000 | (2 << 10) | 100, (0x25 << 10) | 50, (0x20 << 10) | 200,
         (0x3F << 10) | 80},
    };
    // Each case builds a 100 × 30 button at (100, 50) on page 2 and checks all eight words of its
    // 16-byte record.
    for (const Case& c : cases) {
        auto e = button(100, 50, 200, 80);
        e->pageNumber = 2;
        if (c.key >= 0)
            e->setExternalKeyCode(QString::number(c.key));
        if (c.audio >= 0)
            e->setAudioNumber(QString::number(c.audio));
        const QByteArray r = record(*e);
        ASSERT_EQ(r.size(), 16);
        EXPECT_EQ(word(r, 0), 2u);
        // A key code sets bit 15 of the left word and is split across two words: 0xA5 puts its top
        // two bits, 2, at bit 10 of the left word and its low six, 0x25, at bit 10 of the top
        // word. An audio number sets bit 14 and puts its two six-bit halves, 0x20 and 0x3F from
        // 0x83F, at bit 10 of the right and bottom words.
        EXPECT_EQ(word(r, 2), c.a) << e->kind();
        EXPECT_EQ(word(r, 4), c.b) << e->kind();
        EXPECT_EQ(word(r, 6), c.c) << e->kind();
        EXPECT_EQ(word(r, 8), c.d) << e->kind();
        EXPECT_EQ(word(r, 10), 0xFFFFu);
        EXPECT_EQ(word(r, 12), 0xFFFFu);
        EXPECT_EQ(word(r, 14), 0u);
    }
    auto edge = button(700, 400, 800, 480);
    const QByteArray r = record(*edge);
    EXPECT_EQ(word(r, 6), 799u) << "a right edge on the screen border is written as width - 1";
    EXPECT_EQ(word(r, 8), 479u);

    // A marked control keeps 10 bits of each corner: on a 1024-wide screen its right edge on
    // the border is the last pixel, 1023, which fits.
    auto marked = button(1000, 0, 1024, 20);
    marked->setExternalKeyCode(QStringLiteral("5"));
    // recordProblem returns empty text when the record can be written and a description otherwise.
    EXPECT_EQ(marked->recordProblem({1024, 600}), QString());
    EXPECT_EQ(word(record(*marked, 1024, 600), 6) & 0x3FF, 1023u);
    // With width 1100 the edge stays 1024, which does not fit in 10 bits.
    EXPECT_NE(marked->recordProblem({1100, 600}), QString()) << "1024 is not the border there";
}

TEST(EntityFlags, KeyCodeAndAudioEditsKeepEachOther) {
    CDiagramEntity e;
    // The audio number is taken from the leading digits of a file name such as "12.WAV".
    e.setAudioNumber(QStringLiteral("12.WAV"));
    e.setExternalKeyCode(QStringLiteral("200"));
    // kind() follows the flags: 6 with both a key code and audio, 4 with audio only and 0 with
    // neither; "null" clears a value.
    EXPECT_EQ(e.kind(), 6);
    EXPECT_EQ(e.audioNumber(), 12);
    EXPECT_EQ(e.externalKeyCode(), 200);
    e.setExternalKeyCode(QStringLiteral("null"));
    EXPECT_EQ(e.kind(), 4);
    e.setAudioNumber(QStringLiteral("null"));
    EXPECT_EQ(e.kind(), 0);
}

TEST(EntityHitTest, HandlesWinOverBodyAndHiddenEntitiesAreNeverHit) {
    auto e = button(10, 10, 110, 60);
    const QRect r = e->GetBounds();
    // The button covers x 10..109 and y 10..59. Points on its corners and edge midpoints hit
    // resize handles rather than the body.
    EXPECT_EQ(e->HitTest(QPoint(50, 30)), HitBody);
    EXPECT_EQ(e->HitTest(QPoint(109, 59)), HitBottomRight);
    EXPECT_EQ(e->HitTest(QPoint(10, 10)), HitTopLeft);
    EXPECT_EQ(e->HitTest(QPoint(60, 10)), HitTopMiddle);
    EXPECT_EQ(e->HitTest(QPoint(200, 200)), HitNone);
    // The handle is a 6 × 6 square around the midpoint of the right edge, x 107..112 and y 32..37.
    EXPECT_EQ(e->GetHandleRect(HitRightMiddle, r), QRect(QPoint(107, 32), QPoint(112, 37)));
    e->visible = false;
    // A hidden entity returns HitNone even inside its bounds.
    EXPECT_EQ(e->HitTest(QPoint(50, 30)), HitNone);
}

TEST(EntityProperties, EditsThroughTheSheet) {
    test::FakeUi ui;
    EditContext context;
    context.screenWidth = 480;
    context.screenHeight = 272;
    context.pageNumbers = {0, 4};
    context.ui = &ui;
    auto e = button(10, 20, 110, 60);
    PropertySheet sheet;
    e->FillPropertyGrid(sheet, context, true);
    ASSERT_EQ(sheet.categories().size(), 2u);
    EXPECT_EQ(sheet.categories()[0].caption, QStringLiteral("Range setting"));
    // The control may reach the page's right and bottom edges.
    EXPECT_EQ(sheet.find(strings::XCoordinate)->maximum, 480 - 100);
    EXPECT_EQ(sheet.find(strings::Height)->maximum, 272 - 20);
    // The page list offers "null" for no switch, then each page number of the context.
    EXPECT_EQ(sheet.find(strings::PageSwitch)->entries, QStringList({"null", "0", "4"}));
    PropertyItem keys = *sheet.find(strings::Keys);
    // Keys is edited as four hex digits. Three digits or a non-hex letter are refused, while lower
    // case is accepted.
    EXPECT_EQ(keys.text(), QStringLiteral("0000"));
    EXPECT_TRUE(keys.acceptsText(QStringLiteral("00f1")));
    EXPECT_FALSE(keys.acceptsText(QStringLiteral("00G1")));
    EXPECT_FALSE(keys.acceptsText(QStringLiteral("0F1")));

    keys.value = QStringLiteral("00F1");
    // A committed key code is stored as 0xF1 and asks for the sheet to be refilled.
    NotifyResult result = e->OnPropertyNotify(ValueCommitted, keys, context);
    EXPECT_TRUE(result.handled && result.refill);
    EXPECT_EQ(e->keyCode, 0xF1);

    PropertyItem x = *sheet.find(strings::XCoordinate);
    x.value = QStringLiteral("30");
    EXPECT_TRUE(e->OnPropertyNotify(TextTyping, x, context).handled); // applied while typing
    // The move keeps the width of 100, so the right edge follows to 130.
    EXPECT_EQ(e->left(), 30);
    EXPECT_EQ(e->right(), 130);

    PropertyItem page = *sheet.find(strings::PageSwitch);
    page.value = QStringLiteral("4");
    e->OnPropertyNotify(ValueCommitted, page, context);
    EXPECT_EQ(e->switchPage, 4);
    page.value = QStringLiteral("null");
    e->OnPropertyNotify(ValueCommitted, page, context);
    EXPECT_EQ(e->switchPage, -1);
    // "null" is stored as -1, which the record writes as 0xFFFF in word 10.
    EXPECT_EQ(word(record(*e), 10), 0xFFFFu);

    ui.files.push_back(QStringLiteral("/p/IMAGE/12_start.bmp"));
    PropertyItem effect = *sheet.find(strings::ButtonEffect);
    // Browsing for the effect takes the leading number of the chosen file's name, 12 from
    // "12_start.bmp", and refills the sheet.
    EXPECT_TRUE(e->OnPropertyNotify(BrowsePressed, effect, context).refill);
    EXPECT_EQ(e->effectPage, 12);

    ui.keyCodes.push_back(0xF2);
    // Browsing for keys takes the code the UI hands out next, 0xF2.
    e->OnPropertyNotify(BrowsePressed, keys, context);
    EXPECT_EQ(e->keyCode, 0xF2);

    PropertyItem name = *sheet.find(strings::NameDefinition);
    name.value = QStringLiteral("Start");
    // One name edit sets both the display name and the canvas name.
    e->OnPropertyNotify(ValueCommitted, name, context);
    EXPECT_EQ(e->GetDisplayName(), "Start");
    EXPECT_EQ(e->GetCanvasName(), "Start");
}

TEST(EntityPaint, TranslucentBoxInTheKindColour) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    auto e = button(5, 5, 35, 35);
    PaintSettings settings;
    settings.showText = false;
    {
        QPainter painter(&image);
        // PaintZoomed at zoom 1.0 with text turned off paints only the box.
        e->PaintZoomed(painter, 1.0, settings);
    }
    const QColor inside = image.pixelColor(20, 20);
    // Yellow at alpha 100 over white.
    EXPECT_EQ(inside.red(), 255);
    EXPECT_EQ(inside.green(), 255);
    // Blending alpha 100 over white leaves red and green at 255 and blue at about 255 × (1 −
    // 100/255) = 155; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(inside.blue(), 255 - 100, 2);
    // (2, 2) lies outside the box, which starts at 5, so it stays white.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

namespace {

// An input control of the preview that records the keys it is handed.
class KeyRecorder : public CDiagramEntity {
public:
    // Records each key it is handed.
    void OnPreviewKey(int keyCode, PreviewState&) override { keys << keyCode; }
    QList<int> keys;
};

} // namespace

TEST(EntityPreview, ButtonActsOnReleaseWithAudioKeysAndPages) {
    struct Case {
        int switchPage;
        bool audio;
        bool inputOpen;
        QList<int> shown;
        QList<int> played;
        QList<int> keys;
    } cases[] = {
        {2, false, false, {2}, {}, {}},
        {2, true, false, {2}, {12}, {}},
        {9, true, false, {}, {12}, {}}, // no such page: only the audio
        {-1, false, false, {}, {}, {}},
        {2, true, true, {}, {12}, {0xF1}}, // an open keyboard takes the key instead
    };
    // In each case the button is pressed, held and moved inside before the release, with pages 0,
    // 1 and 2 in the preview and key code 0xF1.
    for (const Case& c : cases) {
        test::FakePreview preview;
        preview.pages = {0, 1, 2};
        KeyRecorder input;
        if (c.inputOpen)
            preview.input = &input;
        auto e = button(10, 10, 50, 30);
        e->switchPage = c.switchPage;
        e->keyCode = 0xF1;
        if (c.audio)
            e->setAudioNumber(QStringLiteral("12.wav"));
        for (PreviewPress press : {PreviewPress::Press, PreviewPress::Hold, PreviewPress::Move})
            e->OnPreviewPress(press, {20, 20}, preview);
        EXPECT_TRUE(preview.shownPages.isEmpty() && preview.played.isEmpty())
            << "nothing happens before the release";
        // On release the audio, if set, is played. With an input control open, the control
        // receives the key code and no page is shown; otherwise switchPage is shown when it is one
        // of the preview's pages.
        e->OnPreviewPress(PreviewPress::Release, {20, 20}, preview);
        EXPECT_EQ(preview.shownPages, c.shown) << c.switchPage;
        EXPECT_EQ(preview.played, c.played) << c.switchPage;
        EXPECT_EQ(input.keys, c.keys) << c.switchPage;
    }
}
