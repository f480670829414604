#pragma once

#include <QObject>

class QTimer;

namespace tavo {

// A repeating timer behind a small interface, so that tests can fire its ticks by hand instead
// of waiting for them.
class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(int periodMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// PeriodicTimer over QTimer.
class QtPeriodicTimer final : public PeriodicTimer {
    Q_OBJECT
public:
    explicit QtPeriodicTimer(QObject* parent = nullptr);

    void start(int periodMs) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer* m_timer;
};

} // namespace tavo
