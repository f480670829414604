#pragma once

#include <QDir>
#include <QString>

namespace tavo {

// The number a picture or library file is known by: the leading decimal digits of the first
// maxChars characters of its name; a name that does not start with a digit counts as 1.
int leadingNumber(const QString& fileName, int maxChars = 5);

// The leading decimal number of a text, 0 when it does not start with a digit (C's atoi for
// unsigned input).
long long leadingDecimal(const QString& text);
// As leadingDecimal, after optional blanks and a sign; clamped to the int32 range.
long long leadingSignedDecimal(const QString& text);

// Whether a name read from a file (a project file's page picture or library, an import
// source's entry) names a file directly inside its folder: not empty, not "." or "..", no
// folder separator of any system and no drive letter. Anything else could reach outside the
// project.
bool isBareFileName(const QString& name);

// Looks a name up in a folder ignoring case, as the module's FAT disks and older projects
// expect. Returns the full path of the entry found, or an empty string.
QString findIgnoringCase(const QDir& dir, const QString& name);

} // namespace tavo
