/*
 * Registers the split command, which takes a combined file and a target folder and passes both to
 * splitCombinedFile. The static registration object adds the command to the command table before
 * main runs, so runTool can find it by name.
 */
#include "command.h"

#include "compiler/combinedfile.h"

#include <QCommandLineParser>

namespace tavo::cli {
namespace {

extern const Command kSplitCommand;

int runSplit(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("TAVOII.bin"), QStringLiteral("combined file"));
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("folder for the sections"));
    // The parser treats its first entry as the program name, so a placeholder goes in front of the
    // command's own arguments.
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(kSplitCommand, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return usageError(kSplitCommand, strings::text(strings::CliExpectedSplitFiles));
    QString error;
    if (!splitCombinedFile(files[0], files[1], &error)) {
        err(QStringLiteral("tavo split: %1").arg(error));
        return Failed;
    }
    return Ok;
}

const Command kSplitCommand{QStringLiteral("split"), strings::CliSummarySplit,
                            strings::CliUsageSplit, runSplit};

const CommandRegistration registration(kSplitCommand);

} // namespace
} // namespace tavo::cli
