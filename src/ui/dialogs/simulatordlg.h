#pragma once

#include "simulator/simulatorlink.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QLabel;
class QTimer;

namespace tavo {

class CDemoDoc;
class CDiagramEditorView;
class ColoredLog;
class PortBox;
class RealtimeDriver;
class SerialLine;
class SimulatedModule;
class SoundPlayer;
class UiServices;

// What the simulator window talks and plays through; empty members mean the real port and Qt
// Multimedia.
struct SimulatorServices {
    std::unique_ptr<SerialLine> line;
    std::unique_ptr<SoundPlayer> sound;
    // The module's clock follows the wall clock; tests step it themselves instead.
    bool realtime = true;
    // At start the first listed port is opened, as the module window always did.
    bool openFirstPort = true;
};

// "Effect Preview": the module loaded with the project's generated files on a screen that takes
// mouse touches, with its serial port (port and baud lists, open/close) and the log of every
// frame: received green, sent blue, invalid red. The content is fixed when the window opens;
// closing it stops the module's timers and releases the port.
class CSimulatorDlg : public QWidget {
    Q_OBJECT
public:
    CSimulatorDlg(const QString& projectFolder, QSize resolution, UiServices& ui,
                  SimulatorServices services = {}, QWidget* parent = nullptr);
    ~CSimulatorDlg() override;

    SimulatedModule& module() { return *m_module; }
    SimulatorLink& link() { return *m_link; }
    CDiagramEditorView* screen() const { return m_screen; }

    QString logText() const;
    QColor logColorOf(const QString& text) const;
    // Writes the frames logged since the last flush (the log is filled a few times a second).
    void flushLog();

    void refreshPorts();
    void toggleOpen();

private:
    QWidget* buildPortBox();
    void logged(LinkLog kind, const QByteArray& bytes);
    void tell(const QString& problem);
    void beep();
    void play(const QString& path);

    std::unique_ptr<UiServices> m_ownUi; // the dialogs of this window, when it has its own
    UiServices& m_ui;
    std::unique_ptr<SimulatedModule> m_module;
    std::unique_ptr<SimulatorLink> m_link;
    std::unique_ptr<SerialLine> m_line;
    std::unique_ptr<SoundPlayer> m_sound;
    RealtimeDriver* m_driver = nullptr;
    QTemporaryDir m_temporary; // the beep as a sound file

    CDiagramEditorView* m_screen;
    PortBox* m_portBox;
    QLabel* m_problems;
    ColoredLog* m_log;
    QTimer* m_logTimer;
    QList<QPair<LinkLog, QByteArray>> m_pending;
    int m_skipped = 0;
};

// Shows the one simulator window of the application, creating it for the open project. A
// project that was never generated gets a message instead (null is returned).
CSimulatorDlg* showSimulatorWindow(QWidget* mainWindow, const CDemoDoc& doc, UiServices& ui);

} // namespace tavo
