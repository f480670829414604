/*
 * Converts between strings and GBK bytes with Qt's codec, falling back to the local 8-bit encoding
 * where no GBK codec is available.
 */
#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavo {

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return text.toLocal8Bit();
    return encoder.encode(text);
}

QString fromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        return QString::fromLocal8Bit(bytes);
    return decoder.decode(bytes);
}

} // namespace tavo
