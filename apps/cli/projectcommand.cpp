/*
 * Helpers shared by commands that work on a project: opening and saving a CDemoDoc with errors
 * printed under the command's name, reading the --screen and --preset pair into a size, and
 * formatting library lists and entity counts. A failing helper reports its own error, so the
 * caller only picks the exit code.
 */
#include "projectcommand.h"

#include "model/diagramentity.h"
#include "project/newproject.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace tavo::cli {

bool openProject(CDemoDoc& doc, const QString& path, ConsoleUi& ui, const QString& commandName) {
    TextOutput output; // an older-generation refusal is part of the error text
    if (CDemoDoc::Result opened = doc.OnOpenDocument(path, &ui, &output); !opened) {
        // A picture or folder given by mistake fails deep in the reader: say what is expected
        // instead.
        const QFileInfo file(path);
        // When opening a folder or a file without the .nx suffix fails, the message names what is
        // expected instead of passing on the reader's error.
        if (file.isDir() || file.suffix().compare(QLatin1String("nx"), Qt::CaseInsensitive) != 0)
            err(strings::text(strings::CliNoProjectFile).arg(commandName, path));
        else
            err(QStringLiteral("tavo %1: %2").arg(commandName, opened.error));
        return false;
    }
    return true;
}

std::optional<int> openOnlyProjectArgument(const Command& self, const QStringList& args,
                                           CDemoDoc& doc, ConsoleUi& ui) {
    // Only one argument is accepted, and it must not be an option. A returned code becomes the
    // caller's exit code, while nullopt means the project is open.
    if (args.size() != 1 || args.first().startsWith(u'-'))
        return usageError(self, strings::text(strings::CliExpectedProject));
    if (!openProject(doc, args.first(), ui, self.name))
        return Failed;
    return std::nullopt;
}

QList<QCommandLineOption> screenSizeOptions() {
    return {{"screen", "screen size", "WxH"}, {"preset", "screen preset", "N"}};
}

std::optional<QSize> screenSizeOption(const Command& self, const QCommandLineParser& parser) {
    // Giving both options and giving neither are the same mistake, so equal isSet results catch
    // either case.
    if (parser.isSet("screen") == parser.isSet("preset")) {
        usageError(self, strings::text(strings::CliScreenOrPreset));
        return std::nullopt;
    }
    if (parser.isSet("preset")) {
        // A preset that is not a whole number becomes -1 and is judged by screenPreset like any
        // other value. An empty size means the preset is refused.
        const QSize screen = screenPreset(wholeNumber(parser.value("preset")).value_or(-1));
        if (screen.isEmpty()) {
            usageError(self, strings::text(strings::CliPresetRange));
            return std::nullopt;
        }
        return screen;
    }
    const auto match = QRegularExpression(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"))
                           .match(parser.value("screen"));
    // When the pattern does not match, captured yields an empty string, which wholeNumber rejects.
    // The range 1..kMaxScreenSide also refuses "0x480".
    const auto side = [&](int i) { return wholeNumber(match.captured(i), 1, kMaxScreenSide); };
    const std::optional<int> width = side(1), height = side(2);
    if (!width || !height) {
        usageError(self, strings::text(strings::CliScreenFormRange)
                             .arg(kMaxScreenSide)
                             .arg(parser.value("screen")));
        return std::nullopt;
    }
    return QSize(*width, *height);
}

bool saveProject(CDemoDoc& doc, const QString& commandName) {
    if (CDemoDoc::Result saved = doc.OnSaveDocument(); !saved) {
        err(QStringLiteral("tavo %1: %2").arg(commandName, saved.error));
        return false;
    }
    return true;
}

QString libraryListLine(const char* title, const QStringList& names) {
    return QStringLiteral("%1 (%2): %3")
        .arg(QLatin1String(title))
        .arg(names.size())
        .arg(names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", ")));
}

QString keywordCounts(const std::vector<const CDiagramEntityContainer*>& containers) {
    QMap<QString, int> counts;
    for (const CDiagramEntityContainer* container : containers)
        for (int e = 0; CDiagramEntity* entity = container->GetAt(e); ++e)
            ++counts[QString::fromLatin1(entity->GetTypeName())];
    QStringList parts;
    // QMap iterates in key order, so the counts come out sorted by keyword.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(u' ');
}

} // namespace tavo::cli
