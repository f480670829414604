/*
 * Builds the add-icons, add-fonts and add-audio commands from one routine driven by a table of
 * LibraryCommand constants. Each constant names the command, the project folder the files go into,
 * the document list that records them, an optional check on the chosen files, and the texts it
 * prints. addLibraries opens the project and applies that check. It then adds the files, prints
 * each one with its number and saves. Any refusal, duplicate or error ends it with Failed before
 * the save.
 */
#include "common/names.h"
#include "projectcommand.h"
#include "resources/audiolist.h"
#include "resources/librarylist.h"

namespace tavo::cli {
namespace {

// A library list of the project that a command fills as its pane in the studio does.
struct LibraryCommand {
    const char* name;
    const char* folder;
    // A pointer to member that picks which of the document's QStringList fields this command
    // fills; it is applied to the opened document with ".*".
    QStringList CDemoDoc::*list;
    // Why the chosen files cannot be added (empty: they can); none for lists without limits.
    QString (*refusal)(const QStringList& listed, const QStringList& chosenPaths);
    strings::StudioId summary;
    strings::StudioId usage;
    strings::StudioId added; // "%1 number: %2 name", one line per added file
};

int addLibraries(const LibraryCommand& command, const QStringList& args) {
    const QString name = QString::fromLatin1(command.name);
    const Command self{command.name, {}, command.usage, {}};
    // The command needs the project and at least one file.
    if (args.size() < 2)
        return usageError(self, strings::text(strings::CliExpectedLibraries));
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, args.first(), ui, self.name))
        return Failed;
    // A reference, so the names that addLibraryFiles appends land in the document itself and are
    // written by saveProject.
    QStringList& listed = doc.*command.list;
    // The refusal check runs before any file is copied, so a refused set leaves the project as it
    // was.
    if (command.refusal)
        if (const QString why = command.refusal(listed, args.mid(1)); !why.isEmpty()) {
            err(QStringLiteral("tavo %1: %2").arg(name, why));
            return Failed;
        }
    const LibraryAddition added =
        addLibraryFiles(doc.folderPath(QString::fromLatin1(command.folder)), listed, args.mid(1));
    if (!added.duplicate.isEmpty()) {
        err(strings::text(strings::CliLibraryListed).arg(name, added.duplicate));
        return Failed;
    }
    if (!added.error.isEmpty()) {
        err(QStringLiteral("tavo %1: %2").arg(name, added.error));
        return Failed;
    }
    // Numbered as the list panes number them: by the leading number of the name.
    for (const QString& file : added.added)
        out(strings::text(command.added).arg(leadingNumber(file)).arg(file));
    return saveProject(doc, self.name) ? Ok : Failed;
}

// Icons and fonts set no refusal check; only audio's list has one.
constexpr LibraryCommand kIcons{"add-icons",
                                "ICON",
                                &CDemoDoc::iconFiles,
                                nullptr,
                                strings::CliSummaryAddIcons,
                                strings::CliUsageAddIcons,
                                strings::CliIconLibraryAdded};
constexpr LibraryCommand kFonts{"add-fonts",
                                "FONT",
                                &CDemoDoc::fontFiles,
                                nullptr,
                                strings::CliSummaryAddFonts,
                                strings::CliUsageAddFonts,
                                strings::CliFontLibraryAdded};
constexpr LibraryCommand kAudio{"add-audio",
                                "AUDIO",
                                &CDemoDoc::audioFiles,
                                &audioAdditionRefusal,
                                strings::CliSummaryAddAudio,
                                strings::CliUsageAddAudio,
                                strings::CliAudioFileAdded};

// The lambdas capture nothing; they reach the namespace-scope constants directly.
const CommandRegistration
    icons({kIcons.name, kIcons.summary, kIcons.usage,
           [](const QStringList& args) { return addLibraries(kIcons, args); }});
const CommandRegistration
    fonts({kFonts.name, kFonts.summary, kFonts.usage,
           [](const QStringList& args) { return addLibraries(kFonts, args); }});
const CommandRegistration
    audio({kAudio.name, kAudio.summary, kAudio.usage,
           [](const QStringList& args) { return addLibraries(kAudio, args); }});

} // namespace
} // namespace tavo::cli
