#pragma once

#include <QByteArray>
#include <QString>

namespace tavo {

// Reads a whole file. Answers false with a message naming the file when it cannot be opened or
// read completely.
bool readWholeFile(const QString& path, QByteArray* data, QString* error);

// Writes a file through a temporary that replaces the target only when every byte is on disk,
// so a failure leaves the earlier file (or none) untouched.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);

} // namespace tavo
