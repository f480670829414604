/*
 * Encodes and decodes the project file's little-endian archive format: fixed-width integers,
 * counts that escape from 16 to 32 bits, and strings whose length prefix escapes from 8 to 16 to
 * 32 bits. ArchiveWriter appends everything to one byte array, read back through data().
 * ArchiveReader moves a position over a byte array it only references, and every read first passes
 * need, which throws FormatError when too few bytes are left. Strings are handed out as views into
 * that array where possible. A UTF-16 tagged string is converted to GBK into a list the caller
 * owns, and that list must outlive the views.
 */
#include "archive.h"

#include "common/bytes.h"
#include "common/gbk.h"

#include <string>

namespace tavo {

void ArchiveWriter::u16(unsigned value) {
    m_bytes.append(char(value & 0xFF));
    m_bytes.append(char((value >> 8) & 0xFF));
}

void ArchiveWriter::u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    u16(value >> 16);
}

void ArchiveWriter::count(std::uint32_t value) {
    // 0xFFFF itself is escaped, so a reader that sees 0xFFFF always reads a 32-bit count next; for
    // example, 70000 is written as FF FF 70 11 01 00.
    if (value < 0xFFFF) {
        u16(value);
    } else {
        u16(0xFFFF);
        u32(value);
    }
}

void ArchiveWriter::string(QByteArrayView text) {
    const auto length = std::uint32_t(text.size());
    // 0xFFFE is never written as a 16-bit length because the reader takes it as the UTF-16 tag, so
    // such a length goes to the 32-bit form; for example, 300 is written as FF 2C 01.
    if (length < 0xFF) {
        m_bytes.append(char(length));
    } else if (length < 0xFFFE) {
        m_bytes.append(char(0xFF));
        u16(length);
    } else {
        m_bytes.append(char(0xFF));
        u16(0xFFFF);
        u32(length);
    }
    m_bytes.append(text);
}

void ArchiveWriter::stringList(const QList<QByteArray>& list) {
    count(std::uint32_t(list.size()));
    for (const QByteArray& text : list)
        string(text);
}

void ArchiveReader::need(qsizetype bytes) const {
    // The request is compared with the bytes left rather than added to m_pos, so a huge length
    // cannot overflow. Negative requests are refused too.
    if (bytes < 0 || bytes > m_data.size() - m_pos)
        throw FormatError("the project file ends too early (byte " + std::to_string(m_pos) + ")");
}

unsigned ArchiveReader::u8() {
    need(1);
    return std::uint8_t(m_data[m_pos++]);
}

unsigned ArchiveReader::u16() {
    const unsigned low = u8();
    // The low byte is read in its own statement, which fixes the order of the two reads.
    return low | (u8() << 8);
}

std::uint32_t ArchiveReader::u32() {
    const std::uint32_t low = u16();
    return low | (std::uint32_t(u16()) << 16);
}

std::uint32_t ArchiveReader::count() {
    const unsigned small = u16();
    return small < 0xFFFF ? small : u32();
}

std::uint32_t ArchiveReader::stringLength(bool& unicode) {
    unicode = false;
    for (;;) {
        const unsigned byte = u8();
        if (byte < 0xFF)
            return byte;
        const unsigned word = u16();
        // After the tag the loop reads a fresh length prefix, which counts 16-bit characters; a
        // second tag in the same prefix is refused.
        if (word == 0xFFFE) {
            if (unicode)
                throw FormatError("the project file holds a damaged string");
            unicode = true; // the length that follows counts 16-bit characters
            continue;
        }
        return word < 0xFFFF ? word : u32();
    }
}

QByteArray ArchiveReader::string() {
    QList<QByteArray> converted;
    const QByteArrayView text = stringView(converted);
    return converted.isEmpty() ? text.toByteArray() : converted.takeLast();
}

QByteArrayView ArchiveReader::stringView(QList<QByteArray>& converted) {
    bool unicode = false;
    const std::uint32_t length = stringLength(unicode);
    // The length is widened before it is doubled, so a 32-bit UTF-16 length cannot overflow.
    const qsizetype bytes = qsizetype(length) * (unicode ? 2 : 1);
    need(bytes);
    const QByteArrayView raw(m_data.constData() + m_pos, bytes);
    m_pos += bytes;
    if (!unicode)
        return raw;
    // Copied first: the 16-bit characters need not be aligned in the file.
    const QByteArray aligned = raw.toByteArray();
    converted << toGbk(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(aligned.constData()), length));
    return converted.last();
}

QList<QByteArray> ArchiveReader::stringList() {
    QList<QByteArray> converted;
    const QList<QByteArrayView> views = stringViewList(converted);
    QList<QByteArray> list;
    list.reserve(views.size());
    for (QByteArrayView view : views)
        list << view.toByteArray();
    return list;
}

QList<QByteArrayView> ArchiveReader::stringViewList(QList<QByteArray>& converted) {
    const std::uint32_t n = count();
    // Every string takes at least its one-byte prefix.
    need(qsizetype(n));
    QList<QByteArrayView> list;
    list.reserve(qsizetype(n));
    for (std::uint32_t i = 0; i < n; ++i)
        list << stringView(converted);
    return list;
}

} // namespace tavo
