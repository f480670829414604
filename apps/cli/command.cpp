// The command table, the helpers every command shares and the start of the tool.
#include "command.h"
#include "tool.h"

#include "common/translations.h"
#include "common/version.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tavo::cli {

std::vector<Command>& commandTable() {
    static std::vector<Command> table;
    return table;
}

CommandRegistration::CommandRegistration(Command command) {
    commandTable().push_back(std::move(command));
}

void out(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

void err(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

int usageError(const Command& command, const QString& message) {
    err(QStringLiteral("tavo %1: %2").arg(command.name, message));
    err(strings::text(strings::CliSeeHelp).arg(command.name));
    return Usage;
}

static QString& runningName() {
    static QString name;
    return name;
}

const QString& runningCommand() {
    return runningName();
}

std::optional<int> wholeNumber(const QString& text, int min, int max) {
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!kNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// Qt's own diagnostics (a missing XDG_RUNTIME_DIR, font database notes of the offscreen
// platform) are not the tool's messages: stderr carries only what the commands say. Critical
// and fatal messages still go out; TAVO_QT_DEBUG=1 shows everything.
static void qtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    static const bool everything = qEnvironmentVariableIntValue("TAVO_QT_DEBUG") != 0;
    if (!everything && (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg))
        return;
    err(qFormatLogMessage(type, context, text));
}

static QString toolHelp() {
    QString text = strings::text(strings::CliToolUsage);
    auto commands = commandTable();
    std::sort(commands.begin(), commands.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const Command& c : commands)
        text += QStringLiteral("  %1  %2\n").arg(c.name, -12).arg(c.summary.toString());
    text += strings::text(strings::CliToolMore);
    return text;
}

int runTool(int& argc, char** argv, const ToolStart& start) {
    // A command that draws text is not this program's when it cannot make a GUI application.
    const Command* command = nullptr;
    if (argc > 1)
        for (const Command& c : commandTable())
            if (c.name == QLatin1String(argv[1]) && (!c.drawsText || start.guiApplication))
                command = &c;
    const QString handOverFailure = !command && start.handOver ? start.handOver(argv) : QString();
    qInstallMessageHandler(qtMessage);
    // Messages from the string table come in the language the environment asks for.
    strings::setLanguage(strings::languageOfEnvironment(QProcessEnvironment::systemEnvironment()));
    if (!handOverFailure.isEmpty()) {
        err(strings::text(strings::CliCannotHandOver).arg(handOverFailure));
        return Failed;
    }
    // Drawing text needs a GUI application; every other command starts faster with a core
    // application.
    std::unique_ptr<QCoreApplication> app;
    if (command && command->drawsText)
        app = start.guiApplication(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    strings::useLanguageForSystemTexts(strings::language());
    QStringList args = app->arguments().mid(1);

    if (args.isEmpty()) {
        err(toolHelp());
        return Usage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        out(toolHelp());
        return Ok;
    }
    if (name == QLatin1String("--version")) {
        out(QStringLiteral("tavo %1 (project file version 0x%2)")
                .arg(QStringLiteral(TAVO_RELEASE))
                .arg(kVersionNumber, 8, 16, QChar(u'0')));
        return Ok;
    }
    if (!command) {
        err(strings::text(strings::CliUnknownCommand).arg(name));
        err(strings::text(strings::CliSeeToolHelp));
        return Usage;
    }
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out(command->help ? command->help(args) : command->usage.toString());
        return Ok;
    }
    runningName() = command->name;
    return command->run(args);
}

} // namespace tavo::cli
