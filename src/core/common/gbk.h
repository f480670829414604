#pragma once

#include <QByteArray>
#include <QString>

namespace tavo {

// Texts are kept as the module sees them: bytes in the GBK code page.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

} // namespace tavo
