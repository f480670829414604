/*
 * Tests for the basic graphics control, which runs a list of drawing commands stored in memory
 * from VP. Each list holds a command word, an item count, then the items. The tests check the
 * default record, the primitive and item count of each command, dashed lines, and lists cut short
 * by the end of memory. They also check the sheet's dash items, which are read-only until the
 * check box is set. draw() stores the words in a FakePreview, runs drawCommands onto a white image
 * and returns the picture with its report.
 */
#include "model/kindregistry.h"
#include "model/variables/dispvariategraph.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;

namespace {

using V = CDispVariateGraph;

// Colours as 16-bit RGB565 words, and the QRgb each one becomes when painted; green's six bits
// give 0xFC.
constexpr int kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;
const QRgb red = qRgb(0xF8, 0, 0), green = qRgb(0, 0xFC, 0), blue = qRgb(0, 0, 0xF8);
const QRgb white = qRgb(255, 255, 255);

struct Drawn {
    QImage image;
    V::Report report;
    // Counts every pixel that is no longer white.
    int painted() const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != white;
        return count;
    }
};

// Runs the command list stored from VP on in a control covering (0, 0)-(100, 100).
Drawn draw(const QList<int>& words, int vp = 0x100, const V& control = V()) {
    test::FakePreview preview;
    // Words that would fall past address 0xFFFF are not stored.
    for (int i = 0; i < words.size() && vp + i <= 0xFFFF; ++i)
        preview.memory[size_t(vp + i)] = std::uint16_t(words[i]);
    QImage picture(20, 20, QImage::Format_RGB32);
    // Picture 7, solid green, is what the cut-out command copies from.
    picture.fill(QColor(0, 0xFC, 0));
    preview.pictures.insert(7, picture);
    V v;
    v.SetBounds(0, 0, 100, 100);
    v.VP = vp;
    // Only the dash settings are taken from the given control.
    v.dashEnabled = control.dashEnabled;
    v.dash1On = control.dash1On;
    v.dash1Off = control.dash1Off;
    v.dash2On = control.dash2On;
    v.dash2Off = control.dash2Off;
    // The image is larger than the 100 x 100 area, so anything drawn outside the area would show.
    Drawn drawn{QImage(120, 120, QImage::Format_RGB32), {}};
    drawn.image.fill(white);
    QPainter painter(&drawn.image);
    drawn.report = v.drawCommands(painter, preview);
    return drawn;
}

} // namespace

TEST(BasicGraphicsRecord, DefaultsByteForByte) {
    auto created = KindRegistry::create(*KindRegistry::byKeyword("Graph"), 0);
    created->SetBounds(10, 20, 110, 60);
    EXPECT_EQ(created->GetDisplayName(), "Basic graphics");
    EXPECT_EQ(test::recordHex(*created), "5a21ffff00050000"
                                         "000a0014006e003c"
                                         "0001010101" +
                                             QByteArray(22, '0'));
}

TEST(BasicGraphicsValues, EachCommandDrawsItsPrimitive) {
    struct Case {
        const char* what;
        QList<int> words;
        QList<std::pair<QPoint, QRgb>> pixels;
        int painted; // pixels changed in all
        // Items the report counts, and pixels changed in all; a painted value of -1 means the
        // count is not checked.
        int items;
    } cases[] = {
        {"dots inside the area only",
         {0x01, 2, 10, 10, kRed, 500, 10, kRed},
         {{{10, 10}, red}},
         1,
         2},
        {"0xFF00 ends the list",
         {0x01, 5, 10, 10, kRed, 0xFF00, 1, kRed, 20, 20, kRed},
         {{{10, 10}, red}, {{20, 20}, white}},
         1,
         1},
        {"0xFExx skips an item", {0x01, 2, 0xFE00, 5, kRed, 30, 30, kRed}, {{{30, 30}, red}}, 1, 1},
        {"zeros end the list", {0x01, 3, 4, 4, kRed, 0, 0, 0, 6, 6, kRed}, {{{4, 4}, red}}, 1, 1},
        {"polyline",
         {0x02, 2, kBlue, 10, 10, 20, 10, 20, 20},
         {{{10, 10}, blue}, {{15, 10}, blue}, {{20, 15}, blue}, {{20, 20}, blue}},
         21,
         2},
        {"rectangle outline",
         {0x03, 1, 10, 10, 20, 15, kGreen},
         {{{10, 10}, green}, {{20, 15}, green}, {{15, 12}, white}},
         30,
         1},
        {"filled rectangle",
         {0x04, 1, 12, 11, 10, 10, kRed},
         {{{10, 10}, red}, {{12, 11}, red}},
         6,
         1},
        {"circle",
         {0x05, 1, 50, 50, 10, kRed},
         {{{60, 50}, red}, {{50, 40}, red}, {{50, 50}, white}},
         -1,
         1},
        {"picture cut-out",
         {0x06, 1, 7, 2, 2, 4, 3, 98, 98},
         {{{98, 98}, green}, {{99, 99}, green}, {{97, 98}, white}},
         4,
         1},
        {"walked without drawing", {0x07, 2, 1, 2, 3, 4, 5, 6}, {}, 0, 2},
        {"vertical lines until y0 equals y1",
         {0x09, 3, kRed, 5, 1, 4, kRed, 9, 2, 2, kRed, 7, 1, 4},
         {{{5, 1}, red}, {{5, 4}, red}, {{7, 1}, white}},
         4,
         1},
        {"segments until both points are equal",
         {0x0A, 2, kBlue, 0, 0, 3, 3, kBlue, 8, 8, 8, 8},
         {{{0, 0}, blue}, {{3, 3}, blue}},
         4,
         1},
        {"arc clockwise from twelve o'clock",
         {0x0B, 1, kRed, 50, 50, 10, 0, 180},
         {{{50, 40}, red}, {{60, 50}, red}, {{40, 50}, white}, {{50, 60}, white}},
         -1,
         1},
        {"arc through twelve o'clock",
         {0x0B, 1, kRed, 50, 50, 10, 540, 180},
         {{{40, 50}, red}, {{50, 40}, red}, {{60, 50}, red}, {{50, 60}, white}},
         -1,
         1},
        {"one-bit picture",
         {0x0E, 1, 0, 0, 16, 2, kRed, kBlue, 0x8001, 0x0000},
         {{{0, 0}, red}, {{1, 0}, blue}, {{15, 0}, red}, {{0, 1}, blue}},
         32,
         1},
        {"one-bit picture with equal colours is transparent",
         {0x0E, 1, 0, 0, 16, 1, kRed, kRed, 0x8001},
         {{{0, 0}, red}, {{1, 0}, white}},
         2,
         1},
        {"a circle far larger than the screen, where it crosses the area",
         {0x05, 1, 50, 60050, 60000, kRed},
         {{{50, 50}, red}, {{50, 49}, white}, {{0, 50}, red}, {{99, 50}, red}},
         -1,
         1},
        {"a line far longer than the screen, inside the area",
         {0x0A, 1, kBlue, 0, 0, 65000, 65000},
         {{{0, 0}, blue}, {{99, 99}, blue}},
         100,
         1},
        {"pixel block, then an end mark",
         {0x0F, 2, 3, 4, 2, 1, kRed, kGreen, 320, 0, 1, 1, kRed},
         {{{3, 4}, red}, {{4, 4}, green}},
         2,
         1},
    };
    for (const Case& c : cases) {
        const Drawn drawn = draw(c.words);
        for (const auto& [point, colour] : c.pixels)
            EXPECT_EQ(drawn.image.pixel(point), colour)
                << c.what << " at " << point.x() << "," << point.y();
        if (c.painted >= 0) {
            EXPECT_EQ(drawn.painted(), c.painted) << c.what;
        }
        EXPECT_EQ(drawn.report.items, c.items) << c.what;
        EXPECT_FALSE(drawn.report.truncated) << c.what;
    }
}

TEST(BasicGraphicsValues, DashPatternOnLines) {
    V dashed;
    dashed.dashEnabled = V::kDashOn;
    dashed.dash1On = 16;
    dashed.dash1Off = 4;
    dashed.dash2On = 16;
    dashed.dash2Off = 4;
    const Drawn drawn = draw({0x0A, 1, kRed, 0, 50, 99, 50}, 0x100, dashed);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(drawn.image.pixel(x, 50) == red, x % 20 < 16) << x;

    // Zero lengths in every dash field fall back to a solid line.
    dashed.dash1On = dashed.dash1Off = dashed.dash2On = dashed.dash2Off = 0; // a damaged record
    EXPECT_EQ(draw({0x0A, 1, kRed, 0, 50, 99, 50}, 0x100, dashed).painted(), 100)
        << "an empty pattern draws solid lines";
}

TEST(BasicGraphicsValues, ListsStopAtTheEndOfTheMemory) {
    QList<int> words{0x01, 100};
    for (int i = 0; i < 100; ++i)
        words << 1 << 1 << kRed;
    Drawn drawn = draw(words, 0xFFF0);
    // From 0xFFF0 there are 16 words. The command and count take two, and the 14 left hold four
    // three-word items with the report flagged as truncated.
    EXPECT_EQ(drawn.report.items, 4) << "14 words after the count hold four items";
    EXPECT_TRUE(drawn.report.truncated);

    // The block's header fits before the end but its rows would not, so nothing is painted.
    drawn = draw({0x0F, 1, 0, 0, 200, 200}, 0xFFF0); // the block's rows run past the end
    EXPECT_EQ(drawn.painted(), 0);
    EXPECT_TRUE(drawn.report.truncated);

    // Only the command word fits at 0xFFFF, with no count: nothing is drawn and the list is not
    // flagged as truncated.
    drawn = draw({0x01}, 0xFFFF);
    EXPECT_EQ(drawn.report.items, 0);
    EXPECT_FALSE(drawn.report.truncated) << "VP 0xFFFF draws nothing";
}

class BasicGraphicsEdit : public test::KindEdit<V> {
protected:
    BasicGraphicsEdit() : test::KindEdit<V>(std::make_unique<V>()) {}
};

TEST_F(BasicGraphicsEdit, DashItemsFollowTheCheckBox) {
    EXPECT_EQ(itemIds(1), QList<int>({106, 232, 138, 352, 353, 354, 355, 356}));
    EXPECT_TRUE(sheet.find(353)->readOnly);
    // A read-only item refuses the edit and leaves the value unchanged.
    EXPECT_FALSE(edit(353, QStringLiteral("9")).modified);
    EXPECT_EQ(v->dash1On, 1);
    EXPECT_TRUE(edit(352, true).refill);
    EXPECT_EQ(v->dashEnabled, 0x5A);
    EXPECT_FALSE(sheet.find(353)->readOnly);
    edit(353, QStringLiteral("9"), TextTyping);
    // A committed 0 for the last dash length is stored as 1.
    edit(356, QStringLiteral("0"));
    EXPECT_EQ(v->dash1On, 9);
    EXPECT_EQ(v->dash2Off, 1);
    // Record bytes 16 to 20 hold the dash flag and the four lengths.
    EXPECT_EQ(test::record(*v).mid(16, 5).toHex(), "5a09010101");
    edit(352, false);
    EXPECT_EQ(v->dashEnabled, 0);
}
