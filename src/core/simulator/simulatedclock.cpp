/*
 * Runs millisecond timers on a time count that moves only through advanceTo. Each timer keeps its
 * next due time and its period. advanceTo fires due ticks one at a time, earliest first, and sets
 * now() to each tick's time. RealtimeDriver ties that count to an elapsed wall-clock timer and
 * sleeps in a single-shot QTimer until the clock's next due tick.
 */
#include "simulatedclock.h"

#include <QTimer>

#include <algorithm>

namespace tavo {

int SimulatedClock::start(qint64 firstMs, qint64 periodMs, Callback callback) {
    const int id = m_nextId++;
    // Both values are clamped to at least 1 ms. With a period of 0, a tick would stay due at the
    // same time and advanceTo would never leave its loop.
    m_timers[id] = Timer{m_now + std::max<qint64>(firstMs, 1), std::max<qint64>(periodMs, 1),
                         std::move(callback)};
    return id;
}

void SimulatedClock::setPeriod(int id, qint64 periodMs) {
    const auto found = m_timers.find(id);
    if (found != m_timers.end())
        found->second.period = std::max<qint64>(periodMs, 1);
}

void SimulatedClock::stop(int id) {
    m_timers.erase(id);
}

qint64 SimulatedClock::nextDue() const {
    qint64 due = -1;
    for (const auto& [id, timer] : m_timers)
        if (due < 0 || timer.due < due)
            due = timer.due;
    return due;
}

void SimulatedClock::advanceTo(qint64 time) {
    for (;;) {
        // The earliest tick, the first started among equals.
        auto next = m_timers.end();
        // The strict "<" keeps the first one found among equal due times, and the map iterates in
        // id order, which is start order.
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= time &&
                (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end())
            break;
        // now() never moves backward, even for a tick that was due before the current time.
        m_now = std::max(m_now, next->second.due);
        // The due time moves on before the callback runs, so this tick cannot fire again. A
        // callback that asks nextDue already sees the following tick.
        next->second.due += next->second.period;
        // The callback may stop or start timers, this one included: call a copy.
        const Callback callback = next->second.callback;
        callback();
    }
    // After the last due tick, time jumps to the target even if no timer fired.
    m_now = std::max(m_now, time);
}

RealtimeDriver::RealtimeDriver(SimulatedClock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_timer(new QTimer(this)) {
    // A single shot, because reschedule starts the timer anew for each wait.
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &RealtimeDriver::reschedule);
}

void RealtimeDriver::start() {
    // The wall clock continues from the clock's current time, so time already stepped is not lost.
    m_offset = m_clock.now();
    m_elapsed.start();
    reschedule();
}

void RealtimeDriver::stop() {
    m_timer->stop();
    // With an invalid elapsed timer, a reschedule still pending or called from outside does
    // nothing.
    m_elapsed.invalidate();
}

void RealtimeDriver::reschedule() {
    if (!m_elapsed.isValid())
        return;
    // Fires every tick that fell due by the current wall-clock time.
    m_clock.advanceTo(m_offset + m_elapsed.elapsed());
    const qint64 due = m_clock.nextDue();
    if (due < 0)
        m_timer->stop();
    else
        m_timer->start(int(std::clamp<qint64>(due - m_clock.now(), 0, 60000)));
}

} // namespace tavo
