#pragma once

#include "command.h"
#include "consoleui.h"
#include "project/demodoc.h"

#include <QCommandLineOption>
#include <QSize>

#include <optional>
#include <vector>

class QCommandLineParser;

namespace tavo::cli {

// Opens a project for a command that edits it; prints the error and returns false on failure.
bool openProject(CDemoDoc& doc, const QString& path, ConsoleUi& ui, const QString& commandName);
// For commands whose only argument is a project file: checks the arguments and opens the
// project; returns the exit code to end with when that fails.
std::optional<int> openOnlyProjectArgument(const Command& self, const QStringList& args,
                                           CDemoDoc& doc, ConsoleUi& ui);
// The options --screen WxH and --preset N of the commands that take a screen size.
QList<QCommandLineOption> screenSizeOptions();
// The screen size of exactly one of --screen and --preset; on a mistake the usage error is
// reported and nullopt returned.
std::optional<QSize> screenSizeOption(const Command& self, const QCommandLineParser& parser);

// Saves an edited project; prints the error and returns false on failure.
bool saveProject(CDemoDoc& doc, const QString& commandName);

// "Fonts (2): 1.DZK, 2.DZK", or "Fonts (0): -" for an empty list.
QString libraryListLine(const char* title, const QStringList& names);
// How many entities of each keyword the containers hold: "ASCII=2 basic=3", or "none".
QString keywordCounts(const std::vector<const CDiagramEntityContainer*>& containers);

} // namespace tavo::cli
