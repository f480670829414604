/*
 * Converts one BMP file into a raw picture file with convertBmpFileToRaw; a failed conversion
 * prints its error and returns Failed, and success prints nothing.
 */
#include "command.h"

#include "compiler/rawpicture.h"

#include <QCommandLineParser>

namespace tavo::cli {
namespace {

extern const Command kRawCommand;

int runRaw(const QStringList& args) {
    QCommandLineParser parser;
    // addPositionalArgument only describes arguments for the help text; parse does not enforce
    // their number, hence the size check below.
    parser.addPositionalArgument(QStringLiteral("IN.bmp"), QStringLiteral("BMP picture"));
    parser.addPositionalArgument(QStringLiteral("OUT.IMG"), QStringLiteral("raw picture to write"));
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(kRawCommand, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return usageError(kRawCommand, strings::text(strings::CliExpectedRawFiles));
    QString error;
    if (!convertBmpFileToRaw(files[0], files[1], &error)) {
        err(QStringLiteral("tavo raw: %1").arg(error));
        return Failed;
    }
    return Ok;
}

const Command kRawCommand{QStringLiteral("raw"), strings::CliSummaryRaw, strings::CliUsageRaw,
                          runRaw};

const CommandRegistration registration(kRawCommand);

} // namespace
} // namespace tavo::cli
