#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace tavo {

// The pinyin table the GBK input's preview looks typed pinyin up in: 16-byte index records (the
// syllable, zero-padded to 7 bytes; where its candidates start, counted in two-byte characters
// from the table's start; their length in bytes; the marker "KEPL1"), ended by a record whose
// syllable bytes are 1F 1F 1F 1F 1F 1F 7F; the candidate lists of two-byte GBK codes follow
// the index. The built-in table is generated when the tool is built.
class PinyinIndex {
public:
    static constexpr int kRecordSize = 16;
    static constexpr int kSyllableBytes = 7;
    // Typed pinyin is compared on this many letters.
    static constexpr int kComparedLetters = 6;

    explicit PinyinIndex(QByteArray table) : m_table(std::move(table)) {}
    static const PinyinIndex& builtIn();

    // The candidates of the first record whose first six syllable bytes equal the typed
    // pinyin's first six letters (zero-padded): two-byte GBK codes, most frequent first. Empty
    // when no record matches or the record points outside the table.
    QList<QByteArray> candidates(QByteArrayView pinyin) const;
    // The index records before the end record.
    int recordCount() const;
    // The syllable of an index record (its bytes up to the first zero).
    QByteArray syllable(int record) const;

    const QByteArray& data() const { return m_table; }

private:
    bool isEndRecord(qsizetype offset) const;
    QByteArray m_table;
};

} // namespace tavo
