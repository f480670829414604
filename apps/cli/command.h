#pragma once

#include <QString>
#include <QStringList>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace tavo::cli {

// Exit codes shared by every command.
enum ExitCode { Ok = 0, Failed = 1, Usage = 2, GenerationError = 3 };

struct Command {
    QString name;
    QString summary;
    QString usage; // full help text shown by "tavo NAME --help"
    std::function<int(const QStringList& args)> run;
    bool drawsText = false; // needs a GUI application (fonts); the others start faster without
    // Help that depends on the other arguments ("tavo add-control --kind K --help"); when
    // empty, "--help" shows usage.
    std::function<QString(const QStringList& args)> help = {};
};

// Commands register themselves at start-up (one source file per command).
std::vector<Command>& commandTable();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

// Writes a line to stdout / stderr in the local 8-bit encoding of the terminal.
void out(const QString& line);
void err(const QString& line);

// Reports a usage error of a command and returns the usage exit code.
int usageError(const Command& command, const QString& message);

// A whole decimal number (an optional sign, digits, nothing else) within [min, max].
std::optional<int> wholeNumber(const QString& text, int min = INT_MIN, int max = INT_MAX);

} // namespace tavo::cli
