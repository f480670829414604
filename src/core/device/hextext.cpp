/*
 * Converts between bytes and hexadecimal text; hexDigit, which gives -1 for anything that is not a
 * hex digit, serves both the pair reader and the number reader.
 */
#include "hextext.h"

#include <cstdint>

namespace tavo {

namespace {

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

QString toHexPairs(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

HexText readHexText(QStringView text) {
    QString digits = text.toString();
    // Spaces are removed before pairing, so "A 5" reads as the single byte A5.
    digits.remove(u' ');
    HexText result;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits[i]);
        // A lone final digit counts as a bad pair: "A5 5" gives the byte A5 and complete false.
        const int low = i + 1 < digits.size() ? hexDigit(digits[i + 1]) : -1;
        if (high < 0 || low < 0) {
            result.complete = false;
            break;
        }
        result.bytes.append(char(high << 4 | low));
    }
    return result;
}

std::optional<unsigned> readHexNumber(QStringView text, unsigned max) {
    const QStringView digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | unsigned(digit);
        // Checked after every digit, so value never exceeds max before the next shift and the
        // 64-bit value cannot overflow.
        if (value > max)
            return std::nullopt;
    }
    return unsigned(value);
}

} // namespace tavo
