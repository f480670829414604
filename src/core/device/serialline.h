#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QSerialPort;

namespace tavo {

// Baud rates the port selectors offer, in their order; 115200 is the default choice.
inline constexpr std::array<int, 9> kBaudRates{1200,  2400,  4800,   9600,  19200,
                                               38400, 57600, 115200, 921600};
inline constexpr int kDefaultBaudIndex = 7;
inline constexpr int kHighBaudRate = 921600;
inline constexpr int kProbeBaudRate = 115200;

// Why a port could not be opened: whether the device is missing, and the system's words.
struct PortFailure {
    bool missing = false;
    QString reason; // empty when unknown
};

// The serial services every port window uses: 8 data bits, 1 stop bit, no flow control,
// baud rate and parity as chosen ("%d,%c,8,1"). Port names are the platform's ("COM3",
// "ttyUSB0"); a device path ("/dev/pts/4") is accepted as well.
class SerialLine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Ports that exist now, in natural order ("COM2" before "COM10").
    virtual QStringList portNames() const = 0;
    // Whether the port can be opened at the baud rate right now; leaves it closed.
    virtual bool probe(const QString& port, int baud) = 0;
    virtual bool open(const QString& port, int baud, char parity = 'N') = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString portName() const = 0;
    // Hands the whole block to the port in one call.
    virtual bool send(const QByteArray& bytes) = 0;
    // Why the last probe or open failed.
    virtual PortFailure lastFailure() const { return {}; }

signals:
    // All bytes buffered at one arrival.
    void received(const QByteArray& bytes);
    // The open port failed (device unplugged, peer gone); it has been closed. Raised once.
    void failed(const QString& message);
};

// SerialLine over Qt SerialPort.
class QtSerialLine final : public SerialLine {
    Q_OBJECT
public:
    explicit QtSerialLine(QObject* parent = nullptr);
    ~QtSerialLine() override;

    QStringList portNames() const override;
    bool probe(const QString& port, int baud) override;
    bool open(const QString& port, int baud, char parity = 'N') override;
    void close() override;
    bool isOpen() const override;
    QString portName() const override;
    bool send(const QByteArray& bytes) override;
    PortFailure lastFailure() const override { return m_failure; }

private:
    QSerialPort* m_port;
    PortFailure m_failure;
};

// A message box the caller shows: its text and caption.
struct PortMessage {
    QString text;
    QString caption;
};

// Opens the port as the port windows do: a chosen port is required; 921600 must pass a probe
// at that rate and every port a probe at 115200; then the line is (re)opened. Returns the
// message to show when the port stays closed; a failed probe names the port and the system's
// reason when the line knows it (a missing device is told apart from one in use).
std::optional<PortMessage> openChecked(SerialLine& line, const QString& port, int baud);

// Status line texts of a port window.
QString openedStatus(const QString& port, int baud, char parity = 'N');
QString closedStatus();

} // namespace tavo
