/*
 * Builds and takes apart the combined configuration file. assembleCombinedFile places the variable
 * and touch sections on block boundaries after the directory. It writes each section's offset,
 * length and byte sum into the directory, then the version. splitCombinedFile reads the three
 * entries back, checks each one against the file size, and restores the touch section's end mark.
 * The path overload decodes the file first, then writes the section files into a folder. It
 * removes the folder again if it created it and a write fails.
 */
#include "combinedfile.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/translations.h"
#include "common/version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavo {
namespace {

// The directory's size is also the lowest offset a section may have.
constexpr qsizetype kDirectorySize = 512;
constexpr qsizetype kBlock = 4096;

// Rounds up to a multiple of 4096: 1 gives 4096, 4096 stays 4096, 0 stays 0.
qsizetype roundedToBlocks(qsizetype length) {
    return (length + kBlock - 1) / kBlock * kBlock;
}

// Each entry takes 16 bytes: the offset as high then low 32 bits, the length, then the byte sum of
// the data.
void writeEntry(ByteWriter& directory, qsizetype offset, qsizetype length, const QByteArray& data) {
    directory.u32(std::uint32_t(quint64(offset) >> 32));
    directory.u32(std::uint32_t(offset));
    directory.u32(std::uint32_t(length));
    directory.u32(byteSum(data));
}

// The bytes a directory entry names, checked against the file; what names the section in a
// message is one of the Combined* texts.
QByteArray section(const QByteArray& combined, qsizetype entryOffset, int what) {
    ByteReader reader(combined, entryOffset);
    const quint64 offset = (quint64(reader.u32()) << 32) | reader.u32();
    const quint64 length = reader.u32();
    // A zero-length section is returned empty before its offset is checked.
    if (length == 0)
        return {};
    const quint64 size = quint64(combined.size());
    // Comparing length with size - offset, after checking offset <= size, avoids overflowing
    // offset + length. With size 8192, offset 4096 and length 8192, the check throws.
    if (offset < quint64(kDirectorySize) || offset > size || length > size - offset)
        throw FormatError(strings::text(strings::CombinedSectionOutside)
                              .arg(strings::text(what))
                              .arg(size)
                              .toStdString());
    return combined.mid(qsizetype(offset), qsizetype(length));
}

QString inFolder(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

} // namespace

// Offsets follow from the rounded lengths. A 5000-byte variable section takes 8192 bytes, so touch
// starts at 8704. A 100-byte touch section takes 4096, so the initial values start at 12800.
QByteArray assembleCombinedFile(const ConfigSections& sections) {
    const qsizetype variablesOffset = kDirectorySize;
    const qsizetype variablesLength = roundedToBlocks(sections.variables.size());
    const qsizetype touchOffset = variablesOffset + variablesLength;
    const qsizetype touchLength = roundedToBlocks(sections.touch.size());
    const qsizetype initialOffset = touchOffset + touchLength;

    ByteWriter file;
    writeEntry(file, variablesOffset, variablesLength, sections.variables);
    writeEntry(file, touchOffset, touchLength, sections.touch);
    // The initial section is last and keeps its exact length; nothing follows it that needs a
    // block boundary.
    writeEntry(file, initialOffset, sections.initial.size(), sections.initial);
    // The version follows the three 16-byte entries, at byte 48.
    file.u32(kVersionNumber);
    // Each padTo brings the file to the offset its entry names before that section's bytes.
    file.padTo(variablesOffset);
    file.bytes(sections.variables);
    file.padTo(touchOffset);
    file.bytes(sections.touch);
    file.padTo(initialOffset);
    file.bytes(sections.initial);
    return file.take();
}

ConfigSections splitCombinedFile(const QByteArray& combined) {
    if (combined.size() < kDirectorySize)
        throw FormatError(strings::text(strings::CombinedTooShort)
                              .arg(kDirectorySize)
                              .arg(combined.size())
                              .toStdString());
    ConfigSections sections;
    // The three entries lie at bytes 0, 16 and 32 of the directory, in the order
    // assembleCombinedFile writes them.
    sections.variables = section(combined, 0, strings::CombinedVariables);
    sections.touch = section(combined, 16, strings::CombinedTouch);
    sections.initial = section(combined, 32, strings::CombinedInitial);
    if (!sections.touch.isEmpty())
        sections.touch.append("\xFF\xFF", 2);
    return sections;
}

bool splitCombinedFile(const QString& combinedPath, const QString& outputFolder, QString* error) {
    ConfigSections sections;
    if (!decodeFile(combinedPath, error,
                    [&](const QByteArray& combined) { sections = splitCombinedFile(combined); }))
        return false;
    // The folder is made only for a file that splits, and goes again when writing fails.
    const bool madeFolder = !QFileInfo::exists(outputFolder);
    if (madeFolder && !QDir().mkpath(outputFolder)) {
        *error = QStringLiteral("cannot create the folder %1").arg(outputFolder);
        return false;
    }
    const QString initialPath = inFolder(outputFolder, kInitialValueFile);
    bool ok = writeFileAtomically(inFolder(outputFolder, kVariableConfigFile), sections.variables,
                                  error) &&
              writeFileAtomically(inFolder(outputFolder, kTouchConfigFile), sections.touch, error);
    if (ok && !sections.initial.isEmpty()) {
        ok = writeFileAtomically(initialPath, sections.initial, error);
    } else if (ok) {
        // No initial values in the file: a stale file from an earlier split must not stand in.
        ok = removeFile(initialPath, error);
    }
    // Files already written into a folder that existed before stay as written.
    if (!ok && madeFolder)
        removeFolderTree(outputFolder);
    return ok;
}

} // namespace tavo
