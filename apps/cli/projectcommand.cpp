#include "projectcommand.h"

namespace tavo::cli {

bool openProject(CDemoDoc& doc, const QString& path, ConsoleUi& ui, const QString& commandName) {
    TextOutput output; // an older-generation refusal is part of the error text
    if (CDemoDoc::Result opened = doc.OnOpenDocument(path, &ui, &output); !opened) {
        err(QStringLiteral("tavo %1: %2").arg(commandName, opened.error));
        return false;
    }
    return true;
}

bool saveProject(CDemoDoc& doc, const QString& commandName) {
    if (CDemoDoc::Result saved = doc.OnSaveDocument(); !saved) {
        err(QStringLiteral("tavo %1: %2").arg(commandName, saved.error));
        return false;
    }
    return true;
}

} // namespace tavo::cli
