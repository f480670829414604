#pragma once

#include "command.h"
#include "consoleui.h"
#include "project/demodoc.h"

#include <optional>

namespace tavo::cli {

// Opens a project for a command that edits it; prints the error and returns false on failure.
bool openProject(CDemoDoc& doc, const QString& path, ConsoleUi& ui, const QString& commandName);
// For commands whose only argument is a project file: checks the arguments and opens the
// project; returns the exit code to end with when that fails.
std::optional<int> openOnlyProjectArgument(const Command& self, const QStringList& args,
                                           CDemoDoc& doc, ConsoleUi& ui);
// Saves an edited project; prints the error and returns false on failure.
bool saveProject(CDemoDoc& doc, const QString& commandName);

} // namespace tavo::cli
