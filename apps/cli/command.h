#pragma once

#include "common/translations.h"

#include <QString>
#include <QStringList>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace tavo::cli {

// Exit codes shared by every command.
enum ExitCode { Ok = 0, Failed = 1, Usage = 2, GenerationError = 3 };

// A text the tool shows: an id of the string table, looked up when shown, as the commands
// register before main() picks the language; or a text given as it is.
class ShownText {
public:
    ShownText() = default;
    ShownText(strings::StudioId id) : m_id(id) {}
    // A text whose %1 is filled with another text of the table.
    ShownText(strings::StudioId id, strings::StudioId argument) : m_id(id), m_argument(argument) {}
    ShownText(const char* text) : m_text(QString::fromUtf8(text)) {}
    ShownText(QString text) : m_text(std::move(text)) {}
    QString toString() const {
        if (!m_id)
            return m_text;
        return m_argument ? strings::text(m_id).arg(strings::text(m_argument))
                          : strings::text(m_id);
    }

private:
    int m_id = 0;
    int m_argument = 0;
    QString m_text;
};

struct Command {
    QString name;
    ShownText summary;
    ShownText usage; // full help text shown by "tavo NAME --help"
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

// Reports a usage error of a command (the message and where its help is) and returns the
// usage exit code.
int usageError(const Command& command, const QString& message);

// The name of the command this run of the tool executes ("build"); empty before one runs.
const QString& runningCommand();

// A whole decimal number (an optional sign, digits, nothing else) within [min, max].
std::optional<int> wholeNumber(const QString& text, int min = INT_MIN, int max = INT_MAX);

} // namespace tavo::cli
