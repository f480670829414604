/*
 * Serial port access for the port windows, built on Qt SerialPort. QtSerialLine owns one
 * QSerialPort for the open line; probes use a throwaway port, so a check never disturbs it.
 * Incoming bytes are forwarded through received(). A fatal port error closes the port and raises
 * failed() once. openChecked() runs the required sequence for opening a port: a port must be
 * chosen, the line is closed, probes are made, then the port is opened. Each failed step becomes a
 * message for the caller to show. The status helpers format the window's status line.
 */
#include "serialline.h"

#include "common/strings.h"

#include <QCollator>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace tavo {

namespace {

// Maps the parity letter of the "%d,%c,8,1" form to Qt's enum; any other letter gives no value.
std::optional<QSerialPort::Parity> parityOf(char parity) {
    switch (parity) {
    case 'N':
        return QSerialPort::NoParity;
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    }
    return std::nullopt;
}

// Opens `port` with the line settings; false (and closed, with the reason in failure) when any
// step fails.
bool openPort(QSerialPort& port, const QString& name, int baud, char parity, PortFailure& failure) {
    // An unknown parity letter returns false with this cleared failure, so the reason stays empty.
    failure = {};
    const auto qtParity = parityOf(parity);
    if (!qtParity)
        return false;
    port.setPortName(name);
    const bool ok = port.open(QIODevice::ReadWrite) && port.setBaudRate(baud) &&
                    port.setParity(*qtParity) && port.setDataBits(QSerialPort::Data8) &&
                    port.setStopBits(QSerialPort::OneStop) &&
                    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        // Only DeviceNotFoundError counts as a missing device; every other error is treated as
        // busy or unusable.
        failure.missing = port.error() == QSerialPort::DeviceNotFoundError;
        failure.reason = port.errorString();
        port.close();
    }
    return ok;
}

// Why the port is unusable, or nothing when the error is not fatal. Unplugged devices report
// ResourceError; a terminal whose other side hung up only fails its reads (ReadError) and
// shows the hang-up to poll().
std::optional<QString> failureReason(QSerialPort& port, QSerialPort::SerialPortError error) {
    if (error == QSerialPort::ResourceError)
        return port.errorString();
#ifdef Q_OS_UNIX
    if (error == QSerialPort::ReadError) {
        // A zero timeout only inspects the descriptor's current state and never waits.
        pollfd fd{int(port.handle()), 0, 0};
        if (::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return strings::text(strings::PortHungUp);
    }
#endif
    // Other errors, such as a read error without a hang-up, leave the port open and are ignored.
    return std::nullopt;
}

} // namespace

QtSerialLine::QtSerialLine(QObject* parent) : SerialLine(parent), m_port(new QSerialPort(this)) {
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port->readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    });
    // A port whose device or peer vanished keeps reporting errors; close it at once so that
    // the event loop does not spin, and report it a single time.
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // After the first fatal error the port is closed, so later errors from the same event
        // return here. This keeps failed() to a single emission.
        if (!m_port->isOpen())
            return;
        const std::optional<QString> reason = failureReason(*m_port, e);
        if (!reason)
            return;
        const QString message = strings::text(strings::PortFailed).arg(m_port->portName(), *reason);
        m_port->close();
        emit failed(message);
    });
}

QtSerialLine::~QtSerialLine() {
    close();
}

QStringList QtSerialLine::portNames() const {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    // Numeric mode compares digit runs as numbers: ttyUSB2 sorts before ttyUSB10.
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

bool QtSerialLine::probe(const QString& port, int baud) {
    // A separate port object is used, so the line's own port is left untouched. The probe always
    // uses no parity, and its outcome lands in m_failure for lastFailure().
    QSerialPort trial;
    const bool ok = openPort(trial, port, baud, 'N', m_failure);
    trial.close();
    return ok;
}

bool QtSerialLine::open(const QString& port, int baud, char parity) {
    close();
    return openPort(*m_port, port, baud, parity, m_failure);
}

void QtSerialLine::close() {
    if (!m_port->isOpen())
        return;
    // Give bytes still queued a moment to leave before the handle goes.
    if (m_port->bytesToWrite() > 0)
        m_port->waitForBytesWritten(200);
    m_port->close();
}

bool QtSerialLine::isOpen() const {
    return m_port->isOpen();
}

QString QtSerialLine::portName() const {
    return m_port->portName();
}

bool QtSerialLine::send(const QByteArray& bytes) {
    // True only when the whole block was accepted in one write; a partial write counts as failure.
    return m_port->isOpen() && m_port->write(bytes) == bytes.size();
}

std::optional<PortMessage> openChecked(SerialLine& line, const QString& port, int baud) {
    const auto warning = [](strings::Id id, const QString& caption) {
        return PortMessage{strings::text(id), caption};
    };
    const QString warningCaption = strings::text(strings::PortWarningCaption);
    // A blank or whitespace-only name fails before anything is closed.
    if (port.trimmed().isEmpty())
        return warning(strings::PortNotSelected, messageCaption());
    // The line is closed first, because a probe of a port this line still holds would fail.
    line.close();
    // Example: 921600 is probed at that rate and then again at 115200. 9600 gets only the 115200
    // probe.
    if (baud == kHighBaudRate && !line.probe(port, kHighBaudRate))
        return warning(strings::PortNoHighBaudRate, warningCaption);
    if (!line.probe(port, kProbeBaudRate)) {
        const PortFailure failure = line.lastFailure();
        // An empty reason, such as the one from an unknown parity, is reported as a port in use.
        if (failure.reason.isEmpty())
            return warning(strings::PortInUse, warningCaption);
        return PortMessage{strings::text(failure.missing ? strings::PortMissing : strings::PortBusy)
                               .arg(port, failure.reason),
                           warningCaption};
    }
    // The real open uses the default parity 'N'.
    if (!line.open(port, baud))
        return warning(strings::PortCannotOpen, messageCaption());
    return std::nullopt;
}

QString openedStatus(const QString& port, int baud, char parity) {
    return strings::text(strings::PortOpenedStatus)
        .arg(port)
        .arg(baud)
        .arg(QChar::fromLatin1(parity));
}

QString closedStatus() {
    return strings::text(strings::PortClosedStatus);
}

} // namespace tavo
