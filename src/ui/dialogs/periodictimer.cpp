/*
 * Forwards start, stop and isActive to an owned QTimer and relays its timeout as the PeriodicTimer
 * signal.
 */
#include "periodictimer.h"

#include <QTimer>

namespace tavo {

QtPeriodicTimer::QtPeriodicTimer(QObject* parent)
    : PeriodicTimer(parent), m_timer(new QTimer(this)) {
    connect(m_timer, &QTimer::timeout, this, &PeriodicTimer::timeout);
}

void QtPeriodicTimer::start(int periodMs) {
    m_timer->start(periodMs);
}

void QtPeriodicTimer::stop() {
    m_timer->stop();
}

bool QtPeriodicTimer::isActive() const {
    return m_timer->isActive();
}

} // namespace tavo
