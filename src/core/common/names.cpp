#include "names.h"

#include <algorithm>

namespace tavo {

int leadingNumber(const QString& fileName, int maxChars) {
    const QString head = fileName.left(maxChars);
    if (head.isEmpty() || !head.at(0).isDigit())
        return 1;
    return int(leadingDecimal(head));
}

long long leadingDecimal(const QString& text) {
    long long value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return value;
}

long long leadingSignedDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    const long long value = leadingDecimal(text.mid(i));
    return negative ? -std::min(value, 0x80000000LL) : value;
}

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
