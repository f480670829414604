/*
 * A serial-port debug window. The user builds a frame from its header bytes, an instruction and
 * the rows that instruction shows, and the window sends it over a SerialLine, logging sent and
 * received bytes in two colours. fields() copies the widget state into AssistantFields.
 * buildAssistantFrame or buildClockFrame turn these into bytes, an error or warnings, and
 * transmit() reports them and sends. While "auto send" is on, a periodic timer repeats the normal
 * frame; the timer is switched off whenever a tick or the line reports a problem. The line, timer
 * and clock can be injected through ComDebugServices, and defaults fill in any not given.
 */
#include "dialogcomdebug.h"
#include "app/translatedtext.h"
#include "common/translations.h"
#include "toolwindow.h"

#include "coloredlog.h"
#include "portbox.h"

#include "common/gbk.h"
#include "common/strings.h"
#include "device/hextext.h"
#include "device/serialline.h"
#include "model/uiservices.h"
#include "periodictimer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavo {

namespace {

const QColor kSentColor(10, 25, 255);
const QColor kReceivedColor(0, 166, 0);

// Row values are indexes into m_rows, in the order buildFrameBox creates the rows.
enum Row { StartRow, LengthRow, AddressRow, DataRow, FrameRow };

// The builder rows each instruction shows, in the order of the selector.
const std::array<QList<Row>, 6> kRowsOf = {{
    {StartRow, DataRow},     // write register
    {StartRow, LengthRow},   // read register
    {AddressRow, DataRow},   // write variable memory
    {AddressRow, LengthRow}, // read variable memory
    {},                      // write curve buffer: the channel area instead
    {FrameRow},              // own instruction
}};

// A 0..255 field shown as two upper-case hexadecimal digits, with up-down arrows.
class HexByteBox : public QSpinBox {
public:
    // The 0..255 range in base 16 makes typed text read as hexadecimal; textFromValue pads to two
    // digits and upper-cases, so 10 shows as "0A".
    explicit HexByteBox(QWidget* parent = nullptr) : QSpinBox(parent) {
        setRange(0, 0xFF);
        setDisplayIntegerBase(16);
    }

protected:
    QString textFromValue(int value) const override {
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
};

// Characters the frame text accepts while "HEX send" is on; control keys always pass.
bool acceptedInHexFrame(const QString& typed) {
    // Each character of the key's text is checked. Control characters (below 0x20, and DEL) pass,
    // so Backspace and Enter still work. The accepted characters are digits, A to F in either
    // case, space and comma, so "G" is refused.
    for (const QChar c : typed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        if (!(c.isDigit() || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f') || c == u' ' ||
              c == u','))
            return false;
    }
    return true;
}

// The field is item 1 of the row's layout; instructionChosen() relies on that to find the field to
// focus.
QWidget* row(int label, QWidget* field) {
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = translated(new QLabel, label);
    caption->setMinimumWidth(110);
    // The buddy lets the caption's mnemonic move the focus to the field.
    caption->setBuddy(field);
    layout->addWidget(caption);
    layout->addWidget(field, 1);
    return widget;
}

QLineEdit* lineEdit(const QString& name, const QString& text, int maxLength = 32767) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// forWindow may give a service bound to this window; when it gives none, m_ui refers to the shared
// ui instead.
CDialogComDebug::CDialogComDebug(UiServices& ui, ComDebugServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ownUi(ui.forWindow(this)), m_ui(m_ownUi ? *m_ownUi : ui),
      m_line(std::move(services.line)), m_timer(services.timer),
      m_clock(std::move(services.clock)) {
    if (!m_line)
        m_line = std::make_unique<QtSerialLine>();
    if (!m_timer)
        m_timer = new QtPeriodicTimer;
    // The timer is given this window as its parent in both cases, so it is deleted with the
    // window.
    m_timer->setParent(this);
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    setTranslatedText(this, strings::ComDebugTitle);

    auto* left = new QVBoxLayout;
    left->addWidget(buildPortBox());
    left->addWidget(buildFrameBox());
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(buildLogBox(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buildCurveBox());

    connect(m_line.get(), &SerialLine::received, this, &CDialogComDebug::received);
    connect(m_line.get(), &SerialLine::failed, this, &CDialogComDebug::lineFailed);
    connect(m_timer, &PeriodicTimer::timeout, this, &CDialogComDebug::autoSendTick);
    // instructionChosen(0) is called by hand because the selector's first item was added before
    // the currentIndexChanged connection existed.
    refreshPorts();
    instructionChosen(0);
    showOpenState();
}

CDialogComDebug::~CDialogComDebug() {
    // The timer is stopped before the line is closed, so no tick tries to send while the window is
    // destroyed.
    m_timer->stop();
    m_line->close();
}

QWidget* CDialogComDebug::buildPortBox() {
    m_portBox = new PortBox(strings::SerialPortGroup, strings::ComSerialNumber,
                            strings::ComBaudRate, *m_line);
    connect(m_portBox, &PortBox::openClicked, this, &CDialogComDebug::toggleOpen);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    // The status label sits in row 2 of the port box's grid and spans two columns.
    m_portBox->grid()->addWidget(m_status, 2, 1, 1, 2);
    return m_portBox;
}

QWidget* CDialogComDebug::buildFrameBox() {
    auto* box = translated(new QGroupBox, strings::ComFrame);
    // The header bytes default to A5 and 5A, each limited to two characters.
    m_headerHigh = lineEdit(QStringLiteral("headerHigh"), QStringLiteral("A5"), 2);
    m_headerLow = lineEdit(QStringLiteral("headerLow"), QStringLiteral("5A"), 2);
    for (QLineEdit* edit : {m_headerHigh, m_headerLow})
        edit->setMaximumWidth(40);
    m_crc = translated(new QCheckBox, strings::ComCrc);
    m_crc->setObjectName(QStringLiteral("crc"));
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("R3(0x):")));
    header->addWidget(m_headerHigh);
    header->addWidget(new QLabel(QStringLiteral("RA(0x):")));
    header->addWidget(m_headerLow);
    header->addWidget(m_crc);
    header->addStretch();

    m_instruction = new QComboBox;
    m_instruction->setObjectName(QStringLiteral("instruction"));
    // One item per kRowsOf entry, with texts from consecutive string ids; the order must match
    // kRowsOf and AssistantInstruction, since fields() casts the index.
    for (int i = 0; i < int(kRowsOf.size()); ++i)
        m_instruction->addItem(strings::text(strings::InstructionWriteRegister + i));
    connect(m_instruction, &QComboBox::currentIndexChanged, this,
            &CDialogComDebug::instructionChosen);

    m_startRegister = new HexByteBox;
    m_startRegister->setObjectName(QStringLiteral("startRegister"));
    m_dataLength = new HexByteBox;
    m_dataLength->setObjectName(QStringLiteral("dataLength"));
    m_variableAddress = lineEdit(QStringLiteral("variableAddress"), QStringLiteral("0000"), 4);
    m_data = lineEdit(QStringLiteral("data"), {});
    m_frameText = lineEdit(QStringLiteral("frameText"), {});
    // The filter checks key presses in the frame text while "HEX send" is on; see eventFilter().
    m_frameText->installEventFilter(this);
    // This order must match the Row enum; the data row and the frame row share the ComData
    // caption.
    m_rows = {row(strings::ComStartRegister, m_startRegister),
              row(strings::ComDataLength, m_dataLength),
              row(strings::ComVariableAddress, m_variableAddress), row(strings::ComData, m_data),
              row(strings::ComData, m_frameText)};

    m_hexSend = translated(new QCheckBox, strings::ComHexSend);
    m_hexSend->setObjectName(QStringLiteral("hexSend"));
    m_hexSend->setChecked(true);
    m_hexDisplay = translated(new QCheckBox, strings::ComHexDisplay);
    m_hexDisplay->setObjectName(QStringLiteral("hexDisplay"));
    m_hexDisplay->setChecked(true);
    m_autoSend = translated(new QCheckBox, strings::ComAutoSend);
    m_autoSend->setObjectName(QStringLiteral("autoSend"));
    connect(m_autoSend, &QCheckBox::toggled, this, &CDialogComDebug::setAutoSend);

    auto* buttons = new QHBoxLayout;
    // Makes a translated push button with an object name, connects it to slot and appends it to
    // the button row.
    const auto button = [&](int text, const QString& name, void (CDialogComDebug::*slot)()) {
        auto* b = translated(new QPushButton, text);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(strings::ComSend, QStringLiteral("send"), &CDialogComDebug::sendFrame);
    button(strings::ComClear, QStringLiteral("clear"), &CDialogComDebug::clearLog);
    button(strings::ComCalibrate, QStringLiteral("calibrate"), &CDialogComDebug::sendClock);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(header);
    layout->addWidget(row(strings::ComInstruction, m_instruction));
    for (QWidget* w : m_rows)
        layout->addWidget(w);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_hexSend);
    modes->addWidget(m_hexDisplay);
    modes->addStretch();
    layout->addLayout(modes);
    layout->addWidget(m_autoSend);
    layout->addLayout(buttons);
    return box;
}

QWidget* CDialogComDebug::buildLogBox() {
    auto* box = new QGroupBox(strings::text(strings::AssistantLog));
    m_log = new ColoredLog;
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setMinimumWidth(320);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7.5);
    m_log->setFont(font);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_log);
    return box;
}

QGroupBox* CDialogComDebug::buildCurveBox() {
    m_curveBox = translated(new QGroupBox, strings::ComCurveChannels);
    m_curveBox->setObjectName(QStringLiteral("curve"));
    auto* grid = new QGridLayout(m_curveBox);
    // Channels go in columns of four. Channel i is placed in row i % 4 of column group i / 4, and
    // each group is three grid columns wide (state, check box, data). Channel 5 goes to row 1,
    // columns 3 to 5.
    for (int i = 0; i < kCurveChannels; ++i) {
        auto* enabled = translated(new QCheckBox, strings::ComChannel, {QString::number(i)});
        enabled->setObjectName(QStringLiteral("channel%1").arg(i));
        auto* state = new QLabel(QStringLiteral("0"));
        auto* data = lineEdit(QStringLiteral("channelData%1").arg(i), {});
        // The data field stays disabled until its channel is checked; toggling also shows 1 or 0
        // and focuses the field when it is switched on.
        data->setEnabled(false);
        connect(enabled, &QCheckBox::toggled, this, [state, data](bool on) {
            state->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
            data->setEnabled(on);
            if (on)
                data->setFocus();
        });
        const int r = i % 4, c = i / 4 * 3;
        grid->addWidget(state, r, c);
        grid->addWidget(enabled, r, c + 1);
        grid->addWidget(data, r, c + 2);
        m_channelEnabled[i] = enabled;
        m_channelState[i] = state;
        m_channelData[i] = data;
    }
    m_curveBox->hide();
    return m_curveBox;
}

// A snapshot of the widgets; the hex boxes are read as their shown text ("0A"), not as numbers.
AssistantFields CDialogComDebug::fields() const {
    AssistantFields f;
    f.headerHigh = m_headerHigh->text();
    f.headerLow = m_headerLow->text();
    f.crc = m_crc->isChecked();
    f.instruction = AssistantInstruction(m_instruction->currentIndex());
    f.startRegister = m_startRegister->text();
    f.dataLength = m_dataLength->text();
    f.variableAddress = m_variableAddress->text();
    f.data = m_data->text();
    f.frameText = m_frameText->text();
    f.hexSend = m_hexSend->isChecked();
    for (int i = 0; i < kCurveChannels; ++i) {
        f.channelEnabled[i] = m_channelEnabled[i]->isChecked();
        f.channelData[i] = m_channelData[i]->text();
    }
    return f;
}

void CDialogComDebug::instructionChosen(int index) {
    const bool curve = AssistantInstruction(index) == AssistantInstruction::WriteCurve;
    const QList<Row>& shown = kRowsOf[std::size_t(index)];
    // The curve frame keeps the rows of the previous choice visible but disabled.
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (!curve)
            m_rows[r]->setVisible(shown.contains(Row(r)));
        m_rows[r]->setEnabled(!curve);
    }
    // The window is resized only when the curve box appears or disappears.
    if (curve != m_curveBox->isVisible()) {
        m_curveBox->setVisible(curve);
        adjustSize();
    }
    // The first shown row's field takes the focus, and a line edit's cursor goes to the end
    // without selecting. The curve frame shows no rows, so the focus stays where it is.
    if (!shown.isEmpty()) {
        QWidget* first = m_rows[shown.first()]->layout()->itemAt(1)->widget();
        first->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(first))
            edit->end(false);
    }
}

void CDialogComDebug::refreshPorts() {
    m_portBox->refresh();
}

void CDialogComDebug::toggleOpen() {
    // Closing the port is refused while auto send runs; opening is always attempted.
    if (m_line->isOpen() && m_autoSend->isChecked()) {
        m_ui.message(strings::text(strings::PortStopAutoSendFirst), MessageIcon::Warning);
        return;
    }
    // toggle() returns an optional refusal with a text and a caption; the status is refreshed
    // either way.
    if (const auto refusal = m_portBox->toggle())
        m_ui.message(refusal->text, MessageIcon::Warning, refusal->caption);
    showOpenState();
}

void CDialogComDebug::showOpenState() {
    m_portBox->showState();
    m_status->setText(m_line->isOpen() ? openedStatus(m_line->portName(), m_portBox->baudRate())
                                       : closedStatus());
}

// Used by both send buttons and, through autoSendTick(), by the timer; when the port is closed it
// warns and returns false.
bool CDialogComDebug::requireOpen() {
    if (m_line->isOpen())
        return true;
    m_ui.message(strings::text(strings::PortNotOpen), MessageIcon::Warning);
    return false;
}

void CDialogComDebug::sendFrame() {
    if (requireOpen())
        transmit(buildAssistantFrame(fields()));
}

void CDialogComDebug::sendClock() {
    if (requireOpen())
        transmit(buildClockFrame(fields(), m_clock()));
}

void CDialogComDebug::transmit(const AssistantFrame& frame) {
    // An error stops the send. Warnings are all shown, but the frame is still sent if it has
    // bytes. A frame with no bytes and no error sends and logs nothing.
    if (!frame.error.isEmpty()) {
        m_ui.message(frame.error, MessageIcon::Warning);
        return;
    }
    for (const QString& warning : frame.warnings)
        m_ui.message(warning, MessageIcon::Warning);
    if (frame.bytes.isEmpty())
        return;
    m_line->send(frame.bytes);
    // Logged only after it has been handed to the line, using the frame's own log text.
    logLine(frame.logText, kSentColor);
}

void CDialogComDebug::setAutoSend(bool on) {
    if (on)
        m_timer->start(kAutoSendPeriodMs);
    else
        m_timer->stop();
}

// A tick that has something to tell the user (closed port, refused frame, curve warning)
// switches automatic sending off first: otherwise the same message would come back every
// second, each on top of the last.
void CDialogComDebug::autoSendTick() {
    if (!m_line->isOpen()) {
        // Unchecking the box emits toggled, and setAutoSend(false) stops the timer before the
        // warning appears.
        m_autoSend->setChecked(false);
        requireOpen();
        return;
    }
    // A tick always sends the normal frame, never the clock frame.
    const AssistantFrame frame = buildAssistantFrame(fields());
    if (!frame.error.isEmpty() || !frame.warnings.isEmpty())
        m_autoSend->setChecked(false);
    transmit(frame);
}

void CDialogComDebug::received(const QByteArray& bytes) {
    // Hex display gives byte pairs followed by a space; otherwise the bytes are decoded as GBK.
    // Each received chunk is its own log line.
    logLine(m_hexDisplay->isChecked() ? toHexPairs(bytes) + u' ' : fromGbk(bytes), kReceivedColor);
}

void CDialogComDebug::lineFailed(const QString& message) {
    // A failure of the line turns auto send off and refreshes the status before the message is
    // shown.
    m_autoSend->setChecked(false);
    showOpenState();
    m_ui.message(message, MessageIcon::Warning);
}

void CDialogComDebug::logLine(const QString& text, const QColor& color) {
    m_log->appendLine(text, color);
}

void CDialogComDebug::clearLog() {
    m_log->clear();
}

QString CDialogComDebug::logText() const {
    return m_log->toPlainText();
}

QColor CDialogComDebug::logColorOf(const QString& text) const {
    return m_log->colorOf(text);
}

bool CDialogComDebug::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the frame text with "HEX send" on are checked. A refused key is consumed
    // (true is returned), so it never reaches the field, and a warning is shown.
    if (watched == m_frameText && event->type() == QEvent::KeyPress && m_hexSend->isChecked() &&
        !acceptedInHexFrame(static_cast<QKeyEvent*>(event)->text())) {
        m_ui.message(strings::text(strings::HexCharacterRefused), MessageIcon::Warning);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Creates a top-level window parented to the main window, deleted when it closes, sized and
// centred before it is shown; the returned pointer is no longer valid once the window closes.
CDialogComDebug* openComDebugWindow(QWidget* mainWindow, UiServices& ui) {
    auto* window = new CDialogComDebug(ui, {}, mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->adjustSize();
    centreOver(window, mainWindow);
    window->show();
    return window;
}

} // namespace tavo
