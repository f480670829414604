/*
 * Shared base of the display variables. It sets the record type and VP from the kind, copies
 * entities, checks the record values, and converts between the entity and both its text line and
 * its 32-byte record. The text line is the thirteen common fields from commonText followed by the
 * kind's own fields from fieldList(). The record is the 8-byte head from writeRecordHead or
 * ReadConfigRecord followed by the kind's fields. Every path that can change initialLow or
 * initialHigh ends by calling rebuildInitialValue64, so initialValue64 never lags behind them.
 */
#include "dispvariate.h"

#include "common/bytes.h"
#include "common/gbk.h"
#include "common/translations.h"
#include "model/fieldlist.h"
#include "model/kindregistry.h"

#include <QPainter>

namespace tavo {

namespace {

// Fields 0 to 5 are the bounds and names. Fields 6 to 11 are groupId, pageNumber, recordType, SP,
// descriptionLength and VP. Field 12 is written from kind() and read back into flags.
constexpr int kCommonFields = 13;

} // namespace

CDispVariate::CDispVariate(const KindInfo& kind) : CDiagramEntity(kind) {
    flags = KindVariable;
    // For example, a kind with record type 0x01 gets 0x5A01.
    recordType = 0x5A00 | kind.recordType;
    descriptionLength = kind.descriptionLength;
    // A fixed VP of 0 or less leaves VP at 0.
    VP = kind.fixedVP > 0 ? kind.fixedVP : 0;
}

void CDispVariate::CopyVariableBase(const CDispVariate& other) {
    CopyCommonFrom(other);
    recordType = other.recordType;
    SP = other.SP;
    descriptionLength = other.descriptionLength;
    VP = other.VP;
    initialLow = other.initialLow;
    initialHigh = other.initialHigh;
    rebuildInitialValue64();
}

void CDispVariate::CopyFromSameType(const CDiagramEntity& other) {
    const auto* variable = dynamic_cast<const CDispVariate*>(&other);
    // A source that is not a display variable passes only the common fields.
    if (!variable) {
        CopyCommonFrom(other);
        return;
    }
    CopyVariableBase(*variable);
    // The kind's own fields are copied only when both entities share the same KindInfo object. A
    // variable of another kind passes just the base values.
    if (&other.kindInfo() == &kindInfo()) {
        fieldList().copy(*this, other);
        rebuildInitialValue64();
    }
}

QFont CDispVariate::sampleFont(int pixelHeight) {
    QFont font(QStringList{QString::fromUtf8("宋体"), QStringLiteral("SimSun"),
                           QStringLiteral("Noto Serif CJK SC"),
                           QStringLiteral("DejaVu Sans Mono")});
    // The pixel size is clamped to 1 to 512, so a zero or negative height still yields a usable
    // font.
    font.setPixelSize(std::clamp(pixelHeight, 1, 512));
    return font;
}

void CDispVariate::paintSample(QPainter& painter, const QRect& rect, const QString& text,
                               ColorRef color, int pixelHeight) {
    painter.save();
    // The clip is one pixel wider and taller than the rectangle, so the right and bottom edges
    // stay in it.
    painter.setClipRect(rect.adjusted(0, 0, 1, 1));
    painter.setFont(sampleFont(pixelHeight));
    painter.setPen(toQColor(color));
    // The 8192-pixel layout box keeps the text from wrapping; the clip alone decides what shows.
    painter.drawText(QRect(rect.topLeft(), QSize(8192, 8192)), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

QString CDispVariate::recordProblem(const RecordContext& context) const {
    auto word = [](int value) { return value >= 0 && value <= 0xFFFF; };
    // VP is checked only for kinds without a fixed VP, since writeRecordHead replaces VP for the
    // others. The order is VP, SP, then RangeProblem, then the base checks, and the first problem
    // found is returned.
    if (!word(VP) && kindInfo().fixedVP < 0)
        return strings::text(strings::ReasonOutsideRange)
            .arg(QStringLiteral("VP"))
            .arg(VP)
            .arg(0)
            .arg(65535);
    if (!word(SP))
        return strings::text(strings::ReasonOutsideRange)
            .arg(QStringLiteral("SP"))
            .arg(SP)
            .arg(0)
            .arg(65535);
    if (const QString problem = RangeProblem(); !problem.isEmpty())
        return problem;
    return CDiagramEntity::recordProblem(context);
}

void CDispVariate::rebuildInitialValue64() {
    // Each half is taken as its 32 unsigned bits. For example, initialHigh 1 and initialLow -1
    // give 0x00000001FFFFFFFF, which is 8589934591.
    initialValue64 = qint64((quint64(quint32(initialHigh)) << 32) | quint32(initialLow));
}

// ---------------------------------------------------------------------------------------------
// Text form

QByteArray CDispVariate::commonText() const {
    QByteArray line;
    line.reserve(256);
    appendBoundsAndNames(line);
    // Each value is followed by a bare ',', while the last field, kind(), is followed by ", ".
    for (int value : {groupId, pageNumber, recordType, SP, descriptionLength, VP}) {
        appendIntField(line, value);
        line += ',';
    }
    appendIntField(line, kind());
    line += ", ";
    return line;
}

QByteArray CDispVariate::ToText() const {
    QByteArray line = commonText();
    fieldList().appendText(line, *this);
    return line;
}

bool CDispVariate::ParseFields(QByteArrayView rest) {
    const FieldList& own = fieldList();
    // The line must hold the thirteen common fields plus the number of fields the kind requires;
    // otherwise nothing is changed and false is returned.
    const std::optional<TextFields> parsed =
        splitFields(rest, kCommonFields + own.requiredTextFields());
    if (!parsed)
        return false;
    const TextFields& fields = *parsed;
    readBoundsAndNames(fields);
    groupId = parseIntField(fields[6]);
    pageNumber = parseIntField(fields[7]);
    recordType = parseIntField(fields[8]);
    SP = parseIntField(fields[9]);
    descriptionLength = parseIntField(fields[10]);
    VP = parseIntField(fields[11]);
    // Only the low byte of field 12 is kept.
    flags = quint32(parseIntField(fields[12])) & 0xFF;
    own.fromText(*this, std::span(fields).subspan(kCommonFields));
    rebuildInitialValue64();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Record

void CDispVariate::writeRecordHead(ByteWriter& out, const RecordContext&) const {
    out.u16(unsigned(recordType));
    out.u16(unsigned(SP));
    out.u16(unsigned(descriptionLength));
    // Kinds with a fixed VP (RTC display, clock display, curve) write it whatever a line held.
    out.u16(unsigned(kindInfo().fixedVP >= 0 ? kindInfo().fixedVP : VP));
}

void CDispVariate::ReadConfigRecord(const QByteArray& file, qsizetype offset, const QByteArray*) {
    // The check is offset <= size - 32, so a record ending exactly at the end of the file is
    // accepted.
    if (offset < 0 || offset > file.size() - kRecordSize)
        throw FormatError("a variable record at byte " + std::to_string(offset) +
                          " runs past the end of the file");
    // An imported record holds no names, so both names take the kind's record name, and groupId is
    // reset to 0.
    SetDisplayName(toGbk(kindInfo().recordName()));
    SetCanvasName(toGbk(kindInfo().recordName()));
    groupId = 0;
    const QByteArray record = file.mid(offset, kRecordSize);
    ByteReader in(record);
    // Only the low byte of the first word is read, and 0x5A00 is put back in front. A stored
    // 0x0001 reads as 0x5A01.
    recordType = int(0x5A00 | (in.u16() & 0xFF));
    SP = int(in.u16());
    descriptionLength = int(in.u16());
    VP = int(in.u16());
    flags = KindVariable;
    // The kind's fields read their offsets inside the same 32-byte record, after the head.
    fieldList().readRecord(*this, record);
    rebuildInitialValue64();
}

} // namespace tavo
