/*
 * Turns a project's screen by half a turn. The R4 value in CONFIG.txt is rewritten in place and
 * the document's register follows it. The TEMP and NX_SET folders are then removed, and the
 * picture files of IMAGE are copied into a fresh TEMP folder and rotated there. Progress lines go
 * to output, which is cleared at the start. Reading or writing the config, or creating TEMP,
 * answers false with a message in error.
 */
#include "rotateproject.h"

#include "common/files.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "resources/imagecodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace tavo {

namespace {

// Message numbers handed to strings::text and strings::format for the progress lines.
enum Text {
    Begin = 582,
    ConfigAltered = 592,
    RotatePictures = 593,
    Done = 594,
    RotatePicture = 595,
};

// Removes a folder with everything inside; read-only entries are made writable first.
void removeFolder(const QString& path) {
    // A missing path or a plain file is left alone.
    if (!QFileInfo(path).isDir())
        return;
    const QFileDevice::Permissions writable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The folder itself first, then every entry below it, hidden ones too, so none is still
    // read-only when removeRecursively runs.
    QFile::setPermissions(path, QFile::permissions(path) | writable);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        QFile::setPermissions(entry, QFile::permissions(entry) | writable);
    }
    QDir(path).removeRecursively();
}

} // namespace

int rotatedBy180(int r4) {
    // Values 0 to 3 move two steps round: 0 gives 2, 1 gives 3, 2 gives 0, 3 gives 1. Any other
    // value comes back unchanged, so the file is then not rewritten.
    return r4 >= 0 && r4 <= 3 ? (r4 + 2) % 4 : r4;
}

bool rotateProject180(CDemoDoc& doc, OutputSink& output, QString* error) {
    auto say = [&output](const QString& text) { output.append(text + u'\n'); };
    output.clear();
    say(strings::text(Begin));

    // The rotation line: the first line whose key (text before its last "=") is "R4".
    const QString configPath = doc.folderPath(QStringLiteral("CONFIG.txt"));
    QByteArray config;
    if (!readWholeFile(configPath, &config, error))
        return false;
    qsizetype lineStart = 0, lineEnd = -1;
    QByteArray line;
    for (qsizetype start = 0; start < config.size(); start = lineEnd + 1) {
        lineEnd = config.indexOf('\n', start);
        if (lineEnd < 0)
            lineEnd = config.size();
        line = config.mid(start, lineEnd - start);
        const qsizetype last = line.lastIndexOf('=');
        // The key must match exactly: a line "R4 =1" has the key "R4 " and is not taken.
        if (last >= 0 && line.left(last) == "R4") {
            lineStart = start;
            break;
        }
        // Cleared so that, when no line matches, the empty line below reports the missing R4.
        line.clear();
    }
    if (line.isEmpty()) {
        if (error)
            *error = strings::text(strings::RotateNoR4).arg(QDir::toNativeSeparators(configPath));
        return false;
    }
    const int current =
        int(leadingSignedDecimal(QString::fromLatin1(line.mid(line.indexOf('=') + 1)))) & 0xFF;
    const int next = rotatedBy180(current);
    if (next != current) {
        // The digits of the value take the new number in their own width ("00" becomes "02"),
        // so the line keeps its length and no other byte of the file changes.
        qsizetype digits = line.indexOf('=') + 1;
        while (digits < line.size() && line[digits] == ' ')
            ++digits;
        qsizetype end = digits;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        const QByteArray value = QByteArray::number(next).rightJustified(end - digits, '0');
        config.replace(lineStart + digits, end - digits, value);
        if (!writeFileAtomically(configPath, config, error))
            return false;
        // The document's copy changes only after the file was written, so a failed write leaves
        // both on the old value.
        doc.registers[3] = std::uint8_t(next);
    }
    say(strings::text(ConfigAltered));

    // The old folders go on every run that gets this far, even when the value did not change.
    removeFolder(doc.folderPath(QStringLiteral("TEMP")));
    removeFolder(doc.folderPath(QStringLiteral("NX_SET")));
    // With an old value of 2 (new 0), no picture is copied and TEMP stays removed.
    if (current != 2) {
        say(strings::text(RotatePictures));
        QDir project(doc.projectFolder);
        if (!project.mkdir(QStringLiteral("TEMP"))) {
            if (error)
                *error = strings::text(strings::FolderNotCreated)
                             .arg(QDir::toNativeSeparators(doc.folderPath(QStringLiteral("TEMP"))));
            return false;
        }
        const QDir image(doc.folderPath(QStringLiteral("IMAGE")));
        const QDir temp(doc.folderPath(QStringLiteral("TEMP")));
        // Taken in name order. Suffixes match only in all capitals or all lower case, so "x.Bmp"
        // is not copied.
        for (const QString& name : image.entryList(QDir::Files, QDir::Name)) {
            const QString suffix = name.section(u'.', -1);
            const bool bmp = suffix == QLatin1String("BMP") || suffix == QLatin1String("bmp");
            const bool jpg = suffix == QLatin1String("JPG") || suffix == QLatin1String("jpg");
            if (bmp || jpg) {
                // A failed picture does not stop the command; its line is written all the same.
                QByteArray bytes;
                if (readWholeFile(image.filePath(name), &bytes, nullptr) &&
                    writeFileAtomically(temp.filePath(name), bytes, nullptr))
                    rotatePictureForScreen(temp.filePath(name), next, bmp);
            }
            // Every file of IMAGE gets this line, picture or not.
            say(strings::format(RotatePicture, {name}));
        }
    }
    say(strings::text(Done));
    return true;
}

} // namespace tavo
