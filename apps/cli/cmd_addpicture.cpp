/*
 * Adds picture files to a project as pages through PictureList, with every question it could ask
 * answered in advance from --replace, --yes and --no, so nothing is asked on the terminal. Each
 * file's outcome is printed: additions and replacements go to stdout, while refusals, files not
 * reached and unwanted keeps go to stderr. The project is saved even when some files failed, so
 * pages added before the failure stay. The exit code is Failed whenever any file did not end as
 * asked.
 */
#include "project/picturelist.h"
#include "projectcommand.h"

#include <QCommandLineParser>
#include <QDir>

namespace tavo::cli {
namespace {

// Messages of the core are told per file below; questions never reach it (all preset).
class SilentUi : public ConsoleUi {
public:
    void message(const QString&, MessageIcon, const QString&) override {}
};

int run(const QStringList& args) {
    const Command self{"add-picture", {}, strings::CliUsageAddPicture, {}};
    QCommandLineParser parser;
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption yes(QStringLiteral("yes"));
    const QCommandLineOption no(QStringLiteral("no"));
    parser.addOptions({replace, yes, no});
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(self, parser.errorText());
    const QStringList files = parser.positionalArguments();
    // The first positional argument is the project and at least one picture must follow it.
    if (files.size() < 2)
        return usageError(self, strings::text(strings::CliExpectedPictures));
    // --no keeps existing pictures and stops at size questions, so it cannot be combined with
    // --yes or --replace.
    if (parser.isSet(no) && (parser.isSet(yes) || parser.isSet(replace)))
        return usageError(self, strings::text(strings::CliNoWithYes));

    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, files.first(), ui, self.name))
        return Failed;
    SilentUi silent;
    PictureList list(doc, silent);
    // --yes and --replace both answer the replace question with yes.
    const bool replacing = parser.isSet(replace) || parser.isSet(yes);
    list.presetAnswer(PictureQuestion::ReplaceExisting, replacing ? Answer::Yes : Answer::No);
    // Going on after a size question is the default; only --no stops there.
    list.presetAnswer(PictureQuestion::ContinueAfterSize,
                      parser.isSet(no) ? Answer::No : Answer::Yes);
    const PictureAddition addition = list.addPictures(files.mid(1));

    bool complete = true;
    QString stoppedAt;
    for (const PictureOutcome& file : addition.files) {
        const QString shown = QDir::toNativeSeparators(file.path);
        using Kind = PictureOutcome::Kind;
        switch (file.kind) {
        case Kind::Added:
            out(strings::text(strings::CliPageAdded).arg(file.number).arg(file.pictureFile));
            break;
        case Kind::Replaced:
            out(strings::text(strings::CliPictureReplaced).arg(file.number).arg(file.pictureFile));
            break;
        case Kind::Kept:
            // With --no, keeping the existing picture is what was asked, so it is reported on
            // stdout and does not make the command fail.
            if (parser.isSet(no)) {
                out(strings::text(strings::CliPageKept).arg(file.number).arg(file.pictureFile));
            } else {
                err(strings::text(strings::CliPictureTaken)
                        .arg(shown)
                        .arg(file.number)
                        .arg(file.pictureFile));
                complete = false;
            }
            break;
        case Kind::Refused:
            err(strings::text(strings::CliPictureNotAdded).arg(shown, file.reason));
            complete = false;
            stoppedAt = shown; // only the last refusal can have stopped the addition
            break;
        // stoppedAt holds the path of the last refusal met before this file in the outcome list.
        case Kind::NotReached:
            err(strings::text(strings::CliAdditionStopped).arg(shown, stoppedAt));
            complete = false;
            break;
        }
    }
    // The save comes before the exit code is chosen, so a partial addition still keeps its new
    // pages.
    if (!saveProject(doc, self.name))
        return Failed;
    return complete ? Ok : Failed;
}

const CommandRegistration registration({"add-picture", strings::CliSummaryAddPicture,
                                        strings::CliUsageAddPicture, run});

} // namespace
} // namespace tavo::cli
