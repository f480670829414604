#pragma once

#include "common/color.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

namespace tavo {

class CDiagramEntity;

// The largest page number a record's page word holds: 0xFFFF there means "no page" (-1).
constexpr int kLargestRecordPage = 0xFFFE;

// How a field is written into the module record. Multi-byte values are big-endian.
enum class RecordForm {
    None,        // not in the record
    Byte,        // the low byte
    LibraryByte, // a library number: the low byte, 0xFF read back as -1 ("none"), others 0-254
    Word,        // the low 16 bits, read back as 0 to 0xFFFF
    SignedWord,  // the low 16 bits, read back with their sign (0xFFFF is -1: "none")
    PageWord,    // a page number: the low 16 bits, 0xFFFF read back as -1 ("none"), others 0-65534
    DWord,       // all 32 bits
    Rgb565,      // a 24-bit colour reduced to an RGB 5-6-5 word
    FixedText,   // the bytes, cut or filled with zero bytes to the field's size
    Constant,    // a fixed byte value that belongs to no member (the 0xFE group marks)
};

// How a field is written into the text form.
enum class TextForm {
    Number, // "%i" of the 32-bit value
    Text,   // the bytes, escaped
    None,   // not in the text form
};

// One field of a control kind: where it goes in the text form and in the record, and how it is
// read and written on an entity of the kind. Built by the helpers below from a pointer to the
// member, so that the list names each member exactly once.
struct Field {
    const char* name = "";
    TextForm text = TextForm::None;
    RecordForm record = RecordForm::None;
    int offset = -1; // byte offset in the whole record (header included)
    int size = 0;    // bytes of a FixedText field; the value of a Constant
    int blanks = 0;  // blanks written after the comma in front of the field in the text form
    qint64 (*number)(const CDiagramEntity&) = nullptr;
    void (*setNumber)(CDiagramEntity&, qint64) = nullptr;
    QByteArray (*bytes)(const CDiagramEntity&) = nullptr;
    void (*setBytes)(CDiagramEntity&, const QByteArray&) = nullptr;
    // The value range of the member's type (0 to 0xFFFFFFFF for colours and other unsigned
    // 32-bit members, the int32 range otherwise).
    qint64 minimum = 0;
    qint64 maximum = 0;

    bool inText() const { return text != TextForm::None; }
    bool inRecord() const { return record != RecordForm::None && record != RecordForm::Constant; }
    // Bytes the field takes in the record.
    int recordBytes() const;
    // Puts the field's value of e into the record (which is long enough).
    void writeRecord(const CDiagramEntity& e, QByteArray& record) const;
    // Sets the field of e from the record; nothing for fields outside the record.
    void readRecord(CDiagramEntity& e, const QByteArray& record) const;
    // Why the field's value of e cannot be written into its place in the record without
    // changing (a number its bytes do not hold, a text longer than its place); empty when it fits.
    QString encodingProblem(const CDiagramEntity& e) const;
    // The field's value as the text form writes it, and the reverse.
    void appendText(QByteArray& out, const CDiagramEntity& e) const;
    void fromText(CDiagramEntity& e, QByteArrayView piece) const;
};

// The kind's own fields in declaration order, which is the order of the text form. The record
// places each by its offset, so the record may order them differently.
class FieldList {
public:
    // required: how many of the own text-form fields a line must hold (the rest may be
    // missing at its end and then read as 0 or empty); -1 for all of them.
    FieldList(std::initializer_list<Field> fields, int required = -1);

    const std::vector<Field>& fields() const { return m_fields; }
    int textFieldCount() const { return m_textCount; }
    int requiredTextFields() const { return m_required; }

    void copy(CDiagramEntity& to, const CDiagramEntity& from) const;
    // The own fields of the text form, separated by commas (no comma in front of the first).
    QByteArray toText(const CDiagramEntity& e) const;
    void appendText(QByteArray& out, const CDiagramEntity& e) const;
    // Reads the own fields from the pieces of a line; pieces missing at the end read as 0.
    void fromText(CDiagramEntity& e, std::span<const QByteArrayView> pieces) const;
    void writeRecord(const CDiagramEntity& e, QByteArray& record) const;
    void readRecord(CDiagramEntity& e, const QByteArray& record) const;
    // The first field whose value its record place cannot hold, said for the user; empty when
    // every field fits.
    QString encodingProblem(const CDiagramEntity& e) const;

private:
    std::vector<Field> m_fields;
    int m_textCount = 0;
    int m_required = 0;
};

namespace fields {

template <class> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto M> using ClassOf = typename MemberOf<decltype(M)>::Class;
template <auto M> using TypeOf = typename MemberOf<decltype(M)>::Type;

template <auto M> qint64 getNumber(const CDiagramEntity& e) {
    return qint64(static_cast<const ClassOf<M>&>(e).*M);
}
template <auto M> void putNumber(CDiagramEntity& e, qint64 value) {
    static_cast<ClassOf<M>&>(e).*M = TypeOf<M>(value);
}
template <auto M> QByteArray getBytes(const CDiagramEntity& e) {
    return static_cast<const ClassOf<M>&>(e).*M;
}
template <auto M> void putBytes(CDiagramEntity& e, const QByteArray& value) {
    static_cast<ClassOf<M>&>(e).*M = value;
}

// Where a field goes into the record: its form and its byte offset.
struct At {
    RecordForm form = RecordForm::None;
    int offset = -1;
};

} // namespace fields

// A number member (int, or a 32-bit colour or flag word): "%i" in the text form, and in the
// record as given (nothing when omitted: text form only).
template <auto M> Field number(const char* name, fields::At at = {}, int blanks = 0) {
    using T = fields::TypeOf<M>;
    static_assert(sizeof(T) == 4, "number fields are 32-bit members");
    Field f;
    f.name = name;
    f.text = TextForm::Number;
    f.record = at.form;
    f.offset = at.offset;
    f.blanks = blanks;
    f.number = &fields::getNumber<M>;
    f.setNumber = &fields::putNumber<M>;
    f.minimum = std::is_signed_v<T> ? qint64(INT32_MIN) : 0;
    f.maximum = std::is_signed_v<T> ? qint64(INT32_MAX) : qint64(UINT32_MAX);
    return f;
}

// A byte-string member: escaped in the text form; in the record (when size > 0) its bytes at
// the offset, cut or filled with zeros to size bytes, read back up to the first zero byte.
template <auto M> Field text(const char* name, int size = 0, int offset = -1, int blanks = 0) {
    static_assert(std::is_same_v<fields::TypeOf<M>, QByteArray>, "text fields are QByteArray");
    Field f;
    f.name = name;
    f.text = TextForm::Text;
    f.record = size > 0 ? RecordForm::FixedText : RecordForm::None;
    f.offset = offset;
    f.size = size;
    f.blanks = blanks;
    f.bytes = &fields::getBytes<M>;
    f.setBytes = &fields::putBytes<M>;
    return f;
}

// A field that only the record holds (coordinates the record repeats, values it computes):
// the field as made by number() or text(), left out of the text form.
inline Field recordOnly(Field f) {
    f.text = TextForm::None;
    return f;
}

// A fixed byte of the record that no member holds (such as the 0xFE that opens each 16-byte
// group of a touch record).
Field constantByte(int offset, int value);

// Shorthands for the record forms.
constexpr fields::At byteAt(int offset) {
    return {RecordForm::Byte, offset};
}
constexpr fields::At wordAt(int offset) {
    return {RecordForm::Word, offset};
}
constexpr fields::At signedWordAt(int offset) {
    return {RecordForm::SignedWord, offset};
}
constexpr fields::At libraryByteAt(int offset) {
    return {RecordForm::LibraryByte, offset};
}
constexpr fields::At pageWordAt(int offset) {
    return {RecordForm::PageWord, offset};
}
constexpr fields::At dwordAt(int offset) {
    return {RecordForm::DWord, offset};
}
constexpr fields::At rgb565At(int offset) {
    return {RecordForm::Rgb565, offset};
}

} // namespace tavo
