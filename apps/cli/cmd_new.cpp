/*
 * Creates a new project from --path, --name, the screen size options and --rotation, then saves it
 * once more so the stored project holds page 0. If createProject fails, nothing more happens. If
 * the extra save fails, the whole project folder is removed again. On success the project file
 * path is printed with native separators.
 */
#include "common/files.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "projectcommand.h"

#include <QCommandLineParser>
#include <QDir>

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"new", {}, strings::CliUsageNew, {}};
    QCommandLineParser parser;
    parser.addOptions({{"path", "storage folder", "DIR"},
                       {"name", "project name", "NAME"},
                       {"rotation", "rotation in degrees", "DEG", "0"}});
    parser.addOptions(screenSizeOptions());
    if (!parser.parse(QStringList{"tavo"} + args))
        return usageError(self, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(self, strings::text(strings::CliUnexpectedArgument)
                                    .arg(parser.positionalArguments().first()));
    if (!parser.isSet("path") || !parser.isSet("name"))
        return usageError(self, strings::text(strings::CliPathAndNameRequired));
    const std::optional<QSize> screen = screenSizeOption(self, parser);
    // An empty result returns Usage without a further message here.
    if (!screen)
        return Usage;
    const QStringList rotations{"0", "90", "180", "270"};
    // The list index is the rotation: "90" gives 1, "270" gives 3, and anything else, such as
    // "45", gives -1.
    const int rotation = int(rotations.indexOf(parser.value("rotation")));
    if (rotation < 0)
        return usageError(self, strings::text(strings::CliRotationValues));

    NewProjectParams params{parser.value("path"), parser.value("name"),
                            rotatedScreen(*screen, rotation), rotation};
    CDemoDoc doc;
    ConsoleOutput output;
    QString error;
    if (!createProject(doc, params, &output, &error)) {
        err(QStringLiteral("tavo new: %1").arg(error));
        return Failed;
    }
    // A command line has no later Save: store the project once more so it holds page 0.
    if (CDemoDoc::Result saved = doc.OnSaveDocument(); !saved) {
        err(QStringLiteral("tavo new: %1").arg(saved.error));
        removeFolderTree(doc.projectFolder); // the project was made by this command alone
        return Failed;
    }
    out(QDir::toNativeSeparators(doc.projectFilePath()));
    return Ok;
}

const CommandRegistration registration({"new", strings::CliSummaryNew, strings::CliUsageNew, run,
                                        /*drawsText=*/true});

} // namespace
} // namespace tavo::cli
