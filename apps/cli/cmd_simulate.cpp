// tavo simulate: runs a project's generated files as the module would, headless: serves the
// module protocol on a serial device, runs HMI test scripts and writes screenshots.
#include "command.h"
#include "consoleui.h"
#include "projectcommand.h"

#include "device/hextext.h"
#include "device/serialline.h"
#include "resources/imagecodec.h"
#include "simulator/simulatedmodule.h"
#include "simulator/simulatorlink.h"
#include "simulator/simulatorscript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace tavo::cli {
namespace {

// Declared ahead so run can use the command's name and its usage errors before the definition
// below.
extern const Command kSimulate;

// SIGINT and SIGTERM end the serving loop through a pipe the event loop watches.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    // The handler does nothing but write one byte, since write is async-signal-safe; its result is
    // ignored because a handler has nothing to do on failure.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// Prints each logged frame as "RX ...", "TX ..." or "BAD ..."; stdout is flushed once per turn
// of the event loop rather than per line, so a fast stream costs few writes.
class FramePrinter : public QObject {
public:
    explicit FramePrinter(SimulatorLink& link) {
        connect(&link, &SimulatorLink::logged, this, [this](LinkLog kind, const QByteArray& bytes) {
            // kTags is indexed by int(kind), so LinkLog must number RX, TX and BAD as 0, 1 and 2
            // in that order.
            static const char* const kTags[] = {"RX", "TX", "BAD"};
            out(QStringLiteral("%1 %2").arg(QLatin1String(kTags[int(kind)]), toHexPairs(bytes)));
            // m_flushPending lets at most one zero-delay flush be queued, so a burst of frames in
            // one turn of the loop shares a single flush.
            if (!m_flushPending) {
                m_flushPending = true;
                QTimer::singleShot(0, this, [this] {
                    m_flushPending = false;
                    std::fflush(stdout);
                });
            }
        });
    }

private:
    bool m_flushPending = false;
};

// Saves module.screenshot() through Picture::saveInOwnFormat; a failure is printed with its reason
// and returns false so the caller can fail.
bool writeScreenshot(const SimulatedModule& module, const QString& path) {
    QString error;
    if (Picture(module.screenshot()).saveInOwnFormat(path, &error))
        return true;
    err(QStringLiteral("tavo simulate: %1").arg(error));
    return false;
}

// Runs the event loop for ms of wall time while the module's clock follows it.
void waitRealtime(SimulatedModule& module, qint64 ms) {
    RealtimeDriver driver(module.clock());
    driver.start();
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
    driver.reschedule();
}

int serveUntilSignal(SimulatedModule& module, SerialLine& line) {
    // A new pipe is made on each call; if that fails, nothing is served.
    if (::pipe(g_signalPipe) != 0) {
        err(strings::text(strings::CliCannotWaitForSignals));
        return Failed;
    }
    QEventLoop loop;
    int status = Ok;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    // Any byte on the read end, written by onSignal, ends the loop with status Ok.
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QObject::connect(&line, &SerialLine::failed, &loop, [&](const QString& message) {
        err(QStringLiteral("tavo simulate: %1").arg(message));
        status = Failed;
        loop.quit();
    });
    // The handlers are installed only after the notifier and connections exist. They are reset to
    // the defaults once the loop ends, so a later SIGINT ends the process normally.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    RealtimeDriver driver(module.clock());
    // Touches and frames may start timers: the driver waits for them too.
    QObject::connect(&module, &SimulatedModule::changed, &driver, &RealtimeDriver::reschedule,
                     Qt::QueuedConnection);
    driver.start();
    loop.exec();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return status;
}

int run(const QStringList& args) {
    QCommandLineParser parser;
    // Options may follow the project path.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOption(
        {QStringLiteral("port"), QStringLiteral("Serial device."), QStringLiteral("DEVICE")});
    parser.addOption({QStringLiteral("baud"), QStringLiteral("Baud rate."), QStringLiteral("N"),
                      QStringLiteral("115200")});
    parser.addOption({QStringLiteral("script"), QStringLiteral("Script."), QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("screenshot"), QStringLiteral("Screenshot."), QStringLiteral("OUT.png")});
    parser.addOption({QStringLiteral("realtime"), QStringLiteral("Wait in real time.")});
    if (!parser.parse(QStringList{kSimulate.name} + args))
        return usageError(kSimulate, parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return usageError(kSimulate, strings::text(strings::CliExpectedProject));
    const auto baud = wholeNumber(parser.value(QStringLiteral("baud")), 1);
    if (!baud)
        return usageError(
            kSimulate,
            strings::text(strings::CliBaudNumber).arg(parser.value(QStringLiteral("baud"))));
    const QString screenshot = parser.value(QStringLiteral("screenshot"));
    // Checked only when --screenshot is given: "shot.PNG" passes, while "shot.bmp" is a usage
    // error.
    if (parser.isSet(QStringLiteral("screenshot")) &&
        !screenshot.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return usageError(kSimulate, strings::text(strings::CliScreenshotPng).arg(screenshot));

    // The whole script is read before anything runs: a malformed line is a usage error.
    const QString scriptPath = parser.value(QStringLiteral("script"));
    ParsedScript script;
    if (parser.isSet(QStringLiteral("script"))) {
        QFile file(scriptPath);
        if (!file.open(QIODevice::ReadOnly))
            return usageError(
                kSimulate,
                strings::text(strings::CliCannotReadScript).arg(scriptPath, file.errorString()));
        script = parseScript(file.readAll());
        // errorLine is 0 after a clean parse; otherwise the message reads like "test.txt:4: ...",
        // with the script path and the failing line.
        if (script.errorLine > 0)
            return usageError(kSimulate, QStringLiteral("%1:%2: %3")
                                             .arg(scriptPath)
                                             .arg(script.errorLine)
                                             .arg(script.error));
    }

    CDemoDoc doc;
    ConsoleUi ui;
    const QString projectPath = positional.first();
    if (!openProject(doc, projectPath, ui, kSimulate.name))
        return Failed;
    // Only a project with its generated files can be simulated; otherwise the message names both
    // the project folder and the argument.
    if (!SimulatedModule::isGenerated(doc.projectFolder)) {
        err(strings::text(strings::CliNotBuilt)
                .arg(QDir::toNativeSeparators(doc.projectFolder), projectPath));
        return Failed;
    }

    SimulatedModule module;
    SimulatorLink link(module);
    FramePrinter printer(link);
    QObject::connect(&module, &SimulatedModule::problem, &module, [](const QString& text) {
        err(QStringLiteral("tavo simulate: %1").arg(text));
    });
    // Load problems are printed but do not stop the run.
    module.load(doc.projectFolder, QSize(doc.screenWidth, doc.screenHeight));
    for (const QString& problem : module.loadProblems())
        err(QStringLiteral("tavo simulate: %1").arg(problem));

    QtSerialLine line;
    const QString port = parser.value(QStringLiteral("port"));
    // Without --port no line is set on the link and the serving loop is skipped.
    if (!port.isEmpty()) {
        if (const auto message = openChecked(line, port, *baud)) {
            err(QStringLiteral("tavo simulate: %1").arg(message->text));
            return Failed;
        }
        link.setLine(&line);
    }

    if (parser.isSet(QStringLiteral("script"))) {
        // With --script the command ends after the script, so it never reaches the serving loop
        // even when --port is given.
        ScriptRunner runner(module, link);
        if (parser.isSet(QStringLiteral("realtime")))
            runner.wait = [&module](qint64 ms) { waitRealtime(module, ms); };
        runner.afterStep = [] { QCoreApplication::processEvents(); };
        const ScriptOutcome outcome = runner.run(script.steps);
        std::fflush(stdout);
        if (!outcome.passed)
            err(QStringLiteral("tavo simulate: %1:%2: %3")
                    .arg(scriptPath)
                    .arg(outcome.line)
                    .arg(outcome.message));
        // The screen where a script failed is the picture that shows why: it is written too.
        const bool written = screenshot.isEmpty() || writeScreenshot(module, screenshot);
        // Ok needs both a passed script and either no screenshot or a written one.
        return outcome.passed && written ? Ok : Failed;
    }
    // Without a script the screenshot shows the screen straight after loading, and a failure to
    // write it stops before serving.
    if (!screenshot.isEmpty() && !writeScreenshot(module, screenshot))
        return Failed;
    if (!port.isEmpty()) {
        const int status = serveUntilSignal(module, line);
        std::fflush(stdout);
        return status;
    }
    return Ok;
}

const Command kSimulate{QStringLiteral("simulate"), strings::CliSummarySimulate,
                        strings::CliUsageSimulate, run, true};

const CommandRegistration registration(kSimulate);

} // namespace
} // namespace tavo::cli
