#pragma once

#include "device/assistantframe.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavo {

class ColoredLog;
class PeriodicTimer;
class PortBox;
class SerialLine;
class UiServices;

// What the assistant talks through; empty members mean the real port, a QTimer and the local
// clock.
struct ComDebugServices {
    std::unique_ptr<SerialLine> line;
    PeriodicTimer* timer = nullptr; // taken over by the window
    std::function<QDateTime()> clock;
};

// The serial debugging assistant "Kelvaranth Comdebug": a modeless window that builds command
// frames from a few fields, sends them once or every second over a serial line, sets the
// module's clock and logs what goes out (blue) and what comes in (green). Frames and port
// rules come from the core; this class only moves texts between widgets and those calls.
class CDialogComDebug : public QWidget {
    Q_OBJECT
public:
    explicit CDialogComDebug(UiServices& ui, ComDebugServices services = {},
                             QWidget* parent = nullptr);
    ~CDialogComDebug() override;

    static constexpr int kAutoSendPeriodMs = 1000;

    // The fields as the frame builder reads them.
    AssistantFields fields() const;
    QString logText() const;
    // The colour of the first place in the log that shows text; invalid when none does.
    QColor logColorOf(const QString& text) const;

    void refreshPorts();
    void toggleOpen();
    void sendFrame();
    void sendClock();
    void clearLog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPortBox();
    QWidget* buildFrameBox();
    QWidget* buildLogBox();
    QGroupBox* buildCurveBox();
    void instructionChosen(int index);
    void setAutoSend(bool on);
    void autoSendTick();
    void showOpenState();
    void transmit(const AssistantFrame& frame);
    void logLine(const QString& text, const QColor& color);
    void received(const QByteArray& bytes);
    void lineFailed(const QString& message);
    bool requireOpen();

    std::unique_ptr<UiServices> m_ownUi; // the dialogs of this window, when it has its own
    UiServices& m_ui;
    std::unique_ptr<SerialLine> m_line;
    PeriodicTimer* m_timer;
    std::function<QDateTime()> m_clock;

    PortBox* m_portBox;
    QLabel* m_status;
    QLineEdit* m_headerHigh;
    QLineEdit* m_headerLow;
    QCheckBox* m_crc;
    QComboBox* m_instruction;
    QSpinBox* m_startRegister;
    QSpinBox* m_dataLength;
    QLineEdit* m_variableAddress;
    QLineEdit* m_data;
    QLineEdit* m_frameText;
    // Builder rows (label and field): start register, data length, variable address, data,
    // frame text.
    std::array<QWidget*, 5> m_rows{};
    QCheckBox* m_hexSend;
    QCheckBox* m_hexDisplay;
    QCheckBox* m_autoSend;
    QGroupBox* m_curveBox;
    std::array<QCheckBox*, kCurveChannels> m_channelEnabled{};
    std::array<QLabel*, kCurveChannels> m_channelState{};
    std::array<QLineEdit*, kCurveChannels> m_channelData{};
    ColoredLog* m_log;
};

// Opens a new assistant window, centred on the main window; it deletes itself when closed.
CDialogComDebug* openComDebugWindow(QWidget* mainWindow, UiServices& ui);

} // namespace tavo
