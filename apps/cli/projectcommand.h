#pragma once

#include "command.h"
#include "consoleui.h"
#include "project/demodoc.h"

namespace tavo::cli {

// Opens a project for a command that edits it; prints the error and returns false on failure.
bool openProject(CDemoDoc& doc, const QString& path, ConsoleUi& ui, const QString& commandName);
// Saves an edited project; prints the error and returns false on failure.
bool saveProject(CDemoDoc& doc, const QString& commandName);

} // namespace tavo::cli
