#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

namespace tavo {

// Writes the little-endian object-archive encoding of the project file.
class ArchiveWriter {
public:
    void u16(unsigned value);
    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(std::uint32_t(value)); }
    // A 16-bit count below 0xFFFF, otherwise 0xFFFF and a 32-bit count.
    void count(std::uint32_t value);
    // An 8-bit string with its length prefix (1, 3 or 7 bytes).
    void string(QByteArrayView text);
    void stringList(const QList<QByteArray>& list);
    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }

    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads the project file encoding. Every length and count is checked against the bytes left
// before anything is allocated; a violation raises FormatError.
class ArchiveReader {
public:
    explicit ArchiveReader(const QByteArray& data) : m_data(data) {}

    unsigned u8();
    unsigned u16();
    std::uint32_t u32();
    std::int32_t i32() { return std::int32_t(u32()); }
    std::uint32_t count();
    QByteArray string(); // UTF-16 tagged strings are converted to GBK
    QList<QByteArray> stringList();
    // The list as views into the reader's data; a UTF-16 tagged string is converted into a
    // new entry of converted, which must outlive the views.
    QList<QByteArrayView> stringViewList(QList<QByteArray>& converted);
    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }

private:
    void need(qsizetype bytes) const;
    std::uint32_t stringLength(bool& unicode);
    // The next string as a view into the data, or converted into a new entry of converted.
    QByteArrayView stringView(QList<QByteArray>& converted);

    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

} // namespace tavo
