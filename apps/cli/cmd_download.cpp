// tavo download: copies a project's NX_SET folder to a module disk or to a chosen drive.
#include "projectcommand.h"

#include "device/downloadsession.h"
#include "device/removabledrives.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace tavo::cli {
namespace {

// Declared ahead so that run can use the command's name and usage before the definition at the end
// of the file.
extern const Command kDownload;

// Prints a log line as the dialog shows it: texts that end in a line break keep it.
void printLine(const QString& text) {
    // Converted to the local 8-bit encoding for the terminal; stdout is flushed at once so log
    // lines and the bar on stderr stay in order.
    std::fputs(text.toLocal8Bit().constData(), stdout);
    if (!text.endsWith(u'\n'))
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A progress bar on stderr when it is a terminal; cleared before each line of the log.
class ProgressBar {
public:
    // The bar is drawn only when stderr is a terminal, so redirected output gets no control
    // sequences.
    ProgressBar() : m_shown(::isatty(STDERR_FILENO) == 1) {}
    void setRange(int total) {
        m_total = total;
        m_done = 0;
        draw();
    }
    void step() {
        ++m_done;
        draw();
    }
    void clear() {
        if (m_shown && m_total > 0)
            std::fputs("\r\033[K", stderr);
    }
    void reset() {
        clear();
        // With the total at zero, draw and clear do nothing until setRange gives a new total.
        m_total = 0;
    }
    void redraw() { draw(); }

private:
    void draw() {
        if (!m_shown || m_total <= 0)
            return;
        constexpr int width = 30;
        // For example, 7 of 20 files done gives 7 * 30 / 20 = 10 filled cells:
        // "[##########....................] 7/20".
        const int filled = m_done * width / m_total;
        std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(filled, '#').constData(),
                     QByteArray(width - filled, '.').constData(), m_done, m_total);
        std::fflush(stderr);
    }
    bool m_shown;
    int m_total = 0;
    int m_done = 0;
};

// Asks the initialisation question on the terminal: only "y" or "yes" confirms.
class ConfirmingUi : public ConsoleUi {
public:
    // The answer is read as one line from stdin, trimmed and lower-cased. An empty line or end of
    // input gives No, so initialising needs a typed "y" or "yes".
    Answer ask(const QString& text, Buttons, MessageIcon, const QString&) override {
        err(text);
        std::fputs("Initialise? [y/N] ", stderr);
        std::fflush(stderr);
        QTextStream in(stdin);
        const QString answer = in.readLine().trimmed().toLower();
        return answer == QLatin1String("y") || answer == QLatin1String("yes") ? Answer::Yes
                                                                              : Answer::No;
    }
};

// The lambdas keep a reference to bar, so the bar must live at least as long as the source can
// emit; both callers keep the two as locals of the same function.
template <class Source> void showReports(Source& source, ProgressBar& bar) {
    QObject::connect(&source, &Source::line, [&bar](const QString& text, int) {
        bar.clear();
        printLine(text);
        bar.redraw();
    });
    QObject::connect(&source, &Source::fileFailed, [&bar](const QString& name, const QString& why) {
        bar.clear();
        err(QStringLiteral("tavo download: %1: %2").arg(name, why));
        bar.redraw();
    });
    QObject::connect(&source, &Source::progressRange, [&bar](int total) { bar.setRange(total); });
    QObject::connect(&source, &Source::progressStep, [&bar] { bar.step(); });
    QObject::connect(&source, &Source::progressReset, [&bar] { bar.reset(); });
}

// Waits for the download's end; true when every file was copied and verified.
template <class Source> bool waitForEnd(Source& source) {
    QEventLoop loop;
    bool allCopied = false;
    QObject::connect(&source, &Source::finished, &loop, [&](bool all) {
        allCopied = all;
        loop.quit();
    });
    loop.exec();
    return allCopied;
}

int usbDownload(const CDemoDoc& doc, const QString& to) {
    UsbDownload download;
    ProgressBar bar;
    showReports(download, bar);
    // start returns a refusal text, and an empty text means the copy has begun.
    if (const QString refused = download.start(doc.projectFolder, to); !refused.isEmpty()) {
        err(QStringLiteral("tavo download: ") + refused);
        return Failed;
    }
    return waitForEnd(download) ? Ok : Failed;
}

// The volume mounted at a folder, or a plain folder taken as a volume of that label.
RemovableVolume volumeAt(const QList<RemovableVolume>& volumes, const QString& folder,
                         const QString& label) {
    // Canonical paths make a folder match its mount point despite symbolic links or a trailing
    // separator.
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    for (const RemovableVolume& volume : volumes)
        if (QFileInfo(volume.mountPoint).canonicalFilePath() == wanted)
            return volume;
    // A folder that is no mounted volume is still used, marked as not removable and given the
    // label that its role requires.
    RemovableVolume plain;
    plain.mountPoint = folder;
    plain.label = label;
    plain.removable = false;
    return plain;
}

// The module disks: --to and --sys where given, the mounted volumes' labels otherwise.
std::optional<ModuleDisks> moduleDisks(RemovableDrives& drives, const QString& to,
                                       const QString& sys) {
    const QList<RemovableVolume> volumes = drives.volumes();
    // --sys and --to replace the disks that findModuleDisks picked from the volume labels.
    ModuleDisks disks = findModuleDisks(volumes);
    if (!sys.isEmpty())
        disks.system = volumeAt(volumes, sys, downloadtexts::systemLabel);
    if (!to.isEmpty()) {
        disks.user = volumeAt(volumes, to, downloadtexts::userLabel);
        return disks;
    }
    // Without --to, exactly one mounted volume must carry the user label; none, or several, is an
    // error that names what was found.
    QStringList users;
    for (const RemovableVolume& volume : volumes)
        if (volume.label == downloadtexts::userLabel)
            users << volume.mountPoint;
    if (users.size() != 1) {
        err(users.isEmpty() ? strings::text(strings::CliNoUserVolume)
                            : strings::text(strings::CliSeveralUserVolumes)
                                  .arg(users.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return disks;
}

int diskDownload(const CDemoDoc& doc, const QString& to, const QString& sys,
                 const DownloadOptions& options, bool format) {
    std::unique_ptr<RemovableDrives> drives(RemovableDrives::createPlatform());
    const std::optional<ModuleDisks> disks = moduleDisks(*drives, to, sys);
    if (!disks)
        return Failed;
    // The session asks its initialisation question through ConfirmingUi, so even with --format the
    // user must confirm on the terminal.
    ConfirmingUi ui;
    DiskDownloadSession session(*drives, ui);
    session.setProject(doc.projectFolder, doc.screenWidth, doc.screenHeight);
    session.setDisks(*disks);
    session.options = options;
    session.setInitialiseAllowed(format);
    ProgressBar bar;
    showReports(session, bar);
    // A false result means the download did not start, so there is no finished signal to wait for.
    if (!session.download())
        return Failed;
    const bool allCopied = waitForEnd(session);
    return allCopied ? Ok : Failed;
}

int run(const QStringList& args) {
    QCommandLineParser parser;
    // Options may follow the project argument, as in "download PROJECT --to FOLDER".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOption(
        {QStringLiteral("to"), QStringLiteral("Target volume."), QStringLiteral("MOUNTPOINT")});
    parser.addOption(
        {QStringLiteral("sys"), QStringLiteral("TAVO_SYS volume."), QStringLiteral("FOLDER")});
    parser.addOption(
        {QStringLiteral("skip"), QStringLiteral("Kinds kept out."), QStringLiteral("KINDS")});
    parser.addOption({QStringLiteral("usb"), QStringLiteral("Copy as Download to USB.")});
    parser.addOption({QStringLiteral("format"), QStringLiteral("Initialise when needed.")});
    if (!parser.parse(QStringList{kDownload.name} + args))
        return usageError(kDownload, parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(kDownload, strings::text(strings::CliExpectedProject));
    const QString to = parser.value(QStringLiteral("to"));
    const bool usb = parser.isSet(QStringLiteral("usb"));
    // A USB copy writes to a chosen folder, so it needs --to and takes no other option.
    if (usb && to.isEmpty())
        return usageError(kDownload, strings::text(strings::CliUsbNeedsTo));
    if (usb && (parser.isSet(QStringLiteral("skip")) || parser.isSet(QStringLiteral("format")) ||
                parser.isSet(QStringLiteral("sys"))))
        return usageError(kDownload, strings::text(strings::CliUsbNoOptions));
    if (!to.isEmpty() && !QFileInfo(to).isDir())
        return usageError(kDownload, strings::text(strings::CliNotAFolder).arg(to));
    QString unknown;
    // An unknown name in --skip is written into unknown and reported in the error.
    const std::optional<DownloadOptions> options =
        DownloadOptions::fromNames(parser.value(QStringLiteral("skip")), &unknown);
    if (!options)
        return usageError(kDownload, strings::text(strings::CliSkipUnknown).arg(unknown));

    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, parser.positionalArguments().first(), ui, kDownload.name))
        return Failed;
    if (usb)
        return usbDownload(doc, to);
    return diskDownload(doc, to, parser.value(QStringLiteral("sys")), *options,
                        parser.isSet(QStringLiteral("format")));
}

const Command kDownload{"download", strings::CliSummaryDownload, strings::CliUsageDownload, run};
const CommandRegistration registration(kDownload);

} // namespace
} // namespace tavo::cli
