/*
 * Tests the pop-up menu control. The record holds the menu page, the menu area on that page and
 * the position where the menu appears, and it spills into a second fe block. The property page and
 * the browse dialogs set these values. In the preview, a release opens the menu as an overlay and
 * takes input, and a menu key writes its low byte by mode and closes it.
 */
#include "model/kindregistry.h"
#include "model/touch/popmenu.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityPopMenu;

std::unique_ptr<K> popMenu() {
    return test::placed<K>("PopMenu", 10, 20, 110, 60);
}

} // namespace

TEST(PopMenu, NewControlRecordAndLine) {
    auto e = popMenu();
    // menuPage defaults to 0xFFFF, no page, at bytes 20 and 21.
    EXPECT_EQ(tailHex(*e), "fe000000ffff" + QByteArray(20, '0') + "fe" + QByteArray(30, '0'));
    EXPECT_TRUE(e->ToText().endsWith(",0,0,-1,0,0,0,0,0,0"));

    e->variableAddress = 0x0A0B;
    e->writeMode = 2;
    e->menuPage = 5;
    e->menuLeft = 1;
    e->menuTop = 2;
    e->menuRight = 300;
    e->menuBottom = 200;
    e->menuX = 400;
    e->menuY = 260;
    // Page 5, the corners 1, 2, 300 (0x12C) and 200 (0xC8), and menuX 400 (0x190) fill bytes 20 to
    // 31. The second block starts with fe, followed by menuY 260 (0x0104).
    EXPECT_EQ(tailHex(*e), "fe0a0b020005000100020"
                           "12c00c80190"
                           "fe0104" +
                               QByteArray(26, '0'));

    // A line with a field more than the control has is read with the first 21.
    K back;
    ASSERT_TRUE(back.ParseLineTyped(e->ToText() + ",7;"));
    EXPECT_EQ(back.GetSaveLine(), e->GetSaveLine());
}

TEST(PopMenu, PropertyPageAndEdits) {
    test::TouchContext t;
    auto e = popMenu();
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369,  -442, 106, 135, 10004,
                          432,   -137,  138,   174,   175,   -176, 372,  170, 171, 172}));
    t.set(*e, 174, strings::text(168));
    EXPECT_EQ(e->writeMode, 16);
    EXPECT_FALSE(t.item(*e, 175).readOnly);
    t.set(*e, 175, QStringLiteral("15"));
    // Bit mode 16 plus bit 15 gives 0x1F in record byte 19.
    EXPECT_EQ(record(*e).at(19), char(0x1F));
    t.set(*e, 174, strings::text(168)); // the bit stays when the bit mode is chosen again
    EXPECT_EQ(e->writeMode, 31);

    t.set(*e, 170, QStringLiteral("5"));
    t.set(*e, 171, QStringLiteral("(5,6) (105,106)"));
    t.set(*e, 172, QStringLiteral("0012,0034"));
    t.set(*e, 286, QStringLiteral("40"));
    EXPECT_EQ(e->menuPage, 5);
    // Corners (5,6) and (105,106) give a 100 by 100 rectangle.
    EXPECT_EQ(e->menuArea(), QRect(5, 6, 100, 100));
    EXPECT_EQ(QPoint(e->menuX, e->menuY), QPoint(12, 40));
    // The offset is the position minus the area's corner: 12 - 5 = 7 and 40 - 6 = 34.
    EXPECT_EQ(e->GetKeyboardOffset(), QPoint(7, 34));
    t.set(*e, 162, QStringLiteral("205"));
    EXPECT_EQ(e->menuRight, 205);

    // A single point is not an area, so menuRight keeps its 205.
    EXPECT_FALSE(t.set(*e, 171, QStringLiteral("(5,6)")).modified);
    EXPECT_EQ(e->menuRight, 205);
    EXPECT_EQ(t.ui.messages.size(), 1) << "a malformed area is refused with a reason";
}

TEST(PopMenu, BrowseChoosesThePageAndPicksItsArea) {
    test::TouchContext t;
    auto e = popMenu();
    t.browse(*e, 171);
    // Without a menu page, the area browse only gives the text(178) message.
    EXPECT_EQ(t.ui.texts(), QStringList{strings::text(178)});

    t.ui.files.push_back(QStringLiteral("/project/IMAGE/5_keys.bmp"));
    t.ui.areas.push_back(AreaCorners{0, 100, 120, 200});
    t.browse(*e, 372);
    // The page number comes from the chosen file's name, 5_keys.bmp.
    EXPECT_EQ(e->menuPage, 5);
    EXPECT_EQ(e->menuArea(), QRect(0, 100, 120, 100));

    t.ui.areas.push_back(AreaCorners{300, 20, 420, 120});
    t.browse(*e, 172);
    EXPECT_EQ(t.ui.areaRequests.last().picturePath, "/project/IMAGE/1_main.bmp");
    // The current corners offered are the menu's 120 by 100 size placed at the current position 0,
    // 0.
    EXPECT_EQ(t.ui.areaRequests.last().current, (AreaCorners{0, 0, 120, 100}));
    EXPECT_FALSE(t.ui.areaRequests.last().hasOverlay());
    EXPECT_EQ(QPoint(e->menuX, e->menuY), QPoint(300, 20));

    t.ui.files.push_back(QStringLiteral("/project/IMAGE/0.jpg"));
    t.browse(*e, 170);
    EXPECT_EQ(e->menuPage, 0);
    // Choosing page 0 asks for no new area.
    EXPECT_EQ(t.ui.areaRequests.size(), 2) << "the page item chooses the page only";
}

TEST(PopMenu, MenuKeysWriteTheirLowByteAndCloseTheMenu) {
    struct Case {
        int mode, key;
        std::uint16_t after;
        bool written;
    };
    const Case cases[] = {
        {0, 0x0012, 0x0012, true},  {0, 0x3412, 0x0012, true},
        {1, 0x0012, 0x12CD, true},  {2, 0x0012, 0xAB12, true},
        {20, 0x0001, 0xABDD, true}, {0, 0x00FF, 0xABCD, false}, // 0xFF returns nothing
    };
    for (const Case& c : cases) {
        auto e = popMenu();
        e->variableAddress = 0x20;
        e->writeMode = c.mode;
        e->menuPage = 5;
        e->menuLeft = 0;
        e->menuTop = 100;
        e->menuRight = 120;
        e->menuBottom = 200;
        e->menuX = 300;
        e->menuY = 20;
        test::FakePreview preview;
        preview.pages = {0, 1, 5};
        preview.memory[0x20] = 0xABCD;
        e->OnPreviewPress(PreviewPress::Release, {}, preview);
        ASSERT_TRUE(preview.overlay);
        EXPECT_EQ(preview.overlay->area, QRect(0, 100, 120, 100));
        EXPECT_EQ(preview.overlay->position, QPoint(300, 20));
        EXPECT_EQ(preview.input, e.get());
        e->OnPreviewKey(c.key, preview);
        EXPECT_EQ(preview.memory[0x20], c.after) << "mode " << c.mode << " key " << c.key;
        EXPECT_EQ(preview.writes.size(), c.written ? 1 : 0);
        // The menu closes and input is released even when 0xFF writes nothing.
        EXPECT_FALSE(preview.overlay);
        EXPECT_EQ(preview.input, nullptr);
    }

    // Without its menu page the touch opens nothing.
    auto e = popMenu();
    test::FakePreview preview;
    // menuPage is still the default 0xFFFF, so the release opens no overlay and takes no input.
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.input, nullptr);
    EXPECT_FALSE(preview.overlay);
}
