/*
 * Exports one icon of an icon library to a picture file, with the output file's suffix picking the
 * format. runIconExport checks three positional arguments: the library, a non-negative icon number
 * and the output file. It opens the library and reads the icon with its transparent colour drawn
 * or, with --transparent, left out. It then encodes the icon into memory and writes the file only
 * once encoding has succeeded, so an encoding failure never reaches the output path. Failures are
 * printed on stderr and return Failed; bad arguments return through usageError.
 */
#include "command.h"

#include "common/files.h"
#include "resources/iconlibrary.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>

namespace tavo::cli {
namespace {

// Declared ahead so runIconExport can pass the command to usageError before its definition below.
extern const Command kIconExportCommand;

int runIconExport(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption transparent(
        QStringLiteral("transparent"),
        QStringLiteral("leave the transparent colour out (needs a format with alpha, e.g. PNG)"));
    parser.addOption(transparent);
    // QCommandLineParser::parse treats the first element as the program name, so a placeholder is
    // put in front of the real arguments.
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(kIconExportCommand, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() != 3)
        return usageError(kIconExportCommand, strings::text(strings::CliExpectedIconExport));
    bool isNumber = false;
    const int n = files[1].toInt(&isNumber);
    // Both "abc" and "-2" end here; the number is read in base 10.
    if (!isNumber || n < 0)
        return usageError(kIconExportCommand,
                          strings::text(strings::CliNotIconNumber).arg(files[1]));

    IconLibrary library;
    if (!library.open(files[0])) {
        err(QStringLiteral("tavo icon-export: %1").arg(library.errorString()));
        return Failed;
    }
    const Icon icon = library.readIcon(n, parser.isSet(transparent) ? IconBackground::Transparent
                                                                    : IconBackground::Drawn);
    if (icon.image.isNull()) {
        err(QStringLiteral("tavo icon-export: %1")
                .arg(icon.error.isEmpty() ? strings::text(strings::CliNoSuchIcon).arg(n)
                                          : icon.error));
        return Failed;
    }

    // The suffix is lowercased, so "icon.PNG" gives "png" and matches the lowercase names
    // QImageWriter reports; a file name with no suffix gives an empty format.
    const QByteArray format = QFileInfo(files[2]).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        err(strings::text(strings::CliPictureTypeUnwritable).arg(QString::fromLatin1(format)));
        return Failed;
    }
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    QString error;
    if (!writer.write(icon.image))
        error = strings::text(strings::CannotWriteBecause).arg(files[2], writer.errorString());
    else
        writeFileAtomically(files[2], encoded.data(), &error, Durability::UserData);
    if (!error.isEmpty()) {
        err(QStringLiteral("tavo icon-export: %1").arg(error));
        return Failed;
    }
    return Ok;
}

const Command kIconExportCommand{QStringLiteral("icon-export"), strings::CliSummaryIconExport,
                                 strings::CliUsageIconExport, runIconExport};

const CommandRegistration registration(kIconExportCommand);

} // namespace
} // namespace tavo::cli
