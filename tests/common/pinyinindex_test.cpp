/*
 * Checks the pinyin lookup table, both the built-in one and a hand-made table. PinyinIndex turns a
 * syllable into a list of two-byte GBK codes; decoded turns them into characters for comparison.
 * The layout test walks the raw 16-byte records, reading their big-endian fields with wordAt, and
 * checks that the candidate lists lie back to back from byte 0x2000 to the end of the table. The
 * last test builds a table whose records point past its end or sit after the end record.
 */
#include "common/gbk.h"
#include "common/pinyinindex.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QStringDecoder>

using namespace tavo;

namespace {

QStringList decoded(const QList<QByteArray>& codes) {
    QStringList characters;
    for (const QByteArray& code : codes)
        characters << fromGbk(code);
    return characters;
}

// Big-endian 16-bit field; offset must leave two bytes in the array.
int wordAt(const QByteArray& bytes, qsizetype offset) {
    return (uchar(bytes[offset]) << 8) | uchar(bytes[offset + 1]);
}

} // namespace

TEST(PinyinIndex, CommonCharactersComeFirst) {
    const PinyinIndex& index = PinyinIndex::builtIn();
    const QStringList zhuang = decoded(index.candidates("zhuang"));
    ASSERT_GE(zhuang.size(), 8);
    // The first three are compared as a set, so their order among themselves is free.
    EXPECT_EQ(
        QSet<QString>(zhuang.begin(), zhuang.begin() + 3),
        (QSet<QString>{QString::fromUtf8("装"), QString::fromUtf8("状"), QString::fromUtf8("庄")}));
    // Seven letters are compared on their first six.
    EXPECT_EQ(index.candidates("zhuangx"), index.candidates("zhuang"));
    EXPECT_EQ(decoded(index.candidates("shi")).first(), QString::fromUtf8("是"));
    EXPECT_EQ(decoded(index.candidates("wo")).first(), QString::fromUtf8("我"));
    // Unfinished syllables and letters that make none find nothing.
    EXPECT_TRUE(index.candidates("zh").isEmpty());
    EXPECT_TRUE(index.candidates("xyz").isEmpty());
    EXPECT_TRUE(index.candidates("").isEmpty());
}

TEST(PinyinIndex, BuiltInTableLayout) {
    const QByteArray& table = PinyinIndex::builtIn().data();
    const PinyinIndex& index = PinyinIndex::builtIn();
    const int records = index.recordCount();
    ASSERT_GT(records, 400);
    EXPECT_EQ(index.syllable(0), "a");
    EXPECT_EQ(index.syllable(records - 1), "bd") << "punctuation after the syllables";
    // The end record.
    const QByteArray end = table.mid(qsizetype(records) * 16, 16);
    EXPECT_EQ(end.toHex(), QByteArray("1f1f1f1f1f1f7fffffffff") + QByteArray("KEPL1").toHex());

    QStringDecoder gbk("GBK");
    qsizetype expectedStart = 0x2000;
    for (int r = 0; r < records; ++r) {
        // Record layout: syllable bytes, start in 16-bit words at bytes 7 and 8, list length in
        // bytes at 9 and 10, then the same five marker bytes.
        const QByteArray record = table.mid(qsizetype(r) * 16, 16);
        EXPECT_EQ(record.mid(11), "KEPL1") << r;
        // The last record, the punctuation entry, is left out of the order check.
        if (r > 0 && r < records - 1) {
            EXPECT_LT(index.syllable(r - 1), index.syllable(r)) << "sorted at " << r;
        }
        // The lists follow one another from byte 0x2000 on.
        EXPECT_EQ(wordAt(record, 7) * 2, expectedStart) << index.syllable(r).constData();
        const int length = wordAt(record, 9);
        EXPECT_GT(length, 0);
        // Each candidate is two bytes, so a list length must be even.
        EXPECT_EQ(length % 2, 0);
        expectedStart += length;
        // Every candidate is one character in GBK.
        for (const QByteArray& code : index.candidates(index.syllable(r))) {
            const QString character = gbk.decode(code);
            ASSERT_FALSE(gbk.hasError()) << code.toHex().constData();
            EXPECT_EQ(character.size(), 1) << code.toHex().constData();
        }
    }
    // The lists fill the table exactly to its end, with no gap or tail.
    EXPECT_EQ(expectedStart, table.size());
}

TEST(PinyinIndex, RecordsOutsideTheTableOrAfterTheEndFindNothing) {
    auto record = [](const char* syllable, int start, int length) {
        // Seven syllable bytes, four field bytes and five marker bytes make one 16-byte record.
        QByteArray r = QByteArray(syllable).leftJustified(7, '\0');
        r += char(start >> 8);
        r += char(start);
        r += char(length >> 8);
        r += char(length);
        return r + "KEPL1";
    };
    const QByteArray end = QByteArray(6, '\x1F') + '\x7F' + QByteArray(4, '\xFF') + "KEPL1";
    // Five records take 80 = 0x50 bytes, then the four GBK bytes, 84 in all; "ai" starts at word
    // 0x28 = byte 0x50 and finds those two characters, while "an" starts at byte 0x80 = 128, past
    // the end.
    const QByteArray table = record("ai", 0x28, 4) + record("an", 0x40, 4) + end +
                             record("ba", 0x28, 4) + QByteArray(16, '\0') + "\xb0\xa1\xb0\xa2";
    const PinyinIndex index(table);
    // Only records before the end record count, so "ba" is not one of them.
    EXPECT_EQ(index.recordCount(), 2);
    EXPECT_EQ(decoded(index.candidates("ai")),
              (QStringList{QString::fromUtf8("啊"), QString::fromUtf8("阿")}));
    EXPECT_TRUE(index.candidates("an").isEmpty()) << "past the end of the table";
    EXPECT_TRUE(index.candidates("ba").isEmpty()) << "after the end record";
}
