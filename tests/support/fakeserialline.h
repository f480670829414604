#pragma once

#include "device/serialline.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace tavo::test {

// A serial line that opens whenever asked and keeps what is sent; tests deliver bytes by
// emitting received().
class FakeSerialLine final : public SerialLine {
public:
    QStringList portNames() const override { return {QStringLiteral("ttyS0")}; }
    bool probe(const QString&, int) override { return true; }
    bool open(const QString& port, int, char) override {
        m_port = port;
        return m_open = true;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString portName() const override { return m_port; }
    bool send(const QByteArray& bytes) override {
        sent.append(bytes);
        return true;
    }
    QList<QByteArray> sent;

private:
    bool m_open = false;
    QString m_port;
};

} // namespace tavo::test
