/*
 * Describes the data variable's saved record, its property-grid rows, its initial value and its
 * drawing. ReadConfigRecord fills the fields from a record and takes the initial value from the
 * imported memory at VP, and refreshRecordFields prepares the position and unit length for
 * writing. The grid edits either initialLow through a clamped spin box or initialValue64 as typed
 * text, depending on the variable type. WriteInitialValues stores the value back into start-up
 * memory. Paint draws a sample made of 8s for the editor, while ValueText and PaintWithValues
 * build and place the real digits in the preview.
 */
#include "dispvariateasc.h"

#include "common/asciifont.h"
#include "common/bytes.h"
#include "common/gbk.h"
#include "common/initialmemory.h"
#include "common/names.h"
#include "common/strings.h"
#include "model/asciitext.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/uiservices.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tavo {

namespace {

// The types run from Int16 (0) to UInt32 (6), so the drop-down gets seven labels taken from
// consecutive string ids.
constexpr int kLastType = CDispVariateASC::UInt32;

// The labels of the "Variable type" and "Alignment" drop-downs, in value order.
QStringList typeLabels() {
    QStringList labels;
    for (int i = 0; i <= kLastType; ++i)
        labels << strings::text(strings::VariableTypeInt16 + i);
    return labels;
}

QStringList alignmentLabels() {
    return {strings::text(strings::LeftAlignment), strings::text(strings::RightAlignment),
            strings::text(strings::Center)};
}

// The spin range of the initial value of the types entered as numbers.
std::pair<qint64, qint64> initialRange(int type) {
    // Only the types edited in a spin box need a range. Int64 and UInt32 are typed as text, so the
    // default case is in practice the Int32 range.
    switch (type) {
    case CDispVariateASC::Int16:
        return {-32768, 32767};
    case CDispVariateASC::HighByte:
    case CDispVariateASC::LowByte:
        return {0, 255};
    case CDispVariateASC::UInt16:
        return {0, 65535};
    default:
        return {INT_MIN, INT_MAX};
    }
}

bool isSigned(int type) {
    return type == CDispVariateASC::Int16 || type == CDispVariateASC::Int32 ||
           type == CDispVariateASC::Int64;
}

// 10 to the power of n, or 0 when it does not fit in 64 bits (n >= 20): then every 64-bit
// value is below it.
quint64 powerOfTen(int n) {
    if (n >= 20)
        return 0;
    quint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The unit as shown: the byte 0xA8 stands for ":".
QByteArray shownUnit(QByteArray unit) {
    // This undoes the swap made in ReadConfigRecord, so the unit is drawn with its colon.
    return unit.replace('\xA8', ':');
}

} // namespace

constinit const KindInfo CDispVariateASC::descriptor = {
    .keyword = "ASCII",
    .className = "CDispVariateASC",
    .group = KindGroup::Variable,
    .menuText = "Data Variable",
    .command = 32842,
    .nameId = 304,
    .recordType = 0x10,
    .descriptionLength = 13,
    .factory = &createEntity<CDispVariateASC>,
    .fields = &CDispVariateASC::fields,
    .properties = &CDispVariateASC::properties,
};

CDispVariateASC::CDispVariateASC() : CDispVariate(descriptor) {}

const FieldList& CDispVariateASC::fields() {
    using V = CDispVariateASC;
    // Fourteen fields are required: the display flags of older lines may be missing.
    static const FieldList list(
        {
            number<&V::recordX>("recordX", wordAt(8)),
            number<&V::recordY>("recordY", wordAt(10)),
            number<&V::textColor>("textColor", rgb565At(12)),
            number<&V::fontNumber>("fontNumber", byteAt(14)),
            number<&V::fontX>("fontX", byteAt(15)),
            number<&V::alignment>("alignment", byteAt(16)),
            number<&V::integerDigits>("integerDigits", byteAt(17)),
            number<&V::decimalDigits>("decimalDigits", byteAt(18)),
            number<&V::variableType>("variableType", byteAt(19)),
            number<&V::unitLength>("unitLength", byteAt(20)),
            number<&V::backgroundColor>("backgroundColor"),
            text<&V::unit>("unit", kMaxUnitBytes, 21),
            number<&V::initialLow>("initialLow"),
            number<&V::initialHigh>("initialHigh"),
            number<&V::displayFlags>("displayFlags", byteAt(31)),
        },
        14);
    return list;
}

const PropertyBindings& CDispVariateASC::properties() {
    using V = CDispVariateASC;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .custom(
                strings::InitialValue,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    // The item is a spin box or a masked text box depending on variableType. The
                    // type row therefore refills the grid when it changes.
                    v.showInitialValue(sheet);
                },
                [](V& v, int code, const PropertyItem& item, EditContext& context) {
                    return v.editInitialValue(code, item, context);
                })
            .choice(strings::VariableType, &V::variableType, &typeLabels, Refill)
            .number(strings::IntegerNumber, &V::integerDigits, 0, 255, Live | Redraw)
            .number(strings::DecimalDigits, &V::decimalDigits, 0, 255, Live | Redraw)
            .color(strings::TextColor, &V::textColor)
            .describedBy(strings::TextColorHelp)
            .font(strings::FontLocation, &V::fontNumber)
            .describedBy(strings::FontLocationHelp)
            .number(strings::LatticeX, &V::fontX, 4, 255, Live | Redraw)
            .describedBy(strings::LatticeXHelp)
            .choice(strings::Alignment, &V::alignment, &alignmentLabels)
            .describedBy(strings::AlignmentHelp)
            .check(
                strings::ZeroFill, [](const V& v) { return v.zeroFill(); },
                [](V& v, bool on) {
                    // Turning zero fill off keeps only the indent bit, which clears every bit of
                    // the zero-fill pattern.
                    v.displayFlags =
                        on ? v.displayFlags | kZeroFill : v.displayFlags & kIndentPoint;
                })
            .check(
                strings::IndentDecimalPoint, [](const V& v) { return v.indentPoint(); },
                [](V& v, bool on) {
                    // Turning indent off keeps only the zero-fill bits, which clears bit 7.
                    v.displayFlags =
                        on ? v.displayFlags | kIndentPoint : v.displayFlags & kZeroFill;
                })
            .text(strings::DisplayUnit, &V::unit, kMaxUnitBytes, strings::UnitTooLong)
            .take();
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Record and initial value

void CDispVariateASC::refreshRecordFields() const {
    recordX = int(left());
    recordY = int(top());
    // The count is capped at the record's ten unit bytes; for example, a 12-byte unit is saved
    // with length 10.
    unitLength = int(std::min<qsizetype>(unit.size(), kMaxUnitBytes));
}

void CDispVariateASC::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                       const QByteArray* initialMemory) {
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    // An imported variable always gets a 70 by 30 box, whatever its digits and font.
    SetBounds(recordX, recordY, recordX + 70, recordY + 30);
    unit.replace(':', "\xA8");

    // Both halves are reset first, so without imported memory the initial value is 0.
    initialLow = initialHigh = 0;
    if (initialMemory) {
        // VP is a word address and the memory is a byte array. For example, VP 0x1234 is read at
        // byte offset 0x2468.
        const qsizetype at = 2 * qsizetype(VP & 0xFFFF);
        if (variableType == Int32 || variableType == UInt32) {
            // Int32 and UInt32 keep all four bytes in initialLow. Unsigned values above INT_MAX
            // become negative there.
            initialLow = qint32(readBigEndian(*initialMemory, at, 4));
        } else if (variableType == Int64) {
            const quint64 value = readBigEndian(*initialMemory, at, 8);
            initialLow = qint32(value);
            initialHigh = qint32(value >> 32);
        } else if (variableType == HighByte || variableType == LowByte) {
            // The value is the one byte of the word the type names, as it was written.
            initialLow = qint32(readBigEndian(*initialMemory, at + (variableType == LowByte), 1));
        } else {
            // A 2-byte signed value comes back with its sign, as the grid showed it.
            const auto word = quint16(readBigEndian(*initialMemory, at, 2));
            initialLow = variableType == Int16 ? qint32(qint16(word)) : qint32(word);
        }
    }
    // The 64-bit value is rebuilt from initialLow and initialHigh, after every type has set them.
    rebuildInitialValue64();
}

void CDispVariateASC::WriteInitialValues(InitialMemory& memory) const {
    // Only the variable kind writes start-up memory.
    if (kind() != KindVariable)
        return;
    const auto address = std::uint16_t(VP);
    const auto low = quint32(initialLow);
    switch (variableType) {
    case Int16:
    case UInt16:
        memory.setWord(address, std::uint16_t(low));
        break;
    case Int32:
        memory.setLong(address, low);
        break;
    case HighByte:
        // A high-byte value goes into bits 8 to 15 of the word and the low byte is zero. For
        // example, 0x12 is written as 0x1200.
        memory.setWord(address, std::uint16_t((low & 0xFF) << 8));
        break;
    case LowByte:
        memory.setWord(address, std::uint16_t(low & 0xFF));
        break;
    case Int64:
        // The 64-bit and unsigned 32-bit types are written from initialValue64, the value their
        // text edit keeps. The other types are written from initialLow.
        memory.setLongLong(address, quint64(initialValue64));
        break;
    case UInt32:
        memory.setLong(address, quint32(initialValue64));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CDispVariateASC::Paint(QPainter& painter, const QRect& rect,
                            const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    if (!settings.showText)
        return;
    // The editor shows the field's shape rather than a value. For example, 3 integer and 2 decimal
    // digits give "888.88" followed by the unit.
    QByteArray sample(std::max(integerDigits, 0), '8');
    if (decimalDigits > 0)
        sample += '.' + QByteArray(decimalDigits, '8');
    sample += shownUnit(unit);
    painter.save();
    QFont font(QStringList{QString::fromUtf8("宋体"), QStringLiteral("SimSun"),
                           QStringLiteral("Noto Serif CJK SC"),
                           QStringLiteral("DejaVu Sans Mono")});
    // The pixel size is twice the character width, and at least 1 when fontX is 0 or negative.
    font.setPixelSize(std::max(2 * fontX, 1));
    painter.setFont(font);
    painter.setPen(QColor(redOf(textColor), greenOf(textColor), blueOf(textColor)));
    // The text rectangle starts at the box corner but is far larger than it, so long samples run
    // past the box instead of wrapping.
    painter.drawText(QRect(rect.topLeft(), QSize(8192, 8192)), Qt::AlignLeft | Qt::AlignTop,
                     fromGbk(sample));
    painter.restore();
}

QByteArray CDispVariateASC::ValueText(const PreviewState& state) const {
    // Only the low 16 bits of VP address the preview memory. Wider types read 2 or 4 consecutive
    // words from there.
    const int at = VP & 0xFFFF;
    qint64 value = 0;
    switch (variableType) {
    case Int16:
        value = qint16(state.word(at));
        break;
    case UInt16:
        value = state.word(at);
        break;
    case Int32:
        value = qint32(state.words(at, 2));
        break;
    case HighByte:
        value = state.word(at) >> 8;
        break;
    case LowByte:
        value = state.word(at) & 0xFF;
        break;
    case Int64:
        value = qint64(state.words(at, 4));
        break;
    case UInt32:
        value = qint64(state.words(at, 2));
        break;
    default:
        break;
    }
    // Negative values of the signed types are drawn as a minus sign and the digits of their
    // magnitude.
    const bool negative = isSigned(variableType) && value < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative Int64 still has a
    // magnitude that can be represented.
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);

    // Digits come from the integer magnitude. For example, with 3 integer and 2 decimal digits,
    // 12345 gives the fraction 45 and the whole part 123, so the text is "123.45".
    const int n = std::max(integerDigits, 0), d = std::max(decimalDigits, 0);
    const quint64 fractionScale = powerOfTen(d);
    QByteArray fraction;
    if (d > 0) {
        const QByteArray digits =
            QByteArray::number(fractionScale ? magnitude % fractionScale : magnitude);
        // Short fractions are padded with leading zeros. For example, 5 with two decimals gives
        // ".05". When fractionScale is 0 (20 or more decimals), the whole magnitude becomes the
        // fraction.
        fraction = '.' + QByteArray(std::max<qsizetype>(d - digits.size(), 0), '0') + digits;
    }
    QByteArray integer;
    if (n > 0) {
        const quint64 whole = fractionScale ? magnitude / fractionScale : 0;
        const quint64 integerScale = powerOfTen(n);
        // Whole parts wider than n keep only their low n digits. For example, 12345 with n = 2 and
        // d = 2 shows "23.45". A whole part of 0 still gives "0".
        integer = QByteArray::number(integerScale ? whole % integerScale : whole);
    }
    QByteArray text = integer + fraction + shownUnit(unit);
    // Zero fill pads the integer part to n digits. For example, 5 with n = 3 and d = 2 becomes
    // "000.05".
    if (zeroFill() && n > integer.size())
        text.prepend(QByteArray(n - integer.size(), '0'));
    if (negative)
        text.prepend('-');
    return text;
}

void CDispVariateASC::PaintWithValues(QPainter& painter, double zoomFactor,
                                      const PreviewState& state) const {
    const QByteArray text = ValueText(state);
    const int x0 = int(zoomFactor * left() + 0.5), y0 = int(zoomFactor * top() + 0.5);
    const int d = std::max(decimalDigits, 0);
    // The field counts the decimal point only when there are decimals. For example, n = 4 and d =
    // 1 give 6 characters.
    const int field = std::max(integerDigits, 0) + (d > 0 ? d + 1 : 0);
    const int length = int(text.size()), width = fontX;
    // The characters stand side by side; the alignment places the first one in the field.
    int place = 0;
    // For "12.3" in a 6-character field, right alignment starts at 2 character widths and center
    // alignment at 1. Text longer than the field gives a negative place and starts left of x0.
    if (alignment == AlignRight)
        place = field - length;
    else if (alignment == AlignCenter)
        place = (field - length) / 2;
    drawAsciiText(painter, state.asciiFont(fontNumber), width, text, QPoint(x0 + place * width, y0),
                  QColor(redOf(textColor), greenOf(textColor), blueOf(textColor)));
}

// ---------------------------------------------------------------------------------------------
// Property grid

void CDispVariateASC::showInitialValue(PropertySheet& sheet) const {
    // Int64 and UInt32 are edited as text with a character mask, since their range exceeds an int
    // spin box. The other types get a spin box bounded by initialRange.
    if (variableType == Int64 || variableType == UInt32) {
        sheet.addText(strings::InitialValue, QString::number(initialValue64),
                      variableType == Int64 ? QStringLiteral("####################")
                                            : QStringLiteral("0000000000"));
    } else {
        const auto [minimum, maximum] = initialRange(variableType);
        sheet.addNumber(strings::InitialValue, initialLow, int(maximum)).minimum = int(minimum);
    }
}

NotifyResult CDispVariateASC::editInitialValue(int code, const PropertyItem& item,
                                               EditContext& context) {
    NotifyResult result;
    const bool typedAsText = variableType == Int64 || variableType == UInt32;
    // Spin types react to typing and to commit. Text types react only to commit, so a partly typed
    // number is never parsed.
    if (code != ValueCommitted && (typedAsText || code != TextTyping))
        return result;
    result.handled = true;
    if (!typedAsText) {
        const auto [minimum, maximum] = initialRange(variableType);
        // Out-of-range input is clamped. For example, 300 for a byte type becomes 255.
        initialValue64 = std::clamp<qint64>(leadingSignedDecimal(item.text()), minimum, maximum);
        initialLow = qint32(initialValue64);
        initialHigh = 0;
    } else {
        const qint64 value = std::strtoll(item.text().toLatin1().constData(), nullptr, 10);
        if (variableType == Int64) {
            initialValue64 = value;
            initialLow = qint32(value);
            initialHigh = qint32(value >> 32);
        } else if (qint32(value >> 32) < 1) {
            initialLow = qint32(value);
            initialHigh = 0;
            rebuildInitialValue64();
        } else {
            // Refused: the working copy keeps the value that is saved and written.
            if (context.ui)
                context.ui->message(strings::text(strings::DataOverrun), MessageIcon::Warning);
            // The refill puts the stored value back into the grid in place of the refused text.
            result.refill = true;
            return result;
        }
    }
    result.modified = true;
    return result;
}

} // namespace tavo
