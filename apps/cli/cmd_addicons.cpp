/*
 * Adds icon library files to a project. The first argument names the project and the remaining
 * arguments are the files, which go into the project's ICON folder and its icon list. A file
 * already listed, or any other error, stops the command before the project is saved. Otherwise
 * each added file is printed with its icon library number and the project is saved.
 */
#include "model/libraryfiles.h"
#include "projectcommand.h"
#include "resources/librarylist.h"

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"add-icons", {}, strings::CliUsageAddIcons, {}};
    // The command needs the project and at least one file.
    if (args.size() < 2)
        return usageError(self, strings::text(strings::CliExpectedLibraries));
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, args.first(), ui, self.name))
        return Failed;
    // The document's icon list is passed to addLibraryFiles, which adds the new names to it;
    // saveProject then writes that list.
    const LibraryAddition added =
        addLibraryFiles(doc.folderPath(QStringLiteral("ICON")), doc.iconFiles, args.mid(1));
    if (!added.duplicate.isEmpty()) {
        err(strings::text(strings::CliLibraryListed).arg(added.duplicate));
        return Failed;
    }
    if (!added.error.isEmpty()) {
        err(QStringLiteral("tavo add-icons: %1").arg(added.error));
        return Failed;
    }
    for (const QString& name : added.added)
        out(strings::text(strings::CliIconLibraryAdded)
                .arg(libraryNumber(LibraryType::Icon, name))
                .arg(name));
    return saveProject(doc, self.name) ? Ok : Failed;
}

const CommandRegistration registration({"add-icons", strings::CliSummaryAddIcons,
                                        strings::CliUsageAddIcons, run});

} // namespace
} // namespace tavo::cli
