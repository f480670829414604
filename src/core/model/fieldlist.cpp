/*
 * Encodes and decodes the fields of a control kind between an entity, its comma-separated text
 * line and its binary module record. Each Field reaches its member through the getter and setter
 * pointers made by the header templates. A FieldList walks its fields in declaration order for the
 * text form, while the record places each field by its offset. encodingProblem lets callers check,
 * before writing, that every value survives the record's narrower byte forms, since writeRecord
 * itself keeps only the low bytes.
 */
#include "fieldlist.h"

#include "common/translations.h"
#include "diagramentity.h"

namespace tavo {

namespace {

// Writes the count lowest bytes of value, most significant first, filling from the last byte
// backwards: value 0x1234 with count 2 puts 0x12 at offset and 0x34 at offset + 1, and higher
// bytes are dropped.
void putBigEndian(QByteArray& record, int offset, quint32 value, int count) {
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        record[offset + i] = char(value & 0xFF);
}

// Reverse of putBigEndian: bytes 0x12, 0x34 read back as 0x1234; the uchar cast keeps bytes above
// 0x7F from sign-extending into the result.
quint32 getBigEndian(const QByteArray& record, int offset, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | uchar(record[offset + i]);
    return value;
}

} // namespace

int Field::recordBytes() const {
    switch (record) {
    case RecordForm::Byte:
    case RecordForm::LibraryByte:
    case RecordForm::Constant:
        return 1;
    case RecordForm::Word:
    case RecordForm::SignedWord:
    case RecordForm::PageWord:
    case RecordForm::Rgb565:
        return 2;
    case RecordForm::DWord:
        return 4;
    case RecordForm::FixedText:
        // FixedText takes its declared size, while None takes no room at all.
        return size;
    case RecordForm::None:
        break;
    }
    return 0;
}

void Field::writeRecord(const CDiagramEntity& e, QByteArray& out) const {
    switch (record) {
    case RecordForm::None:
        break;
    case RecordForm::Constant:
        // A Constant keeps its byte value in size, so constantByte(0, 0xFE) writes 0xFE at offset
        // 0.
        out[offset] = char(size);
        break;
    case RecordForm::Byte:
    case RecordForm::LibraryByte:
    case RecordForm::Word:
    case RecordForm::SignedWord:
    case RecordForm::PageWord:
    case RecordForm::DWord:
        // Signed values cast to quint32 keep their two's-complement bits, so -1 in a LibraryByte
        // or PageWord becomes 0xFF or 0xFFFF, the "none" code that readRecord maps back to -1.
        putBigEndian(out, offset, quint32(number(e)), recordBytes());
        break;
    case RecordForm::Rgb565:
        putBigEndian(out, offset, toRgb565(ColorRef(number(e))), 2);
        break;
    case RecordForm::FixedText: {
        // Only the text's own bytes, at most size of them, are replaced; the rest of the field
        // keeps whatever the record already held.
        const QByteArray value = bytes(e).left(size);
        out.replace(offset, value.size(), value);
        break;
    }
    }
}

void Field::readRecord(CDiagramEntity& e, const QByteArray& in) const {
    switch (record) {
    case RecordForm::None:
    case RecordForm::Constant:
        break;
    case RecordForm::Byte:
    case RecordForm::Word:
        setNumber(e, getBigEndian(in, offset, recordBytes()));
        break;
    case RecordForm::SignedWord:
        // The qint16 cast restores the sign: 0xFFFF reads as -1 and 0x8000 as -32768.
        setNumber(e, qint16(getBigEndian(in, offset, 2)));
        break;
    case RecordForm::LibraryByte: {
        const quint32 library = getBigEndian(in, offset, 1);
        setNumber(e, library == 0xFF ? -1 : qint64(library));
        break;
    }
    case RecordForm::PageWord: {
        const quint32 page = getBigEndian(in, offset, 2);
        setNumber(e, page == 0xFFFF ? -1 : qint64(page));
        break;
    }
    case RecordForm::DWord:
        // The member's own type decides the sign: an int takes the 32 bits as signed.
        setNumber(e, minimum < 0 ? qint64(qint32(getBigEndian(in, offset, 4)))
                                 : qint64(getBigEndian(in, offset, 4)));
        break;
    case RecordForm::Rgb565:
        setNumber(e, fromRgb565(std::uint16_t(getBigEndian(in, offset, 2))));
        break;
    case RecordForm::FixedText: {
        // All bytes count: a text that fills its field has no terminator.
        const QByteArray value = in.mid(offset, size);
        const qsizetype end = value.indexOf('\0');
        // "AB" followed by zero bytes in a 4-byte field reads back as "AB".
        setBytes(e, end < 0 ? value : value.left(end));
        break;
    }
    }
}

QString Field::encodingProblem(const CDiagramEntity& e) const {
    // Each numeric form gets the range its bytes hold and read back unchanged; LibraryByte stops
    // at 0xFE and PageWord at kLargestRecordPage because the all-ones value is reserved for -1.
    qint64 low = 0, high = 0;
    switch (record) {
    case RecordForm::Byte:
        high = 0xFF;
        break;
    case RecordForm::LibraryByte:
        low = -1;
        high = 0xFE;
        break;
    case RecordForm::Word:
        high = 0xFFFF;
        break;
    case RecordForm::SignedWord:
        low = -32768;
        high = 32767;
        break;
    case RecordForm::PageWord:
        low = -1;
        high = kLargestRecordPage;
        break;
    case RecordForm::FixedText:
        if (bytes(e).size() <= size)
            return {};
        return strings::text(strings::ReasonTooLong)
            .arg(QLatin1String(name))
            .arg(bytes(e).size())
            .arg(size);
    default:
        return {}; // double words hold every member value; colours are reduced
    }
    const qint64 value = number(e);
    // For example, 70000 in a Word is reported with the range 0 to 65535, since writeRecord would
    // keep only 0x1170.
    if (value >= low && value <= high)
        return {};
    return strings::text(strings::ReasonOutsideRange)
        .arg(QLatin1String(name))
        .arg(value)
        .arg(low)
        .arg(high);
}

void Field::appendText(QByteArray& out, const CDiagramEntity& e) const {
    // Number fields are cast to qint32, so unsigned 32-bit members such as colours are written
    // with their bits read as signed: 0xFFFFFFFF appears as -1.
    if (text == TextForm::Text)
        appendEscapedField(out, bytes(e));
    else
        appendIntField(out, qint32(number(e)));
}

void Field::fromText(CDiagramEntity& e, QByteArrayView piece) const {
    if (text == TextForm::Text) {
        // The blanks written in front of the field are not part of the text.
        for (int i = 0; i < blanks && piece.startsWith(' '); ++i)
            piece = piece.sliced(1);
        setBytes(e, unescapeField(piece));
    } else {
        // Read as 32 bits, then kept as the member's type: unsigned members take the bits.
        const qint32 value = parseIntField(piece);
        // Reverses that: -1 read for an unsigned member becomes 0xFFFFFFFF, while an int member
        // keeps -1.
        setNumber(e, minimum < 0 ? qint64(value) : qint64(quint32(value)));
    }
}

Field constantByte(int offset, int value) {
    Field f;
    f.name = "constant";
    f.record = RecordForm::Constant;
    f.offset = offset;
    f.size = value;
    return f;
}

FieldList::FieldList(std::initializer_list<Field> fields, int required) : m_fields(fields) {
    for (const Field& f : m_fields)
        m_textCount += f.inText();
    // m_textCount adds one per field with a text form (the bool promotes to 0 or 1); a negative
    // required makes every text field required.
    m_required = required < 0 ? m_textCount : required;
}

void FieldList::copy(CDiagramEntity& to, const CDiagramEntity& from) const {
    // setBytes is tried first, so text members copy their bytes and number members their value; a
    // Constant field has neither setter and is skipped.
    for (const Field& f : m_fields) {
        if (f.setBytes)
            f.setBytes(to, f.bytes(from));
        else if (f.setNumber)
            f.setNumber(to, f.number(from));
    }
}

QByteArray FieldList::toText(const CDiagramEntity& e) const {
    QByteArray line;
    appendText(line, e);
    return line;
}

void FieldList::appendText(QByteArray& out, const CDiagramEntity& e) const {
    bool first = true;
    // Two text fields with blanks 0 and 1 holding 5 and 7 give "5, 7"; the first field's blanks
    // are still written, at the start of the line.
    for (const Field& f : m_fields) {
        if (!f.inText())
            continue;
        if (!first)
            out += ',';
        first = false;
        out.append(f.blanks, ' ');
        f.appendText(out, e);
    }
}

void FieldList::fromText(CDiagramEntity& e, std::span<const QByteArrayView> pieces) const {
    size_t index = 0;
    for (const Field& f : m_fields) {
        if (!f.inText())
            continue;
        // Pieces are matched to text fields by position, skipping fields without a text form; a
        // field beyond the last piece gets an empty view rather than being left unchanged.
        f.fromText(e, index < pieces.size() ? pieces[index] : QByteArrayView());
        ++index;
    }
}

// A field that does not fit the record is left out; the contract test over all kinds checks
// that every field lies inside its kind's record.
void FieldList::writeRecord(const CDiagramEntity& e, QByteArray& record) const {
    // With a 16-byte record, a word at offset 15 needs bytes 15 and 16 and is skipped; offset -1
    // marks fields with no place in the record.
    for (const Field& f : m_fields)
        if (f.offset >= 0 && f.offset + f.recordBytes() <= record.size())
            f.writeRecord(e, record);
}

QString FieldList::encodingProblem(const CDiagramEntity& e) const {
    // Only the first problem in declaration order is returned, so the user sees one message at a
    // time.
    for (const Field& f : m_fields)
        if (const QString problem = f.encodingProblem(e); !problem.isEmpty())
            return problem;
    return {};
}

void FieldList::readRecord(CDiagramEntity& e, const QByteArray& record) const {
    // Same bounds check as writeRecord, so a shorter record leaves the fields past its end
    // unchanged on e.
    for (const Field& f : m_fields)
        if (f.offset >= 0 && f.offset + f.recordBytes() <= record.size())
            f.readRecord(e, record);
}

} // namespace tavo
