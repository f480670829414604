/*
 * Builds an icon library from the pictures of one folder. runIcons scans the folder and drops the
 * output library itself from the scan. It hands the rest to generateIconLibrary in the normal
 * layout or, with --large, the large one, and prints a line per picture through pictureLine.
 * Picture lines are printed even when generation fails as a whole; a skip message only warns and
 * leaves the exit status Ok.
 */
#include "command.h"

#include "resources/icongenerator.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tavo::cli {
namespace {

extern const Command kIconsCommand;

// Skipped pictures read "skipped NAME: note"; written ones read like "icon 3: arrow.bmp 32 x 16",
// with any note added in parentheses.
QString pictureLine(const IconPictureResult& picture) {
    const QString name = picture.source.fileName;
    if (!picture.written)
        return QStringLiteral("skipped %1: %2").arg(name, picture.note);
    QString line = QStringLiteral("icon %1: %2 %3 x %4")
                       .arg(picture.source.number)
                       .arg(name)
                       .arg(picture.size.width())
                       .arg(picture.size.height());
    if (!picture.note.isEmpty())
        line += QStringLiteral(" (%1)").arg(picture.note);
    return line;
}

int runIcons(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption large(QStringLiteral("large"),
                                   QStringLiteral("use the large layout (sides above 255 pixels)"));
    parser.addOption(large);
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(kIconsCommand, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return usageError(kIconsCommand, strings::text(strings::CliExpectedFolderAndLibrary));
    const QFileInfo folder(files[0]);
    // QFileInfo::isDir is false both for a missing path and for a plain file.
    if (!folder.isDir()) {
        err(strings::text(strings::CliIconsNotAFolder).arg(files[0]));
        return Failed;
    }

    // A library written into the picture folder earlier is no picture.
    const QString output = QFileInfo(files[1]).absoluteFilePath();
    QList<IconSource> sources = scanIconFolder(files[0]);
    // Both sides are made absolute, so a relative and an absolute spelling of the same output file
    // still match.
    sources.removeIf(
        [&](const IconSource& s) { return QFileInfo(s.path).absoluteFilePath() == output; });

    const IconLayout layout = parser.isSet(large) ? IconLayout::Large : IconLayout::Normal;
    const IconGenerationResult result = generateIconLibrary(sources, files[1], layout);
    for (const IconPictureResult& picture : result.pictures)
        out(pictureLine(picture));
    if (!result.ok) {
        err(QStringLiteral("tavo icons: %1").arg(result.error));
        return Failed;
    }
    if (!result.skippedMessage.isEmpty())
        err(strings::text(strings::CliIconsWarning).arg(result.skippedMessage));
    const int icons = result.writtenCount();
    // One written icon prints "1 icon written to LIB"; any other count, zero included, uses
    // "icons".
    out(QStringLiteral("%1 %2 written to %3")
            .arg(icons)
            .arg(icons == 1 ? QStringLiteral("icon") : QStringLiteral("icons"))
            .arg(files[1]));
    return Ok;
}

const Command kIconsCommand{QStringLiteral("icons"), strings::CliSummaryIcons,
                            strings::CliUsageIcons, runIcons};

const CommandRegistration registration(kIconsCommand);

} // namespace
} // namespace tavo::cli
