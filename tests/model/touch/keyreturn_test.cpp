/*
 * Tests the control that returns a key value: its record and line, the property page rules for the
 * value and the variable mode, and how a preview release writes the value into a word, byte or
 * bit. It also checks audio, the page switch, and values generation refuses.
 */
#include "model/kindregistry.h"
#include "model/touch/keyreturn.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

std::unique_ptr<CDiagramEntityKeyReturn> keyReturn() {
    return test::placed<CDiagramEntityKeyReturn>("KeyCodeReturn", 10, 20, 110, 60);
}

} // namespace

TEST(KeyReturn, NewControlLineAndRecord) {
    auto e = keyReturn();
    EXPECT_EQ(e->GetSaveLine(), "KeyCodeReturn:10.000000,20.000000,110.000000,60.000000,"
                                "Return pressed key value,Return pressed key value,0,-1,-1,65029,"
                                "1,0,  0,0,0;");
    // The area 10, 20, 110, 60 takes bytes 2 to 9, and the type code 0xFE05, the 65029 in the
    // line, takes bytes 14 and 15.
    EXPECT_EQ(record(*e).left(16).toHex(), "0001000a0014006e003cfffffffffe05");
    EXPECT_EQ(tailHex(*e), "fe0000000000" + QByteArray(20, '0'));

    e->variableAddress = 0x1234;
    e->writeMode = 21;
    e->returnValue = 0xABCD;
    // After fe come the address at bytes 17 and 18, the mode at 19 and the value at 20 and 21.
    EXPECT_EQ(tailHex(*e), "fe123415abcd" + QByteArray(20, '0'));
}

TEST(KeyReturn, PropertyPageAndEdits) {
    test::TouchContext t;
    auto e = keyReturn();
    EXPECT_EQ(t.layout(*e), (QList<int>{-8000, 10000, 10001, 10002, 10003, 369, -442, 106, 135,
                                        10004, 10006, 432, 10008, -137, 138, 179, 175}));
    EXPECT_EQ(t.item(*e, 179).description, strings::text(504));

    // "Keys (0x)" is the value written; the control keeps its own type code.
    EXPECT_TRUE(t.set(*e, 10008, QStringLiteral("0134")).modified);
    EXPECT_EQ(e->returnValue, 0x0134);
    EXPECT_EQ(e->keyCode, 0xFE05);
    t.ui.keyCodes.push_back(0x00F1);
    // Browsing takes the key code the context offers next.
    EXPECT_TRUE(t.browse(*e, 10008).modified);
    EXPECT_EQ(e->returnValue, 0x00F1);

    EXPECT_TRUE(t.item(*e, 175).readOnly);
    // In a word mode the bit item is read-only, and an edit is refused with one message.
    const NotifyResult refused = t.set(*e, 175, QStringLiteral("3"));
    EXPECT_FALSE(refused.modified);
    EXPECT_EQ(e->writeMode, 0);
    EXPECT_EQ(t.ui.messages.size(), 1) << "the refusal says why";

    t.set(*e, 179, strings::text(168));
    EXPECT_EQ(e->writeMode, 16);
    EXPECT_FALSE(t.item(*e, 175).readOnly);
    t.set(*e, 175, QStringLiteral("15"));
    // Bit mode 16 plus bit 15 gives 31, or 0x1F in record byte 19.
    EXPECT_EQ(e->writeMode, 31);
    EXPECT_EQ(record(*e).at(19), char(0x1F));
    t.set(*e, 179, strings::text(166));
    EXPECT_EQ(e->writeMode, 1);

    t.set(*e, 135, false);
    EXPECT_EQ(e->keyCode, 0xFD05);
    EXPECT_EQ(record(*e).mid(14, 2).toHex(), "fd05");
    EXPECT_FALSE(t.item(*e, 135).checked());
    t.set(*e, 135, true);
    EXPECT_EQ(e->keyCode, 0xFE05);
}

TEST(KeyReturn, PressWritesTheValueByMode) {
    struct Case {
        int mode;
        int value;
        std::uint16_t before, after;
    };
    const Case cases[] = {
        {0, 0x0134, 0xABCD, 0x0134}, {1, 0x0134, 0xABCD, 0x34CD}, {2, 0x0134, 0xABCD, 0xAB34},
        {21, 1, 0x0000, 0x0020},     {21, 2, 0xFFFF, 0xFFDF},     {16, 3, 0x8000, 0x8001},
    };
    for (const Case& c : cases) {
        auto e = keyReturn();
        e->variableAddress = 0x0200;
        e->writeMode = c.mode;
        e->returnValue = c.value;
        test::FakePreview preview;
        preview.memory[0x200] = c.before;
        e->OnPreviewPress(PreviewPress::Press, {}, preview);
        EXPECT_TRUE(preview.writes.isEmpty()) << "the release writes";
        e->OnPreviewPress(PreviewPress::Release, {}, preview);
        EXPECT_EQ(preview.memory[0x200], c.after) << "mode " << c.mode;
        EXPECT_EQ(preview.writes.size(), 1);
    }
}

TEST(KeyReturn, PressPlaysItsAudioAndSwitchesToExistingPagesOnly) {
    auto e = keyReturn();
    e->setAudioNumber(QStringLiteral("7"));
    e->switchPage = 5;
    test::FakePreview preview;
    preview.pages = {0, 1, 5};
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.played, QList<int>{7});
    EXPECT_EQ(preview.shownPages, QList<int>{5});

    e->switchPage = 9; // no such page: the value is still written
    preview.memory[0] = 0x1111;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.shownPages, QList<int>{5});
    // With the default address 0 and value 0, the release still overwrites 0x1111.
    EXPECT_EQ(preview.memory[0], 0);
}

TEST(KeyReturn, ValuesTheRecordCannotHoldAreReported) {
    auto e = keyReturn();
    EXPECT_TRUE(e->recordProblem({480, 272}).isEmpty());
    e->writeMode = 5;
    EXPECT_TRUE(e->recordProblem({480, 272}).contains("variable mode"));
    e->writeMode = 0;
    e->returnValue = 0x10000;
    EXPECT_TRUE(e->recordProblem({480, 272}).contains("returnValue"));
    e->returnValue = 0;
    e->switchPage = 70000;
    // A page number above 16 bits is reported, too.
    EXPECT_FALSE(e->recordProblem({480, 272}).isEmpty());
}
