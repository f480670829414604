#include "projectcommand.h"
#include "resources/resolution.h"

#include <QCommandLineParser>
#include <QDir>

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"resize", {}, strings::CliUsageResize, {}};
    QCommandLineParser parser;
    parser.addOptions(screenSizeOptions());
    if (!parser.parse(QStringList{"tavo"} + args))
        return usageError(self, parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(self, strings::text(strings::CliExpectedProject));
    const std::optional<QSize> size = screenSizeOption(self, parser);
    if (!size)
        return Usage;
    QString error;
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, parser.positionalArguments().first(), ui, self.name))
        return Failed;
    ConsoleOutput output;
    // Pictures that could not be rewritten are reported; the controls have moved all the same.
    const bool done = changeResolution(doc, *size, output, &error);
    if (QSize(doc.screenWidth, doc.screenHeight) != *size) {
        err(QStringLiteral("tavo resize: %1").arg(error));
        return Failed;
    }
    if (!saveProject(doc, self.name))
        return Failed;
    // The completion line only for a change that is complete.
    if (!done) {
        err(QStringLiteral("tavo resize: %1").arg(error));
        return Failed;
    }
    out(QStringLiteral("Saved %1 for %2 x %3.")
            .arg(QDir::toNativeSeparators(doc.projectFilePath()))
            .arg(size->width())
            .arg(size->height()));
    return Ok;
}

const CommandRegistration registration({"resize", strings::CliSummaryResize,
                                        strings::CliUsageResize, run});

} // namespace
} // namespace tavo::cli
