/*
 * Imports a project from the single source folder into a new project named by --path and --name,
 * which are both required and must be non-empty, then prints a summary of it. The import settings
 * are built from the source folder and stored into a SettingsStore before importProject runs.
 * --bmp sets the second argument of ImportSettings::forSource to false. Only a complete import is
 * summarised; any other outcome prints its error and returns Failed.
 */
#include "command.h"
#include "common/settingsstore.h"
#include "compiler/importproject.h"
#include "consoleui.h"
#include "projectcommand.h"

#include <QCommandLineParser>
#include <QDir>

namespace tavo::cli {
namespace {

void printSummary(const CDemoDoc& doc) {
    // Every page's container is collected so keywordCounts totals the controls over the whole
    // project rather than per page.
    std::vector<const CDiagramEntityContainer*> containers;
    for (const auto& page : doc.pages)
        containers.push_back(page->container.get());
    out(QDir::toNativeSeparators(doc.projectFilePath()));
    out(QStringLiteral("Screen: %1 x %2").arg(doc.screenWidth).arg(doc.screenHeight));
    out(QStringLiteral("Pages: %1").arg(doc.pages.size()));
    out(QStringLiteral("Controls: %1").arg(keywordCounts(containers)));
    out(libraryListLine("Fonts", doc.fontFiles));
    out(libraryListLine("Icons", doc.iconFiles));
    out(libraryListLine("Audio", doc.audioFiles));
}

int run(const QStringList& args) {
    // Only a carrier for usageError; the command that is registered and run is the one built at
    // the end of this file.
    const Command self{"import", {}, strings::CliUsageImport, {}};
    QCommandLineParser parser;
    parser.addOptions({{"path", "storage folder", "DIR"},
                       {"name", "project name", "NAME"},
                       {"bmp", "keep pictures as BMP"}});
    if (!parser.parse(QStringList{"tavo"} + args))
        return usageError(self, parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(self, strings::text(strings::CliExpectedSourceFolder));
    // isSet alone would accept "--path=" with an empty value, so the values are checked too.
    if (!parser.isSet("path") || !parser.isSet("name") || parser.value("path").isEmpty() ||
        parser.value("name").isEmpty())
        return usageError(self, strings::text(strings::CliPathAndNameRequired));

    ImportParams params;
    params.sourceFolder = parser.positionalArguments().first();
    params.storagePath = parser.value("path");
    params.name = parser.value("name");
    params.settings = ImportSettings::forSource(params.sourceFolder, !parser.isSet("bmp"));
    SettingsStore store;
    params.settings.store(store);

    CDemoDoc doc;
    ConsoleUi ui;
    ConsoleOutput output;
    const ImportResult result = importProject(doc, params, &ui, output);
    if (!result.complete) {
        err(QStringLiteral("tavo import: %1").arg(result.error));
        return Failed;
    }
    printSummary(doc);
    return Ok;
}

const CommandRegistration registration({"import", strings::CliSummaryImport,
                                        strings::CliUsageImport, run});

} // namespace
} // namespace tavo::cli
