#pragma once

#include "common/asciifont.h"
#include "common/moduletext.h"
#include "model/previewstate.h"
#include "project/demodoc.h"
#include "project/screenconfig.h"
#include "resources/iconcache.h"
#include "simulatedclock.h"

#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tavo {

class CDiagramEntity;
class CDiagramEntityContainer;

// A display module loaded with a project's generated files, as the effect preview runs it: the
// register file, the variable memory, the curve buffers, the pages of the project's pictures
// with the controls read back from the module's records, touches, and the timers of the screen
// on a simulated clock. It reads only the generated files (NX_SET) and the pictures (IMAGE); the
// project being edited is not consulted. The controls act through the PreviewState interface
// and are never told apart by kind here.
class SimulatedModule : public QObject, public PreviewState {
    Q_OBJECT
public:
    static constexpr int kRegisters = 256;
    static constexpr int kWords = 0x10000;
    static constexpr int kChannels = 8;
    static constexpr int kSamples = 1024;
    // The first tick of the hold timer comes after this, then one every kHoldRepeatMs.
    static constexpr int kHoldFirstMs = 500;
    static constexpr int kHoldRepeatMs = 200;
    static constexpr int kCursorPeriodMs = 500;
    static constexpr int kBeepHz = 1000;
    static constexpr int kBeepMs = 200;

    // start: the module's real-time clock at time 0 of the simulated clock (now when invalid).
    explicit SimulatedModule(QDateTime start = {}, QObject* parent = nullptr);
    ~SimulatedModule() override;

    // Loads the generated files of the project folder for a screen of the given size, shows
    // the boot page and starts the timers. What is missing or damaged stays empty and is told
    // in loadProblems(); loading again starts from scratch.
    void load(const QString& projectFolder, QSize resolution);
    // Why parts of the module stayed empty, one sentence each, naming the file.
    const QStringList& loadProblems() const { return m_problems; }
    // Whether the project was ever generated: NX_SET holds the combined configuration file.
    static bool isGenerated(const QString& projectFolder);

    QSize resolution() const { return m_resolution; }
    const ScreenConfig& config() const { return m_config; }
    // The animation period of R2 bits 0-1: 200, 160, 120 or 80 ms.
    int animationPeriod() const;
    SimulatedClock& clock() { return m_clock; }
    // Moves the simulated time forward, running the timers that fall due.
    void advance(qint64 ms) { m_clock.advance(ms); }

    // Register file: 256 bytes; writes wrap from 0xFF to 0x00. A write starting at 0x03 shows
    // the page at list position register 0x03 × 256 + register 0x04; one starting at 0xEB
    // clears curve buffers by the value written (0x55 all, 0x56 to 0x5D one channel).
    std::uint8_t registerAt(int address) const { return m_registers[size_t(address & 0xFF)]; }
    void writeRegisters(int address, const QByteArray& bytes) override;
    void setPageRegisters(int pageNumber) override;
    std::uint8_t registerByte(int address) const override { return registerAt(address); }
    // Variable memory from the host: words past 0xFFFF are dropped; never uploaded.
    void writeMemory(int address, const QList<std::uint16_t>& words);
    // Curve buffers: channel 0 to 7, newest sample last.
    void appendSamples(int channel, const QList<std::uint16_t>& samples);
    void clearCurve(int channel);
    QList<std::uint16_t> curveSamples(int channel) const override;

    // Pages, sorted by the numbers of their picture files.
    QList<int> pageNumbers() const;
    // Shows the page at a list position; false (nothing changes) when there is none.
    bool showPageAt(int position);
    // The controls of a page; null when there is no such page.
    CDiagramEntityContainer* pageControls(int pageNumber) const;
    // The picture of a page at the screen's size; a null image when there is none.
    QImage picture(int pageNumber) const override;

    // Touches at screen pixels: press, moves with the button down, release.
    void press(QPoint point);
    void move(QPoint point);
    void release(QPoint point);
    bool isPressed() const { return m_pressed; }
    // Where the pointer was last pressed or moved.
    QPoint pointer() const { return m_lastPoint; }
    // The touch control a press at the point would reach (the hand cursor); null for none.
    CDiagramEntity* touchControlAt(QPoint point) const;

    // The screen as the module shows it now.
    void paint(QPainter& painter) const;
    QImage screenshot() const;

    // PreviewState
    std::uint16_t word(int address) const override { return m_memory[size_t(address & 0xFFFF)]; }
    void writeWords(int address, const QList<std::uint16_t>& words) override;
    int currentPage() const override { return m_page; }
    bool hasPage(int pageNumber) const override;
    bool showPage(int pageNumber) override;
    void playAudio(int audioNumber) override;
    void openOverlay(int pageNumber, const QRect& area, QPoint position) override;
    void closeOverlay() override;
    CDiagramEntity* activeInput() const override { return m_input; }
    void setActiveInput(CDiagramEntity* control) override;
    QByteArray typedText() const override { return m_typed; }
    void setTypedText(const QByteArray& text, int cursor) override;
    int cursor() const override { return m_cursor; }
    bool cursorVisible() const override { return m_cursorOn; }
    void endHold() override;
    const AsciiFont& asciiFont(int fontNumber) const override;
    const IconProvider& iconProvider() const override { return m_icons; }
    const DzkFont& dzkFont(int fontNumber) const override;
    QDateTime now() const override;
    void setClock(const QDateTime& time) override;
    void sendToHost(const QByteArray& bytes) override { emit sentToHost(bytes); }
    void reportWords(int address, const QList<std::uint16_t>& words) override;
    qint64 elapsedMs() const override { return m_clock.now(); }

signals:
    // A project was loaded: the registers of CONFIG.txt may have changed.
    void loaded();
    // The screen may look different: repaint it.
    void changed();
    void pageShown(int pageNumber);
    // A touch on a touch control sounds a beep of kBeepHz for kBeepMs.
    void beep();
    // A control asked for a sound file of the project.
    void soundRequested(const QString& path);
    // The module reports words of its variable memory to its host in a variable-read answer: a
    // touch changed them (CONFIG register R2 bit 3), or an input control ended its input.
    void variablesUploaded(int address, const QList<std::uint16_t>& words);
    // A control sends bytes to the host as they are.
    void sentToHost(const QByteArray& bytes);
    // Something could not be drawn or played; each text is told once per load.
    void problem(const QString& text);

private:
    struct Page {
        QString file;
        int number = 0;
        CDiagramEntityContainer* controls = nullptr;
    };
    struct Overlay {
        int page = -1;
        QRect area;      // on the overlay page's picture
        QPoint position; // where its top-left corner is shown
        QPoint offset() const { return position - area.topLeft(); }
    };
    struct Hit {
        CDiagramEntity* control = nullptr;
        QPoint offset; // from the control's page to the screen (overlay buttons are displaced)
    };

    void clear();
    void readPages();
    void readConfiguration();
    void tell(const QString& text) const;
    const Page* findPage(int number) const;
    void enterPage(int number);
    void startPageTimers();
    void stopPageTimers();
    void holdTick();
    Hit hitAt(QPoint point) const;
    void callControl(CDiagramEntity* control, PreviewPress press, QPoint point);
    void paintArea(QPainter& painter, int pageNumber, const QRect& area, QPoint at) const;

    QString m_folder;    // the project folder
    QString m_outputDir; // its NX_SET
    QSize m_resolution;
    ScreenConfig m_config;
    QStringList m_problems;
    mutable QStringList m_told;

    std::array<std::uint8_t, kRegisters> m_registers{};
    std::vector<std::uint16_t> m_memory = std::vector<std::uint16_t>(kWords, 0);
    std::array<std::vector<std::uint16_t>, kChannels> m_curves;

    CDemoDoc m_doc; // holds the pages and their controls
    std::vector<Page> m_pages;
    int m_page = -1;
    QImage m_pagePicture;
    mutable QCache<int, QImage> m_pictures;

    std::optional<Overlay> m_overlay;
    CDiagramEntity* m_input = nullptr;
    QByteArray m_typed;
    int m_cursor = 0;
    bool m_cursorOn = true;

    bool m_pressed = false;
    QPoint m_lastPoint;
    Hit m_held;
    bool m_holding = false;               // the hold timer repeats
    CDiagramEntity* m_touching = nullptr; // the control whose touch is being handled
    // What the touch being handled has uploaded so far: a control that reports the same block
    // again does not send it twice.
    QList<QPair<int, QList<std::uint16_t>>> m_uploads;

    SimulatedClock m_clock;
    QDateTime m_start;
    int m_repaintTimer = 0;
    int m_holdTimer = 0;
    int m_cursorTimer = 0;
    QHash<CDiagramEntity*, int> m_controlTimers;
    CDiagramEntity* m_ticking = nullptr; // the control whose timer tick runs

    // Fonts by number, each read once: the module's files do not change while it runs, and a
    // repaint draws every variable.
    mutable std::map<int, AsciiFont> m_fonts;
    mutable std::map<int, DzkFont> m_dzkFonts;
    IconCache m_icons; // the libraries of NX_SET
};

} // namespace tavo
