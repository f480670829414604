/*
 * Builds and runs the simulator window. The constructor loads the simulated module from the
 * project folder, puts its screen in a scroll area and connects the module, the serial link, the
 * line and the sound player to the window's slots. Frames reported by the link are queued in
 * m_pending. A single-shot timer writes them to the coloured log in batches, capped at kLogLines,
 * with a count of the frames that were dropped. Problems from loading, from the module, from the
 * sound player and from playback are appended to a red label that appears with the first one.
 * showSimulatorWindow keeps one instance alive through a static guarded pointer, and that instance
 * is deleted when it closes.
 */
#include "simulatordlg.h"
#include "app/translatedtext.h"
#include "common/translations.h"
#include "toolwindow.h"

#include "app/soundplayer.h"
#include "coloredlog.h"
#include "common/files.h"
#include "common/strings.h"
#include "device/hextext.h"
#include "device/serialline.h"
#include "editor/diagrameditorview.h"
#include "model/uiservices.h"
#include "portbox.h"
#include "project/demodoc.h"
#include "resources/tonewave.h"
#include "simulator/simulatedclock.h"
#include "simulator/simulatedmodule.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Colours of the log: received 0x00A600, sent 0xFF0000 and invalid 0x0000FF in the Windows
// byte order (blue, green, red), that is green, blue and red.
const QColor kReceivedColor(0x00, 0xA6, 0x00);
const QColor kSentColor(0x00, 0x00, 0xFF);
const QColor kInvalidColor(0xFF, 0x00, 0x00);

// The log shows at most this many lines; a burst of more frames than this between two flushes
// shows its last ones and says how many were left out.
constexpr int kLogLines = 5000;
// The timer is started only when it is idle, so later frames do not push the flush back. A steady
// stream is therefore written about every 50 ms rather than waiting for a pause.
constexpr int kLogFlushMs = 50;
// A dialog taller than this scrolls its screen.
constexpr int kMaxDialogHeight = 650;

} // namespace

// m_ownUi is declared before m_ui, so m_ui can bind to the window's own UiServices when forWindow
// returns one, and to the caller's otherwise. m_link is built on the module created just before
// it.
CSimulatorDlg::CSimulatorDlg(const QString& projectFolder, QSize resolution, UiServices& ui,
                             SimulatorServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ownUi(ui.forWindow(this)), m_ui(m_ownUi ? *m_ownUi : ui),
      m_module(std::make_unique<SimulatedModule>()),
      m_link(std::make_unique<SimulatorLink>(*m_module)), m_line(std::move(services.line)),
      m_sound(std::move(services.sound)) {
    // Services the caller left empty fall back to the real serial line and the multimedia player.
    // The player reports its errors to the problem label.
    if (!m_line)
        m_line = std::make_unique<QtSerialLine>();
    if (!m_sound)
        m_sound =
            std::make_unique<MultimediaSoundPlayer>([this](const QString& error) { tell(error); });
    setTranslatedText(this, strings::SimulatorTitle);
    setObjectName(QStringLiteral("simulator"));

    m_module->load(projectFolder, resolution);
    m_screen = new CDiagramEditorView(*m_module);
    // The label must exist before the loop below calls tell, which writes into it.
    m_problems = new QLabel;
    m_problems->setObjectName(QStringLiteral("problems"));
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet(QStringLiteral("color: #c00000"));
    // It stays hidden until tell receives its first problem.
    m_problems->hide();
    for (const QString& problem : m_module->loadProblems())
        tell(problem);

    // The screen with 3 pixels around it; a tall screen scrolls.
    auto* area = new QScrollArea;
    area->setWidget(m_screen);
    area->setAlignment(Qt::AlignCenter);
    area->setFrameShape(QFrame::Box);
    // Example: a 480x272 screen gives a 486x278 area, and 278 + 148 = 426 does not exceed 650, so
    // the area keeps that size. An 800x600 screen gives 606 + 148 = 754, so the area is fixed at
    // 503 high and made 20 wider.
    const QSize screenArea = m_screen->size() + QSize(6, 6);
    const bool tall = screenArea.height() + 148 > kMaxDialogHeight;
    area->setFixedSize(tall ? QSize(screenArea.width() + 20, 503) : screenArea);

    m_log = new ColoredLog;
    m_log->setObjectName(QStringLiteral("log"));
    // Qt drops the oldest blocks once the document holds this many, so the widget keeps at most
    // kLogLines lines however long the window runs.
    m_log->document()->setMaximumBlockCount(kLogLines);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    m_log->setFont(font);
    auto* logBox = translated(new QGroupBox, strings::SimulatorLog);
    auto* logLayout = new QVBoxLayout(logBox);
    logLayout->addWidget(m_log);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildPortBox());
    bottom->addWidget(logBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area, 0, Qt::AlignHCenter);
    layout->addWidget(m_problems);
    layout->addLayout(bottom, 1);
    // The width is at least 479 and the height never exceeds kMaxDialogHeight. For the 486x278
    // area the height is min(650, 278 + 148 + 60) = 486; for the 503-high scrolling area it is
    // min(650, 711) = 650.
    resize(std::max(479, area->width() + 10 + 2 * layout->contentsMargins().left()),
           std::min(kMaxDialogHeight, area->height() + 148 + 60));

    // Started by logged and stopped by flushLog, so at most one flush is pending at a time.
    m_logTimer = new QTimer(this);
    m_logTimer->setSingleShot(true);
    connect(m_logTimer, &QTimer::timeout, this, &CSimulatorDlg::flushLog);
    connect(m_link.get(), &SimulatorLink::logged, this, &CSimulatorDlg::logged);
    connect(m_module.get(), &SimulatedModule::problem, this, &CSimulatorDlg::tell);
    connect(m_module.get(), &SimulatedModule::beep, this, &CSimulatorDlg::beep);
    connect(m_module.get(), &SimulatedModule::soundRequested, this, &CSimulatorDlg::play);
    // The port box redraws its state before the modal warning appears, so it matches the line
    // while the message is up.
    connect(m_line.get(), &SerialLine::failed, this, [this](const QString& message) {
        m_portBox->showState();
        m_ui.message(message, MessageIcon::Warning);
    });
    m_link->setLine(m_line.get());

    // The queued connection defers reschedule to the event loop, so the driver reacts after the
    // module's change has completed rather than in the middle of it.
    if (services.realtime) {
        m_driver = new RealtimeDriver(m_module->clock(), this);
        // Touches and frames start timers: the driver waits for them as well.
        connect(m_module.get(), &SimulatedModule::changed, m_driver, &RealtimeDriver::reschedule,
                Qt::QueuedConnection);
        m_driver->start();
    }

    // The first listed port is opened at once; one that cannot be opened stays closed quietly.
    if (services.openFirstPort && !m_portBox->chosenPort().isEmpty())
        openChecked(*m_line, m_portBox->chosenPort(), m_portBox->baudRate());
    // Called whether or not a port was opened, so the box reflects the line's actual state at
    // start.
    m_portBox->showState();
}

// The line is destroyed before the link, since members are destroyed in reverse declaration order.
// The link is therefore detached here, before the line closes, so it never holds a pointer to a
// destroyed line. The driver stops first, so the clock does not advance during teardown.
CSimulatorDlg::~CSimulatorDlg() {
    if (m_driver)
        m_driver->stop();
    m_link->setLine(nullptr);
    m_line->close();
    m_sound->stop();
}

// Must run before the port-opening code and the failure handler in the constructor, because both
// use m_portBox, which is set here.
QWidget* CSimulatorDlg::buildPortBox() {
    m_portBox = new PortBox(strings::SimulatorPortGroup, strings::ComSerialNumber,
                            strings::ComBaudRate, *m_line);
    connect(m_portBox, &PortBox::openClicked, this, &CSimulatorDlg::toggleOpen);
    return m_portBox;
}

void CSimulatorDlg::refreshPorts() {
    m_portBox->refresh();
}

// toggle returns an optional refusal; when one is present, its text and caption become a warning.
void CSimulatorDlg::toggleOpen() {
    if (const auto refusal = m_portBox->toggle())
        m_ui.message(refusal->text, MessageIcon::Warning, refusal->caption);
}

// Keeps at most kLogLines frames queued: when the queue is full, the oldest frame is dropped and
// counted. Example: 5003 frames before a flush leave the last 5000 queued and m_skipped = 3.
void CSimulatorDlg::logged(LinkLog kind, const QByteArray& bytes) {
    if (m_pending.size() >= kLogLines) {
        m_pending.removeFirst();
        ++m_skipped;
    }
    m_pending.append({kind, bytes});
    if (!m_logTimer->isActive())
        m_logTimer->start(kLogFlushMs);
}

// Stopping the timer lets callers flush directly without a later timeout running on an empty
// queue. The count of dropped frames is written first in grey, ahead of the frames that remain.
// Each frame becomes its bytes as hex pairs plus a space, coloured by kind; any kind other than
// Received or Sent is shown in the invalid colour.
void CSimulatorDlg::flushLog() {
    m_logTimer->stop();
    if (m_skipped > 0)
        m_log->appendLine(strings::text(strings::SimulatorFramesHidden).arg(m_skipped), Qt::gray);
    m_skipped = 0;
    QList<QPair<QString, QColor>> lines;
    lines.reserve(m_pending.size());
    for (const auto& [kind, bytes] : std::as_const(m_pending))
        lines.append({toHexPairs(bytes) + u' ', kind == LinkLog::Received ? kReceivedColor
                                                : kind == LinkLog::Sent   ? kSentColor
                                                                          : kInvalidColor});
    m_pending.clear();
    m_log->appendLines(lines);
}

QString CSimulatorDlg::logText() const {
    return m_log->toPlainText();
}

QColor CSimulatorDlg::logColorOf(const QString& text) const {
    return m_log->colorOf(text);
}

// Problems accumulate one per line, and the first one also makes the label visible.
void CSimulatorDlg::tell(const QString& problem) {
    m_problems->setText(m_problems->text().isEmpty() ? problem
                                                     : m_problems->text() + u'\n' + problem);
    m_problems->show();
}

// The tone is written once into the window's temporary directory and reused by later beeps. If the
// file is absent and cannot be written, the beep is skipped without a message.
void CSimulatorDlg::beep() {
    const QString path = m_temporary.filePath(QStringLiteral("beep.wav"));
    if (!QFileInfo::exists(path) &&
        !writeFileAtomically(path, toneWave(SimulatedModule::kBeepHz, SimulatedModule::kBeepMs),
                             nullptr))
        return;
    play(path);
}

void CSimulatorDlg::play(const QString& path) {
    QString error;
    if (!m_sound->play(path, &error))
        tell(error);
}

// The static QPointer becomes null when the window is deleted on close, so the next call builds a
// fresh window from the document as it is then. While a window is open, later calls only bring it
// to the front, and changes to the document do not reach it.
CSimulatorDlg* showSimulatorWindow(QWidget* mainWindow, const CDemoDoc& doc, UiServices& ui) {
    static QPointer<CSimulatorDlg> window;
    if (!window) {
        if (!SimulatedModule::isGenerated(doc.projectFolder)) {
            ui.message(strings::text(strings::SimulatorNotGenerated), MessageIcon::Information);
            return nullptr;
        }
        // Empty services mean the real line and player, the wall-clock driver and opening the
        // first port.
        window = new CSimulatorDlg(doc.projectFolder, QSize(doc.screenWidth, doc.screenHeight), ui,
                                   {}, mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
        centreOver(window, mainWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace tavo
