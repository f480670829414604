#include "projectcommand.h"

#include <QFileInfo>

namespace tavo::cli {

bool openProject(CDemoDoc& doc, const QString& path, ConsoleUi& ui, const QString& commandName) {
    TextOutput output; // an older-generation refusal is part of the error text
    if (CDemoDoc::Result opened = doc.OnOpenDocument(path, &ui, &output); !opened) {
        err(QStringLiteral("tavo %1: %2").arg(commandName, opened.error));
        // A picture or folder given by mistake fails deep in the reader: say what is expected.
        if (QFileInfo(path).suffix().compare(QLatin1String("nx"), Qt::CaseInsensitive) != 0)
            err(QStringLiteral("tavo %1: %2 is no project file (PROJECT.nx is expected)")
                    .arg(commandName, path));
        return false;
    }
    return true;
}

std::optional<int> openOnlyProjectArgument(const Command& self, const QStringList& args,
                                           CDemoDoc& doc, ConsoleUi& ui) {
    if (args.size() != 1 || args.first().startsWith(u'-'))
        return usageError(self, QStringLiteral("expected one project file"));
    if (!openProject(doc, args.first(), ui, self.name))
        return Failed;
    return std::nullopt;
}

bool saveProject(CDemoDoc& doc, const QString& commandName) {
    if (CDemoDoc::Result saved = doc.OnSaveDocument(); !saved) {
        err(QStringLiteral("tavo %1: %2").arg(commandName, saved.error));
        return false;
    }
    return true;
}

} // namespace tavo::cli
