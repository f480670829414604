/*
 * Checks openChecked, which probes a serial port before opening it and turns each failure into a
 * message with a text and a caption. It runs against ScriptedLine, a SerialLine whose probe and
 * open answers are set per case and which logs every call. The status strings and the real
 * QtSerialLine on a missing port are checked as well.
 */
#include "common/strings.h"
#include "device/serialline.h"

#include <gtest/gtest.h>

#include <set>

using namespace tavo;

namespace {

// A line whose probes and opening succeed or fail as told, recording what was asked.
class ScriptedLine final : public SerialLine {
public:
    // Baud rates whose probe fails; a probe at any other rate succeeds.
    std::set<int> probeFailures;
    bool openFails = false;
    // Returned by lastFailure, so a failed probe can be explained by whether the port is missing
    // and why.
    PortFailure failure;
    QStringList calls;

    QStringList portNames() const override { return {}; }
    bool probe(const QString& port, int baud) override {
        calls << QStringLiteral("probe %1 %2").arg(port).arg(baud);
        return !probeFailures.count(baud);
    }
    bool open(const QString& port, int baud, char parity) override {
        calls << QStringLiteral("open %1 %2 %3").arg(port).arg(baud).arg(parity);
        // open records the outcome in m_open, which isOpen and send report and close clears.
        m_open = !openFails;
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString portName() const override { return {}; }
    bool send(const QByteArray&) override { return m_open; }
    PortFailure lastFailure() const override { return failure; }

private:
    bool m_open = false;
};

} // namespace

TEST(SerialLine, OpensOnlyAfterTheProbesPass) {
    const QString warning = strings::text(strings::PortWarningCaption);
    struct Case {
        QString port;
        int baud;
        std::set<int> probeFailures;
        bool openFails;
        // A strings:: message id. Only 0 means the port opened, and then no message is returned.
        int message; // 0: opened
        QString caption;
        QStringList calls;
    } cases[] = {
        {"COM3", 115200, {}, false, 0, {}, {"probe COM3 115200", "open COM3 115200 N"}},
        {"/dev/pts/4",
         921600,
         {},
         false,
         0,
         {},
         {"probe /dev/pts/4 921600", "probe /dev/pts/4 115200", "open /dev/pts/4 921600 N"}},
        {"", 115200, {}, false, strings::PortNotSelected, messageCaption(), {}},
        {"COM3",
         921600,
         {921600},
         false,
         strings::PortNoHighBaudRate,
         warning,
         {"probe COM3 921600"}},
        {"COM3", 9600, {115200}, false, strings::PortInUse, warning, {"probe COM3 115200"}},
        {"COM3",
         9600,
         {},
         true,
         strings::PortCannotOpen,
         messageCaption(),
         {"probe COM3 115200", "open COM3 9600 N"}},
    };
    // The expected calls show the order. A 921600 request probes 921600 and then 115200, other
    // rates probe only 115200, open uses the requested rate with parity N, and an empty port name
    // stops before any probe. A failed 921600 probe gives PortNoHighBaudRate and a failed 115200
    // probe gives PortInUse, both with the warning caption; a missing port and a failed open use
    // messageCaption().
    for (const Case& c : cases) {
        ScriptedLine line;
        line.probeFailures = c.probeFailures;
        line.openFails = c.openFails;
        const auto message = openChecked(line, c.port, c.baud);
        EXPECT_EQ(line.calls, c.calls) << c.port.toStdString() << " " << c.baud;
        // The line is open exactly when no message came back.
        EXPECT_EQ(line.isOpen(), c.message == 0);
        if (c.message == 0) {
            EXPECT_FALSE(message.has_value());
            continue;
        }
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, strings::text(c.message));
        EXPECT_EQ(message->caption, c.caption);
    }
}

// A failed probe names the port and the system's reason; a missing device is told apart.
TEST(SerialLine, ProbeFailureSaysWhy) {
    // Runs once with the port reported missing and once with it present but failing.
    for (const bool missing : {true, false}) {
        ScriptedLine line;
        line.probeFailures = {115200};
        line.failure = {missing, QStringLiteral("the reason")};
        const auto message = openChecked(line, QStringLiteral("/dev/ttyX"), 9600);
        ASSERT_TRUE(message.has_value());
        // The message is PortMissing or PortBusy filled in with the port name and then the
        // failure's reason.
        EXPECT_EQ(message->text,
                  strings::text(missing ? strings::PortMissing : strings::PortBusy)
                      .arg(QStringLiteral("/dev/ttyX"), QStringLiteral("the reason")));
        EXPECT_TRUE(message->text.contains(missing ? "does not exist" : "is in use"));
    }
    // A real probe of a path that does not exist fails, with missing set and a non-empty reason
    // from the system.
    QtSerialLine real;
    EXPECT_FALSE(real.probe(QStringLiteral("/nonexistent/tty"), 115200));
    EXPECT_TRUE(real.lastFailure().missing);
    EXPECT_FALSE(real.lastFailure().reason.isEmpty());
}

TEST(SerialLine, StatusTexts) {
    EXPECT_EQ(openedStatus("COM3", 115200), QString::fromUtf8("STATUS：COM3 OPENED，115200,N,8,1"));
    EXPECT_EQ(closedStatus(), QString::fromUtf8("STATUS：COM Port Closed"));
    // The default index into kBaudRates selects 115200.
    EXPECT_EQ(kBaudRates[kDefaultBaudIndex], 115200);
}

TEST(SerialLine, QtLineRefusesPortsThatCannotOpen) {
    QtSerialLine line;
    EXPECT_FALSE(line.probe("/nonexistent/tty", 115200));
    // Called with only port and baud, relying on a default parity.
    EXPECT_FALSE(line.open("/nonexistent/tty", 115200));
    EXPECT_FALSE(line.isOpen());
    // send on a line that never opened returns false.
    EXPECT_FALSE(line.send("x"));
}
