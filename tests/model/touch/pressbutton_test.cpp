/*
 * Tests the press-button touch control: its save line and binary record, the round trip of its
 * initial texts through the save line and the initial memory image, property-page edits and
 * refusals, the data blocks moved by preview press, hold and release events, and the problem
 * report for an unknown mode. Each test starts from a new control made by pressButton, so every
 * expected line and record begins from the menu defaults at the same bounds.
 */
#include "common/initialmemory.h"
#include "model/touch/pressbutton.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityPressButton;

// The bounds 10,20 to 110,60 reappear as the first four fields of the expected save line.
std::unique_ptr<K> pressButton() {
    return test::placed<K>("PressButton", 10, 20, 110, 60);
}

} // namespace

TEST(PressButton, NewControlLineAndRecord) {
    auto e = pressButton();
    // The three "0,0,0,2" groups are the press, hold and release blocks, each with mode 0 and
    // length 2.
    EXPECT_EQ(e->GetSaveLine(), "PressButton:10.000000,20.000000,110.000000,60.000000,"
                                "Press data to return,Press data to return,0,-1,-1,65032,1,0,"
                                "0,0,0,2,0,0,0,2,0,0,0,2,0000,0000,0000,0000,0000,0000;");
    // After the 16-byte header come three 8-byte blocks, each 0xFE followed by a mode byte and
    // source, target and length words, then 8 zero bytes.
    EXPECT_EQ(tailHex(*e),
              "fe00000000000002fe00000000000002fe00000000000002" + QByteArray(16, '0'));

    e->pressMode = K::SendToHost;
    e->pressSource = 0x1234;
    e->pressTarget = 0xABCD;
    e->pressLength = 10;
    e->holdMode = K::CopyToTarget;
    e->releaseMode = K::CopyToRegisters;
    e->releaseTarget = 0x00FA;
    e->releaseLength = 255;
    // Only the 24 block bytes are compared. Press reads fe 02 1234 abcd 000a (SendToHost, length
    // 10); hold keeps its default addresses and length but has mode 01; release reads fe 03 0000
    // 00fa 00ff (target 0x00FA, length 255).
    EXPECT_EQ(tailHex(*e).left(48), "fe021234abcd000afe01000000000002fe030000"
                                    "00fa00ff");
}

TEST(PressButton, InitialTextsKeepCommasAndGoIntoTheMemoryImage) {
    auto e = pressButton();
    e->pressSource = 0x10;
    e->pressSourceInit = "a,b";
    e->holdTarget = 0x20;
    e->holdTargetInit = "xyz";
    const QByteArray line = e->GetSaveLine();
    // The comma inside the text is saved as "\comma", so the line still splits into the right
    // fields.
    EXPECT_TRUE(line.contains(",a\\commab,")) << line.constData();
    K back;
    ASSERT_TRUE(back.ParseLineTyped(line));
    EXPECT_EQ(back.pressSourceInit, "a,b");
    // Parsing and saving again gives the same line, so the escape is undone on read.
    EXPECT_EQ(back.GetSaveLine(), line);

    InitialMemory memory;
    e->WriteInitialValues(memory);
    // The texts are placed at byte offset twice the word address: source 0x10 lands at 0x20 and
    // hold target 0x20 at 0x40.
    EXPECT_EQ(memory.bytes().mid(0x20, 3), "a,b");
    EXPECT_EQ(memory.bytes().mid(0x40, 4), QByteArray("xyz\0", 4)) << "no terminator";
    // The texts of the other addresses (all 0): the release target "0000" is written last.
    EXPECT_EQ(memory.bytes().left(4), "0000");

    // A control rebuilt from the image takes each text up to its first zero byte and writes
    // the same image again.
    K rebuilt;
    rebuilt.pressSource = 0x10;
    rebuilt.holdTarget = 0x20;
    rebuilt.releaseTarget = 0xFFFF; // at the last word: the text ends with the memory
    InitialMemory last;
    last.setBytes(0xFFFF, "zz");
    rebuilt.ReadInitialValues(last.bytes());
    EXPECT_EQ(rebuilt.releaseTargetInit, "zz");
    // With address 0, the release target reads the "0000" that the other zero addresses left at
    // the start of the image.
    rebuilt.releaseTarget = 0;
    rebuilt.ReadInitialValues(memory.bytes());
    EXPECT_EQ(rebuilt.pressSourceInit, "a,b");
    EXPECT_EQ(rebuilt.holdTargetInit, "xyz");
    // The press target is still 0 and reads the same "0000" up to the zero byte that follows it.
    EXPECT_EQ(rebuilt.pressTargetInit, "0000");
    InitialMemory again;
    rebuilt.WriteInitialValues(again);
    // The whole image matches the one written by the original control, so reading and writing
    // agree for these addresses.
    EXPECT_EQ(again.bytes(), memory.bytes());
}

TEST(PressButton, InitialTextsAreWrittenOnlyWithoutKeyCodeOrAudio) {
    // Return kind 2 (key code), 4 (audio) and 6 (both): the memory image stays zero.
    for (const auto& [key, audio] : {std::pair{"5", "null"}, {"null", "3"}, {"5", "3"}}) {
        auto e = pressButton();
        e->setExternalKeyCode(QString::fromLatin1(key));
        e->setAudioNumber(QString::fromLatin1(audio));
        InitialMemory memory;
        e->WriteInitialValues(memory);
        // A fresh InitialMemory is the reference, so any written byte would fail the comparison.
        EXPECT_EQ(memory.bytes(), InitialMemory().bytes()) << "kind " << e->kind();
    }
}

TEST(PressButton, PropertyPageAndEdits) {
    test::TouchContext t;
    auto e = pressButton();
    // Negative entries are category ids, as the layout helper returns them.
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369, -442, 106, 135,  10004, 10006,
                          432,   -583,  515,   524,   516,   586, 517,  587, -584, 518,   525,
                          520,   588,   521,   589,   -585,  519, 526,  522, 590,  523,   591}));
    EXPECT_EQ(t.item(*e, 515).entries, (QStringList{"0x00", "0x01", "0x02", "0x03"}));
    EXPECT_EQ(t.item(*e, 516).mask, "HHHH");

    t.set(*e, 518, QStringLiteral("0x03"));
    // "00fa" without a 0x prefix is still read as hex and goes into holdSource as 0xFA.
    t.set(*e, 520, QStringLiteral("00fa"));
    t.set(*e, 525, QStringLiteral("7"));
    t.set(*e, 589, QString::fromUtf8("ab,c"));
    EXPECT_EQ(e->holdMode, 3);
    EXPECT_EQ(e->holdSource, 0xFA);
    EXPECT_EQ(e->holdLength, 7);
    EXPECT_EQ(e->holdTargetInit, "ab,c");

    // Mode 0x01 copies whole words: an odd length is refused with it, and it with an odd length.
    EXPECT_FALSE(t.set(*e, 518, QStringLiteral("0x01")).modified);
    // The refused mode leaves the earlier mode 3 in place.
    EXPECT_EQ(e->holdMode, 3);
    t.set(*e, 525, QStringLiteral("8"));
    // Mode 0x01 is only accepted once the length has been made even (8).
    t.set(*e, 518, QStringLiteral("0x01"));
    EXPECT_EQ(e->holdMode, 1);
    EXPECT_FALSE(t.set(*e, 525, QStringLiteral("9")).modified);
    EXPECT_EQ(e->holdLength, 8);
    // Each of the two refusals added exactly one message.
    EXPECT_EQ(t.ui.messages.size(), 2);

    t.set(*e, 135, false);
    EXPECT_EQ(e->keyCode, 0xFD08);
}

TEST(PressButton, EventsMoveTheirBlocks) {
    struct Case {
        PreviewPress press;
        int mode, source, target, length;
        QList<std::uint16_t> targetWords; // the words at the target afterwards
        QByteArray sent;
        QByteArray registers; // registers 250 to 255 afterwards
    };
    const QByteArray noRegisters(6, '\0');
    // Memory words 0x100 to 0x102 hold 0x1122, 0x3344 and 0x5566, and the target words are 0xEEEE.
    // Lengths count bytes: length 4 copies two words, length 3 copies one and a half, and source
    // 0x101 starts the sent bytes at 33 44 55. The register case asks for 10 bytes at register 250
    // but only 250 to 254 are filled, so register 255 stays 0.
    const Case cases[] = {
        {PreviewPress::Press,
         K::CopyToTarget,
         0x100,
         0x200,
         4,
         {0x1122, 0x3344, 0xEEEE},
         {},
         noRegisters},
        // An odd length keeps the low byte of the last target word.
        {PreviewPress::Hold, K::CopyToTarget, 0x100, 0x200, 3, {0x1122, 0x33EE}, {}, noRegisters},
        {PreviewPress::Release,
         K::SendToHost,
         0x101,
         0x200,
         3,
         {0xEEEE},
         "\x33\x44\x55",
         noRegisters},
        // Registers below 255 only.
        {PreviewPress::Press,
         K::CopyToRegisters,
         0x100,
         250,
         10,
         {},
         {},
         QByteArray("\x11\x22\x33\x44\x55\x00", 6)},
        {PreviewPress::Press, K::Nothing, 0x100, 0x200, 4, {0xEEEE}, {}, noRegisters},
    };
    for (const Case& c : cases) {
        auto e = pressButton();
        // The event index picks which member pointer of each array below receives the case's
        // values.
        const int event = c.press == PreviewPress::Press  ? 0
                          : c.press == PreviewPress::Hold ? 1
                                                          : 2;
        // Member pointers let one case set the fields of its own event only, leaving the other two
        // events at their defaults.
        int K::*modes[] = {&K::pressMode, &K::holdMode, &K::releaseMode};
        int K::*sources[] = {&K::pressSource, &K::holdSource, &K::releaseSource};
        int K::*targets[] = {&K::pressTarget, &K::holdTarget, &K::releaseTarget};
        int K::*lengths[] = {&K::pressLength, &K::holdLength, &K::releaseLength};
        e.get()->*modes[event] = c.mode;
        e.get()->*sources[event] = c.source;
        e.get()->*targets[event] = c.target;
        e.get()->*lengths[event] = c.length;
        test::FakePreview preview;
        for (int i = 0; i < 3; ++i)
            preview.memory[0x100 + i] = std::uint16_t(0x1122 + i * 0x2222);
        for (int i = 0; i < 3; ++i)
            preview.memory[0x200 + i] = 0xEEEE;
        e->OnPreviewPress(c.press, {}, preview);
        for (int i = 0; i < c.targetWords.size(); ++i)
            EXPECT_EQ(preview.memory[0x200 + i], c.targetWords[i]) << "mode " << c.mode << " " << i;
        // CopyToTarget produces exactly one write even for an odd length, and no other mode writes
        // memory.
        EXPECT_EQ(preview.writes.size(), c.mode == K::CopyToTarget ? 1 : 0) << "one block";
        EXPECT_EQ(preview.sent, c.sent.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{c.sent});
        EXPECT_EQ(preview.registers.mid(250).toHex(), c.registers.toHex()) << "mode " << c.mode;
    }
}

TEST(PressButton, ReleasePlaysAudioAndSwitchesPage) {
    auto e = pressButton();
    e->setAudioNumber(QStringLiteral("3"));
    e->switchPage = 5;
    test::FakePreview preview;
    // Page 5 must be one of the preview's pages for the switch to show it.
    preview.pages = {0, 5};
    e->OnPreviewPress(PreviewPress::Press, {}, preview);
    e->OnPreviewPress(PreviewPress::Hold, {}, preview);
    EXPECT_TRUE(preview.played.isEmpty());
    // Press and hold neither play audio nor switch page.
    EXPECT_TRUE(preview.shownPages.isEmpty());
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.played, QList<int>{3});
    EXPECT_EQ(preview.shownPages, QList<int>{5});
}

TEST(PressButton, ModesTheModuleDoesNotKnowAreReported) {
    auto e = pressButton();
    // The default control reports no problem for a 480 x 272 screen.
    EXPECT_TRUE(e->recordProblem({480, 272}).isEmpty());
    // Release mode 4 is outside the mode values the other tests use.
    e->releaseMode = 4;
    EXPECT_TRUE(e->recordProblem({480, 272}).contains("\"Release pressing mode\" is 4"))
        << e->recordProblem({480, 272}).toStdString();
}
