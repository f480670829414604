/*
 * Turns the start of a name or text into a number, and checks and resolves single file names
 * inside one folder. leadingNumber, leadingDecimal and leadingSignedDecimal share one digit
 * scanner that stops at the first character other than 0-9 and caps the value, so no run of digits
 * can overflow. isBareFileName and findIgnoringCase look at one name and touch no other path.
 */
#include "names.h"

namespace tavo {

// Only the first maxChars characters are read. With the default 5, "123456.bmp" gives 12345,
// "7a.bmp" gives 7, and an empty name or "abc.bmp" gives 1.
int leadingNumber(const QString& fileName, int maxChars) {
    const QString head = fileName.left(maxChars);
    if (head.isEmpty() || !head.at(0).isDigit())
        return 1;
    return int(leadingDecimal(head));
}

namespace {

// The leading decimal digits of a text, capped at limit.
long long leadingDigits(const QString& text, long long limit) {
    // The cap is checked after every digit, so the value never goes beyond limit * 10 + 9 however
    // long the text is. For example, "99999999999" passes the limit at its tenth digit and gives
    // 2147483647.
    long long value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return limit;
    }
    return value;
}

} // namespace

// "42abc" gives 42, and "" or "abc" gives 0; the result is never above 2147483647.
long long leadingDecimal(const QString& text) {
    return leadingDigits(text, 0x7FFFFFFF);
}

// One sign at most is read: "  -12x" gives -12, while "+-3" gives 0 because the digits after the
// first sign start with '-'.
long long leadingSignedDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    // The negative range reaches one further than the positive one: -2147483648 is exact.
    const QString digits = text.mid(i);
    // The cap is applied before the sign is put on, so "-99999999999" gives -2147483648.
    return negative ? -leadingDigits(digits, 0x80000000LL) : leadingDigits(digits, 0x7FFFFFFF);
}

bool isBareFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // "C:name" is relative to the current folder of drive C on Windows.
    const auto letter = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    // Only an ASCII letter followed by a colon counts as a drive prefix, so "1:x" stays a bare
    // name.
    if (name.size() >= 2 && letter(name.at(0)) && name.at(1) == u':')
        return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

// The exact name is tried first and needs no listing. Otherwise hidden entries are searched too,
// and of several names that differ only in case the first one in the listing's order is returned.
QString findIgnoringCase(const QDir& dir, const QString& name) {
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace tavo
