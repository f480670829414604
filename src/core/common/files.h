#pragma once

#include "bytes.h"

#include <QByteArray>
#include <QString>

namespace tavo {

// Reads a whole file. Answers false with a message naming the file when it cannot be opened or
// read completely.
bool readWholeFile(const QString& path, QByteArray* data, QString* error);

// Writes a file through a temporary that replaces the target only when it is complete, so a
// failure leaves the earlier file (or none) untouched.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);

// Reads a file and hands its bytes to decode, which may throw FormatError. Answers false with a
// message naming the file when reading or decoding fails.
template <typename Decode> bool decodeFile(const QString& path, QString* error, Decode decode) {
    QByteArray data;
    if (!readWholeFile(path, &data, error))
        return false;
    try {
        decode(data);
    } catch (const FormatError& e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

} // namespace tavo
