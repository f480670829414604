/*
 * Looks typed pinyin up in a binary table of 16-byte index records. builtIn reads the table once
 * from a resource. candidates and recordCount walk the records from the start until the end record
 * or until a whole record would run past the table, and syllable reads one record directly by its
 * number.
 */
#include "pinyinindex.h"

#include "files.h"

#include <algorithm>

namespace tavo {

namespace {

// Compared against bytes 11 to 15 of a record; the view from the array takes its five letters
// without the closing zero.
const char kMarker[] = "KEPL1";

// Reads a big-endian 16-bit value, high byte first; the caller must keep offset + 1 inside the
// table.
int wordAt(const QByteArray& bytes, qsizetype offset) {
    return (uchar(bytes[offset]) << 8) | uchar(bytes[offset + 1]);
}

} // namespace

const PinyinIndex& PinyinIndex::builtIn() {
    // Built on the first call and kept for the whole process; the error text is never looked at.
    static const PinyinIndex index = [] {
        QByteArray table;
        QString error;
        // A missing resource leaves an empty table in which nothing is found.
        readWholeFile(QStringLiteral(":/tavo/pinyin/pinyin.bin"), &table, &error);
        return PinyinIndex(table);
    }();
    return index;
}

// The six compared syllable bytes must be 1F and the seventh byte 7F.
bool PinyinIndex::isEndRecord(qsizetype offset) const {
    for (int i = 0; i < kComparedLetters; ++i)
        if (m_table[offset + i] != '\x1F')
            return false;
    return m_table[offset + kComparedLetters] == '\x7F';
}

int PinyinIndex::recordCount() const {
    int count = 0;
    // A table without an end record counts every whole record, and bytes after the last whole
    // record are ignored.
    for (qsizetype offset = 0; offset + kRecordSize <= m_table.size() && !isEndRecord(offset);
         offset += kRecordSize)
        ++count;
    return count;
}

// There is no check against recordCount: a number past the table gives an empty or short result,
// because mid clips.
QByteArray PinyinIndex::syllable(int record) const {
    const QByteArray bytes = m_table.mid(qsizetype(record) * kRecordSize, kSyllableBytes);
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

QList<QByteArray> PinyinIndex::candidates(QByteArrayView pinyin) const {
    QByteArray key =
        pinyin.first(std::min<qsizetype>(pinyin.size(), kComparedLetters)).toByteArray();
    // With zero padding, "ni" matches only a record whose first six bytes are "ni" followed by
    // zeros. Typed pinyin longer than six letters is cut, so "zhuangx" looks up the same record as
    // "zhuang".
    key.append(kComparedLetters - key.size(), '\0');
    for (qsizetype offset = 0; offset + kRecordSize <= m_table.size() && !isEndRecord(offset);
         offset += kRecordSize) {
        if (QByteArrayView(m_table).sliced(offset, kComparedLetters) != key)
            continue;
        // The first record that matches decides the result: a bad marker gives an empty list, and
        // no later record is tried.
        if (QByteArrayView(m_table).sliced(offset + 11, 5) != QByteArrayView(kMarker))
            return {};
        // The start is counted in two-byte characters, so a word of 0x0120 points to byte 576. A
        // trailing odd byte of the length is dropped by the loop condition.
        const qsizetype start = qsizetype(wordAt(m_table, offset + 7)) * 2;
        const qsizetype length = wordAt(m_table, offset + 9);
        if (start + length > m_table.size())
            return {};
        QList<QByteArray> codes;
        for (qsizetype at = start; at + 1 < start + length; at += 2)
            codes << m_table.mid(at, 2);
        return codes;
    }
    return {};
}

} // namespace tavo
