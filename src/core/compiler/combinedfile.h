#pragma once

#include <QByteArray>
#include <QString>

namespace tavo {

// The combined configuration file "TAVOII.bin": a 512-byte directory (offset, length and byte
// sum of each section, big-endian, then the version number) followed by the variable
// configuration, the touch configuration and the initial variable memory. The first two sections
// are given lengths rounded up to whole 4096-byte blocks.

inline const QString kVariableConfigFile = QStringLiteral("ConfigDisp.bin");
inline const QString kTouchConfigFile = QStringLiteral("ConfigTouch.bin");
inline const QString kInitialValueFile = QStringLiteral("ConfigInitial.bin");
inline const QString kCombinedFile = QStringLiteral("TAVOII.bin");
inline const QString kInitialValueCopy = QStringLiteral("22.bin");

struct ConfigSections {
    QByteArray variables;
    QByteArray touch;
    QByteArray initial;
};

QByteArray assembleCombinedFile(const ConfigSections& sections);

// Cuts a combined file into its sections as the module files are read back: the variable and
// touch sections keep their zero padding up to the rounded length, a non-empty touch section is
// followed by the end mark FF FF. Throws FormatError when the file is shorter than its directory
// or a section lies outside the file.
ConfigSections splitCombinedFile(const QByteArray& combined);

// Splits a combined file into "ConfigDisp.bin", "ConfigTouch.bin" and, when its initial-value
// section is not empty, "ConfigInitial.bin" in the output folder, which is created when
// missing. A damaged file is refused before anything, the folder included, is written.
bool splitCombinedFile(const QString& combinedPath, const QString& outputFolder, QString* error);

} // namespace tavo
