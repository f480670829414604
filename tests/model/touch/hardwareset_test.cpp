/*
 * Tests the hardware set control, whose mode and hexadecimal packet are packed into record bytes
 * 16 to 31. Packets the record cannot hold load from a line unchanged but fail generation. The
 * property page shows the packet only in modes 3 and 5, and a preview release acts like a button.
 */
#include "model/touch/hardwareset.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tavo;
using test::tailHex;

namespace {

using K = CDiagramEntityHardwareSet;

std::unique_ptr<K> hardwareSet() {
    return test::placed<K>("HardwareSet", 10, 20, 110, 60);
}

} // namespace

TEST(HardwareSet, PacketBytesInTheRecord) {
    struct Case {
        int mode;
        QByteArray packet;
        // After fe comes the mode byte, and then the packet digits packed two to a byte.
        QByteArray tail; // bytes 16 to 31
    };
    const Case cases[] = {
        {0, "", "fe00" + QByteArray(28, '0')},
        {3, "0102AB", "fe030102ab" + QByteArray(22, '0')},
        {5, "0102A", "fe050102" + QByteArray(24, '0')}, // a single digit at the end is left out
        {5, QByteArray(28, 'F'), "fe05" + QByteArray(28, 'f')},
        {1, "0102AB", "fe010102ab" + QByteArray(22, '0')}, // kept in the record, not shown
    };
    for (const Case& c : cases) {
        auto e = hardwareSet();
        e->hardwareMode = c.mode;
        e->packet = c.packet;
        EXPECT_EQ(tailHex(*e), c.tail) << c.packet.constData();
        EXPECT_TRUE(e->recordProblem({480, 272}).isEmpty());
        // The record reads back to the same bytes.
        K back;
        // Byte 16 onward is the tail that the reader takes.
        ASSERT_TRUE(back.ReadTouchRecordTail(test::record(*e).mid(16)));
        EXPECT_EQ(back.hardwareMode, c.mode);
        EXPECT_EQ(tailHex(back), c.tail);
    }
}

TEST(HardwareSet, LineAndPacketsTheRecordCannotHold) {
    auto e = hardwareSet();
    e->hardwareMode = 3;
    e->packet = "0102AB";
    const QByteArray line = e->GetSaveLine();
    EXPECT_TRUE(line.endsWith(",65031,1,0,  3,0102AB;")) << line.constData();
    K back;
    ASSERT_TRUE(back.ParseLineTyped(line));
    EXPECT_EQ(back.packet, "0102AB");

    // A longer packet or other characters from a line load as they are; generation refuses them
    // and the record never grows.
    for (const QByteArray& packet : {QByteArray(30, '1'), QByteArray("01G2")}) {
        e->packet = packet;
        EXPECT_TRUE(e->recordProblem({480, 272}).contains("packet")) << packet.constData();
        // The bad packet is not written, so the record keeps its 32 bytes.
        EXPECT_EQ(test::record(*e).size(), 32);
    }
}

TEST(HardwareSet, PropertyPageShowsThePacketForModesThreeAndFive) {
    test::TouchContext t;
    auto e = hardwareSet();
    const QList<int> head{-8000, 10000, 10001, 10002, 10003, 369,  -442,
                          106,   135,   10004, 10006, 432,   -137, 229};
    EXPECT_EQ(t.layout(*e), head);
    EXPECT_EQ(t.item(*e, 229).entries, (QStringList{"0", "1", "3", "5"}));
    EXPECT_TRUE(t.set(*e, 229, QStringLiteral("5")).refill);
    EXPECT_EQ(t.layout(*e), head + QList<int>{425});
    // Choosing mode 5 refills the page and appends the packet item 425.
    EXPECT_EQ(t.item(*e, 425).mask, QString(28, u'h')) << "28 optional hexadecimal digits";

    t.set(*e, 425, QStringLiteral("  0a0B0c  "));
    // Surrounding blanks are cut, but the case of the digits is kept.
    EXPECT_EQ(e->packet, "0a0B0c") << "trimmed";
    t.set(*e, 425, QString(28, u'7'));
    EXPECT_EQ(e->packet, QByteArray(28, '7'));
    // 29 digits would not fit in 14 bytes.
    EXPECT_FALSE(t.set(*e, 425, QString(29, u'7')).modified);
    EXPECT_FALSE(t.set(*e, 425, QStringLiteral("12XY")).modified);
    EXPECT_EQ(e->packet, QByteArray(28, '7'));
    // One message for each of the two refusals.
    EXPECT_EQ(t.ui.messages.size(), 2);

    // Switching to mode 1 hides the packet but keeps it.
    t.set(*e, 229, QStringLiteral("1"));
    EXPECT_EQ(t.layout(*e), head);
    // The packet stays in the line and the record after the mode changes.
    EXPECT_TRUE(e->GetSaveLine().endsWith("  1," + QByteArray(28, '7') + ";"));
    EXPECT_EQ(tailHex(*e), "fe01" + QByteArray(28, '7'));

    t.set(*e, 135, false);
    // 65031 is 0xFE07, and unchecking item 135 makes it 0xFD07.
    EXPECT_EQ(e->keyCode, 0xFD07);
}

TEST(HardwareSet, ReleaseActsLikeAButtonWithoutKeyValue) {
    auto e = hardwareSet();
    e->setAudioNumber(QStringLiteral("2"));
    e->switchPage = 5;
    test::FakePreview preview;
    preview.pages = {0, 5};
    CDiagramEntity input; // an input control waiting for keys gets none from it
    // A waiting input control is set so the test can show the release sends it no key.
    preview.input = &input;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.played, QList<int>{2});
    EXPECT_EQ(preview.shownPages, QList<int>{5});
    EXPECT_TRUE(preview.writes.isEmpty());
}
