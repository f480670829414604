#include "model/diagramentity.h"
#include "projectcommand.h"

#include <QMap>

namespace tavo::cli {
namespace {

const char* kUsage = "Usage: tavo info PROJECT.nx\n"
                     "Prints the screen size, the file version, every page (list position,\n"
                     "picture file, picture number, entity count per keyword) and the font,\n"
                     "icon and audio library lists.";

QString listLine(const char* title, const QStringList& names) {
    return QStringLiteral("%1 (%2): %3")
        .arg(QLatin1String(title))
        .arg(names.size())
        .arg(names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", ")));
}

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
        QMap<QString, int> counts;
        for (int e = 0; CDiagramEntity* entity = page.container->GetAt(e); ++e)
            ++counts[QString::fromLatin1(entity->GetTypeName())];
        QStringList parts;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        out(QStringLiteral("  [%1] %2  picture %3  entities: %4")
                .arg(i)
                .arg(page.pictureFile)
                .arg(page.pictureNumber)
                .arg(parts.isEmpty() ? QStringLiteral("none") : parts.join(u' ')));
    }
    out(listLine("Fonts", doc.fontFiles));
    out(listLine("Icons", doc.iconFiles));
    out(listLine("Audio", doc.audioFiles));
    return Ok;
}

const CommandRegistration registration({"info", "describe a project", QString::fromLatin1(kUsage),
                                        run});

} // namespace
} // namespace tavo::cli
