#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <map>

class QTimer;

namespace tavo {

// The simulator's time: repeating timers on a millisecond count that only moves when the owner
// advances it. Tests step it without sleeping; a RealtimeDriver moves it with the wall clock.
// Timers that fall due together fire in the order they were started.
class SimulatedClock {
public:
    using Callback = std::function<void()>;

    qint64 now() const { return m_now; }

    // Starts a repeating timer whose first tick comes firstMs after now and every periodMs after
    // that (both at least 1 ms). Returns its id (never 0).
    int start(qint64 firstMs, qint64 periodMs, Callback callback);
    int start(qint64 periodMs, Callback callback) { return start(periodMs, periodMs, callback); }
    // The period for the ticks after the next one; ignored for unknown ids.
    void setPeriod(int id, qint64 periodMs);
    // Stops a timer; stopping an unknown or stopped id does nothing. A timer may stop itself or
    // others from its callback.
    void stop(int id);
    bool isActive(int id) const { return m_timers.count(id) != 0; }
    int activeCount() const { return int(m_timers.size()); }

    // Moves the time forward by ms, running every tick that falls due on the way, each at its
    // own time (now() answers the tick's time inside the callback).
    void advance(qint64 ms) { advanceTo(m_now + ms); }
    void advanceTo(qint64 time);
    // When the next tick falls due; -1 when no timer runs.
    qint64 nextDue() const;

private:
    struct Timer {
        qint64 due;
        qint64 period;
        Callback callback;
    };
    std::map<int, Timer> m_timers; // ordered by id, that is by start
    qint64 m_now = 0;
    int m_nextId = 1;
};

// Moves a SimulatedClock with the wall clock: the clock's time is the milliseconds since
// start(), and a single-shot timer wakes at each next tick.
class RealtimeDriver : public QObject {
    Q_OBJECT
public:
    explicit RealtimeDriver(SimulatedClock& clock, QObject* parent = nullptr);

    void start();
    void stop();
    // Catches up with the wall clock and waits for the next tick. Call after starting timers
    // from outside a tick (a touch, a received frame), so that they are waited for.
    void reschedule();

private:
    SimulatedClock& m_clock;
    QElapsedTimer m_elapsed;
    qint64 m_offset = 0; // clock time at start()
    QTimer* m_timer;
};

} // namespace tavo
