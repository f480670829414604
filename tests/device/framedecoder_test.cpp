#include "device/framedecoder.h"
#include "device/hextext.h"

#include <gtest/gtest.h>

#include <random>

using namespace tavo;
using Kind = DecodedItem::Kind;

namespace {

QByteArray hex(const char* text) {
    return readHexText(QString::fromLatin1(text)).bytes;
}

// Items as "kind:hex pairs" strings, adjacent invalid runs merged, for easy comparison.
QStringList describe(const QList<DecodedItem>& items) {
    QStringList out;
    Kind last = Kind::Frame;
    for (const DecodedItem& item : items) {
        const char* tag = item.kind == Kind::Frame    ? "frame"
                          : item.kind == Kind::BadCrc ? "crc"
                                                      : "bad";
        if (item.kind == Kind::Invalid && last == Kind::Invalid && !out.isEmpty())
            out.last() += u' ' + toHexPairs(item.raw);
        else
            out.append(QString::fromLatin1(tag) + u':' + toHexPairs(item.raw));
        last = item.kind;
    }
    return out;
}

QStringList decodeWhole(const FrameFormat& format, const QByteArray& stream) {
    FrameDecoder decoder(format);
    return describe(decoder.feed(stream));
}

} // namespace

TEST(FrameDecoder, DropsWhatCannotStartAFrameAndKeepsTheFrames) {
    struct Case {
        const char* stream;
        QStringList expected;
    } cases[] = {
        {"00 A5 5A 04 83 00 00 01", {"bad:00", "frame:A5 5A 04 83 00 00 01"}},
        // A lone header byte costs only itself, even when a frame header follows at once.
        {"A5 A5 5A 04 83 00 00 01", {"bad:A5", "frame:A5 5A 04 83 00 00 01"}},
        // Unknown instruction and LEN 0 are dropped byte by byte until the next header.
        {"A5 5A 04 90 A5 5A 03 81 00 01", {"bad:A5 5A 04 90", "frame:A5 5A 03 81 00 01"}},
        {"A5 5A 00 A5 5A 03 81 00 01", {"bad:A5 5A 00", "frame:A5 5A 03 81 00 01"}},
        {"FF FF A5 5A 03 81 00 01 EE A5 5A 05 82 00 10 00 01",
         {"bad:FF FF", "frame:A5 5A 03 81 00 01", "bad:EE", "frame:A5 5A 05 82 00 10 00 01"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeWhole({}, hex(c.stream)), c.expected) << c.stream;

    FrameDecoder decoder;
    const QList<DecodedItem> items = decoder.feed(hex("A5 5A 05 82 00 10 00 01"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].frame, (Frame{0x82, hex("0010 0001")}));
}

TEST(FrameDecoder, ChecksAndStripsTheCrc) {
    const FrameFormat crc{0xA5, 0x5A, true};
    FrameDecoder decoder(crc);
    const QByteArray good = hex("A5 5A 07 82 00 10 00 01 9C 1B");
    QByteArray damaged = good;
    damaged[8] = char(0x9D);
    const QList<DecodedItem> items = decoder.feed(damaged + good);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].kind, Kind::BadCrc);
    EXPECT_EQ(items[0].raw, damaged);
    EXPECT_EQ(items[1].kind, Kind::Frame);
    EXPECT_EQ(items[1].raw, good);
    EXPECT_EQ(items[1].frame, (Frame{0x82, hex("0010 0001")}));
    // The read request with CRC: LEN 06 on the line, the frame's body without the CRC.
    const QList<DecodedItem> read = FrameDecoder(crc).feed(hex("A5 5A 06 83 00 00 01 E8 60"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].frame, (Frame{0x83, hex("00 00 01")}));
    // LEN must at least hold the instruction and the CRC.
    EXPECT_EQ(decodeWhole(crc, hex("A5 5A 02 82 00")), QStringList{"bad:A5 5A 02 82 00"});
    // Other header bytes.
    EXPECT_EQ(decodeWhole({0x12, 0x34, false}, hex("A5 5A 03 81 00 01 12 34 03 81 00 01")),
              (QStringList{"bad:A5 5A 03 81 00 01", "frame:12 34 03 81 00 01"}));
}

TEST(FrameDecoder, AssemblesFramesSplitAnywhere) {
    const QByteArray stream = hex("00 A5 5A 04 83 00 00 01 A5 A5 5A 05 82 00 10 00 01 77"
                                  "A5 5A 0A 84 05 00 01 00 0A 00 02 00 0B A5 5A 03 81 FE 03");
    const QStringList whole = decodeWhole({}, stream);
    ASSERT_EQ(whole.size(), 7);
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        FrameDecoder decoder;
        QList<DecodedItem> items;
        qsizetype pos = 0;
        while (pos < stream.size()) {
            // Round 0 feeds byte by byte; the others cut at random places.
            const qsizetype piece = round == 0 ? 1 : 1 + qsizetype(random() % 12);
            items += decoder.feed(
                QByteArrayView(stream).sliced(pos).first(std::min(piece, stream.size() - pos)));
            pos += piece;
        }
        ASSERT_EQ(describe(items), whole) << "round " << round;
        EXPECT_EQ(decoder.pending(), 0);
    }
}

TEST(FrameDecoder, LargeArrivalsLoseNothing) {
    // One arrival far larger than the ring: noise, then 2000 frames.
    const QByteArray frame = hex("A5 5A 05 82 00 10 00 01");
    QByteArray stream(5000, char(0x11));
    for (int i = 0; i < 2000; ++i)
        stream += frame;
    FrameDecoder decoder;
    const QList<DecodedItem> items = decoder.feed(stream);
    ASSERT_EQ(items.size(), 2001);
    EXPECT_EQ(items[0].raw, QByteArray(5000, char(0x11)));
    for (qsizetype i = 1; i < items.size(); ++i)
        ASSERT_EQ(items[i].raw, frame) << i;

    // A header with a long LEN waits; the caller can take the waiting bytes back.
    EXPECT_TRUE(decoder.feed(hex("A5 5A FF 82 00 10")).isEmpty());
    EXPECT_EQ(decoder.takePending(), hex("A5 5A FF 82 00 10"));
    EXPECT_EQ(describe(decoder.feed(frame)), QStringList{"frame:A5 5A 05 82 00 10 00 01"});
}

TEST(FrameDecoder, RandomBytesAreAllAccountedFor) {
    // 10 MB of random bytes in random pieces: no crash, and every byte ends up in exactly one
    // item or is still waiting, in stream order.
    std::mt19937 random(2024);
    for (bool crc : {false, true}) {
        FrameDecoder decoder({0xA5, 0x5A, crc});
        QByteArray chunk;
        qsizetype fed = 0;
        qsizetype reported = 0;
        while (fed < 5 * 1024 * 1024) {
            chunk.resize(1 + random() % 9000);
            for (char& c : chunk)
                c = char(random() % 8 == 0 ? 0xA5 : random() % 8 == 0 ? 0x5A : random());
            for (const DecodedItem& item : decoder.feed(chunk)) {
                reported += item.raw.size();
                if (item.kind == Kind::Frame) {
                    ASSERT_EQ(std::uint8_t(item.raw[2]) + 3, item.raw.size());
                }
            }
            fed += chunk.size();
            ASSERT_LT(decoder.pending(), 3 + 256);
        }
        EXPECT_EQ(reported + decoder.pending(), fed);
    }
}
