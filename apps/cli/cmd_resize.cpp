/*
 * Changes a project's screen resolution. The screen size options are checked before the single
 * project argument is opened. changeResolution then applies and saves the change, and the saved
 * path and new size are printed, as in "Saved ... for 800 x 480.".
 */
#include "operations/resolution.h"
#include "projectcommand.h"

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
    // Checked first, so a bad size fails before the project is opened.
    const std::optional<QSize> size = screenSizeOption(self, parser);
    if (!size)
        return Usage;
    QString error;
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, parser.positionalArguments().first(), ui, self.name))
        return Failed;
    ConsoleOutput output;
    // The change saves the project; on failure nothing of it has changed.
    if (!changeResolution(doc, *size, output, &error)) {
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
