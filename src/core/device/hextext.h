#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavo {

// Bytes as upper-case hexadecimal pairs separated by single spaces ("A5 5A 04").
QString toHexPairs(QByteArrayView bytes);

// Hexadecimal text read as bytes: spaces are skipped and two characters make one byte (either
// case); reading stops at the first pair that is not two hexadecimal digits. `complete` tells
// whether the whole text was read.
struct HexText {
    QByteArray bytes;
    bool complete = true;
};
HexText readHexText(QStringView text);

// A hexadecimal number from 0 to max (surrounding spaces allowed); nullopt for anything else.
std::optional<unsigned> readHexNumber(QStringView text, unsigned max);

} // namespace tavo
