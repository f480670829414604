#include "model/libraryfiles.h"
#include "projectcommand.h"
#include "resources/librarylist.h"

namespace tavo::cli {
namespace {

const char* kUsage =
    "Usage: tavo add-icons PROJECT.nx LIBRARY.ICO...\n"
    "Adds icon libraries to the project as the \"Icon List\" pane does: each file is copied into\n"
    "the project's ICON folder, numbered by the leading number of its name (\"N_\" put in front\n"
    "when it is missing or taken), and listed; controls refer to it by that number. A name\n"
    "that is already listed stops the whole addition.";

int run(const QStringList& args) {
    const Command self{"add-icons", {}, QString::fromLatin1(kUsage), {}};
    if (args.size() < 2)
        return usageError(self, QStringLiteral("expected a project and at least one library"));
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, args.first(), ui, self.name))
        return Failed;
    const LibraryAddition added =
        addLibraryFiles(doc.folderPath(QStringLiteral("ICON")), doc.iconFiles, args.mid(1));
    if (!added.duplicate.isEmpty()) {
        err(QStringLiteral("tavo add-icons: %1 is already in the project; nothing was added")
                .arg(added.duplicate));
        return Failed;
    }
    if (!added.error.isEmpty()) {
        err(QStringLiteral("tavo add-icons: %1").arg(added.error));
        return Failed;
    }
    for (const QString& name : added.added)
        out(QStringLiteral("icon library %1: %2")
                .arg(libraryNumber(LibraryType::Icon, name))
                .arg(name));
    return saveProject(doc, self.name) ? Ok : Failed;
}

const CommandRegistration registration({"add-icons", strings::CliSummaryAddIcons,
                                        QString::fromLatin1(kUsage), run});

} // namespace
} // namespace tavo::cli
