#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

namespace tavo {

class SimulatedModule;
class SimulatorLink;

// One step of a simulator script: a line such as "touch 120 40" or "expect-vp 0010 0064".
struct ScriptStep {
    enum class Kind {
        Touch,      // touch X Y: press and release
        Press,      // press X Y
        Move,       // move X Y
        Release,    // release
        Wait,       // wait MS: the simulated time moves on
        Frame,      // frame HEX...: bytes as if they arrived on the port
        ExpectPage, // expect-page N
        ExpectVp,   // expect-vp ADDR WORD...: words of the variable memory (hexadecimal)
        WaitVp,     // wait-vp MS ADDR WORD...: waits up to MS for the words (a host writes them)
        ExpectTx,   // expect-tx HEX...: the next frame the module sent
        Screenshot, // screenshot FILE.png
    };
    Kind kind = Kind::Wait;
    int line = 0;               // 1-based line of the script
    QString text;               // the line as written, without its comment
    QPoint point;               // touch, press, move
    qint64 ms = 0;              // wait, wait-vp
    int number = 0;             // expect-page: the page; expect-vp, wait-vp: the address
    QByteArray bytes;           // frame, expect-tx
    QList<std::uint16_t> words; // expect-vp, wait-vp
    QString file;               // screenshot
};

// A script read whole before anything runs: its steps, or why a line is malformed.
struct ParsedScript {
    QList<ScriptStep> steps;
    int errorLine = 0; // 0 when every line was read
    QString error;
};
ParsedScript parseScript(const QByteArray& text);

// How a script ended: every expectation held, or the first that did not.
struct ScriptOutcome {
    bool passed = true;
    int line = 0;
    QString message; // "expected ..., seen ..." or why a step could not be done
};

// Runs script steps against a loaded module and its link. Frames the module sends are kept
// from the runner's creation on and taken one by one by expect-tx steps. Only what an
// expectation can still take is kept: while steps run, the queue holds at most as many frames
// as expect-tx steps remain, and a frame sent when it is full is dropped (no step could reach
// it), so a script that lets the module upload for simulated days keeps a few frames, not all.
class ScriptRunner {
public:
    ScriptRunner(SimulatedModule& module, SimulatorLink& link);

    // How a wait step passes; the default advances the module's clock at once.
    std::function<void(qint64 ms)> wait;
    // Called after each step (the command line lets the event loop serve the port here).
    std::function<void()> afterStep;

    ScriptOutcome run(const QList<ScriptStep>& steps);
    // How many sent frames are kept for the expect-tx steps still to run.
    qsizetype framesKept() const { return m_sent.size(); }

private:
    ScriptOutcome runStep(const ScriptStep& step);
    // Why the variable memory does not hold the step's words; empty when it does.
    QString wordsDiffer(const ScriptStep& step) const;

    SimulatedModule& m_module;
    SimulatorLink& m_link;
    QList<QByteArray> m_sent;
    qsizetype m_expectationsLeft = 0; // expect-tx steps still to run
};

} // namespace tavo
