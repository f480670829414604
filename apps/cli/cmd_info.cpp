#include "projectcommand.h"

namespace tavo::cli {
namespace {

const char* kUsage = "Usage: tavo info PROJECT.nx\n"
                     "Prints the screen size, the file version, every page (list position,\n"
                     "picture file, picture number, entity count per keyword) and the font,\n"
                     "icon and audio library lists.";

int run(const QStringList& args) {
    const Command self{"info", {}, QString::fromLatin1(kUsage), {}};
    CDemoDoc doc;
    ConsoleUi ui;
    if (const std::optional<int> failed = openOnlyProjectArgument(self, args, doc, ui))
        return *failed;
    out(QStringLiteral("Project: %1").arg(doc.projectFilePath()));
    out(QStringLiteral("Screen: %1 x %2").arg(doc.screenWidth).arg(doc.screenHeight));
    out(QStringLiteral("File version: 0x%1")
            .arg(QString::number(doc.fileVersion, 16).toUpper().rightJustified(8, u'0')));
    out(QStringLiteral("Pages: %1").arg(doc.pages.size()));
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        const CObPicName& page = *doc.pages[i];
        out(QStringLiteral("  [%1] %2  picture %3  entities: %4")
                .arg(i)
                .arg(page.pictureFile)
                .arg(page.pictureNumber)
                .arg(keywordCounts({page.container.get()})));
    }
    out(libraryListLine("Fonts", doc.fontFiles));
    out(libraryListLine("Icons", doc.iconFiles));
    out(libraryListLine("Audio", doc.audioFiles));
    return Ok;
}

const CommandRegistration registration({"info", "describe a project", QString::fromLatin1(kUsage),
                                        run});

} // namespace
} // namespace tavo::cli
