/*
 * Drives the serial debug window with a fake message UI, a swappable serial line, a timer that
 * ticks only when told to and a fixed clock. Window builds these in order and finds widgets by
 * object name. Tests set fields, press buttons and fire ticks, then check the bytes sent (as hex
 * pairs from pairs()), the messages FakeUi recorded, and the text and colours of the log. One test
 * needs socat and python3 with pyserial; it joins two pseudo-terminals and runs a host script that
 * echoes what it got and replies, and it is skipped when either tool is missing. The language test
 * changes the interface language only around building a window.
 */
#include "common/strings.h"
#include "common/translations.h"
#include "device/serialline.h"
#include "dialogs/dialogcomdebug.h"
#include "dialogs/periodictimer.h"
#include "support/fakeserialline.h"
#include "support/fakeui.h"
#include "support/printers.h"
#include "support/testpaths.h"
#include "ui/dialogs/dialogtesting.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace tavo {
namespace {

using test::FakeUi;

// Fires only when the test says so.
class ManualTimer final : public PeriodicTimer {
public:
    // The period is kept so tests can read it. isActive is true while the period is above zero,
    // and stop sets it to zero, so stopping is visible to tests.
    void start(int periodMs) override { period = periodMs; }
    void stop() override { period = 0; }
    bool isActive() const override { return period > 0; }
    // Emits timeout at once, in the calling thread, so one tick's send is done when fire()
    // returns.
    void fire() { emit timeout(); }
    int period = 0;
};

using FakeLine = test::FakeSerialLine;

// The window is handed this fixed time instead of the real clock, so the calibrate frame expected
// below does not change from run to run.
const QDateTime kSaturday(QDate(2015, 5, 30), QTime(12, 34, 56));

// Members are built in declaration order, so ui and timer exist before window's constructor
// receives them. The window is given the line, the timer and a clock that always returns
// kSaturday.
struct Window {
    FakeUi ui;
    ManualTimer* timer = new ManualTimer;
    CDialogComDebug window;

    explicit Window(std::unique_ptr<SerialLine> line = {})
        : window(ui, {std::move(line), timer, [] { return kSaturday; }}) {}

    // Looks a widget up by object name. It returns null when there is none, and the helpers below
    // use the result without a check.
    template <class T> T* find(const char* name) {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    void set(const char* name, const QString& text) { find<QLineEdit>(name)->setText(text); }
    // Relies on the combo's items being in the same order as the AssistantInstruction values.
    void choose(AssistantInstruction instruction) {
        find<QComboBox>("instruction")->setCurrentIndex(int(instruction));
    }
    // The path is typed into the port combo's edit field, then Open is pressed.
    void openPort(const QString& path) {
        find<QComboBox>("port")->setEditText(path);
        click("open");
    }
};

// Bytes as uppercase pairs joined by spaces, for example 0xA5 0x5A become "A5 5A". The log, the
// host's output line and the test expectations all use this form.
QString pairs(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Process CPU time from std::clock, not wall time. The difference over a wait shows whether the
// window spins.
double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// socat joining two pseudo-terminals, "tool" and "host", in a temporary folder.
struct PtyPair {
    // dir is declared first, so it exists when tool and host are built from it. It is also
    // destroyed after socat, whose QProcess destructor kills the program.
    QTemporaryDir dir;
    QProcess socat;
    QString tool = dir.filePath(QStringLiteral("tool"));
    QString host = dir.filePath(QStringLiteral("host"));

    // socat makes the two links some time after it starts, so both paths are waited for before
    // anyone opens them.
    bool start() {
        socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + tool,
                                              QStringLiteral("pty,raw,echo=0,link=") + host});
        return socat.waitForStarted(5000) &&
               QTest::qWaitFor([&] { return QFile::exists(tool) && QFile::exists(host); }, 5000);
    }
};

// Needs socat on PATH, and python3 whose "import serial" exits 0, meaning pyserial is installed.
bool hostAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty() &&
           QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import serial")}) == 0;
}

// Checks the whole path to a real peer: the bytes leave through the pseudo-terminal, the reply is
// logged in green and the sent frames in blue. Then it checks the refusal to close and the
// handling of a lost peer.
TEST(ComDebugWindow, FramesReachAnIndependentHostAndItsBytesAreLoggedGreen) {
    if (!hostAvailable())
        GTEST_SKIP() << "socat or python3-serial missing";
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    Window w;
    w.openPort(pty.tool);
    // No message after opening means the open succeeded.
    ASSERT_TRUE(w.ui.messages.isEmpty()) << w.ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(w.find<QLabel>("status")->text().contains(QStringLiteral("OPENED")));
    EXPECT_FALSE(w.find<QComboBox>("port")->isEnabled());

    // Each row: how the frame is sent, then the bytes the host must see.
    const struct {
        std::function<void()> send;
        QByteArray expected;
    } cases[] = {
        {[&] {
             w.choose(AssistantInstruction::WriteVariable);
             w.set("variableAddress", QStringLiteral("0010"));
             w.set("data", QStringLiteral("00 01"));
             w.find<QCheckBox>("crc")->setChecked(true);
             w.click("send");
         },
         QByteArray::fromHex("A55A078200100001 9C1B")},
        {[&] {
             w.find<QCheckBox>("crc")->setChecked(false);
             w.click("calibrate");
         },
         QByteArray::fromHex("A55A0A801F5A15053007123456")},
        {[&] {
             w.choose(AssistantInstruction::ReadVariable);
             w.set("variableAddress", QStringLiteral("1000"));
             w.find<QSpinBox>("dataLength")->setValue(2);
             w.find<QCheckBox>("autoSend")->setChecked(true);
             // Ticking auto-send starts the timer with a 1000 ms period.
             EXPECT_EQ(w.timer->period, 1000);
             w.timer->fire();
         },
         QByteArray::fromHex("A55A0483 100002")},
    };
    QByteArray expected;
    for (const auto& c : cases)
        expected += c.expected;
    // The bytes the host script writes back once it has read the expected count.
    const QByteArray reply = QByteArray::fromHex("A55A0583 1000020064");

    QProcess host;
    // The script gets its end of the pair, how many bytes to read and the reply in hex. It prints
    // "open" once ready and then one line with what it read.
    host.start(QStringLiteral("/usr/bin/python3"),
               {tavo::test::sourcePath(QStringLiteral("tests/ui/dialogs/pty_host.py")), pty.host,
                QString::number(expected.size()), QString::fromLatin1(reply.toHex())});
    ASSERT_TRUE(host.waitForStarted(5000));
    // The host opens its side before anything is sent: opening drops what came before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.canReadLine(); }, 8000))
        << host.readAllStandardError().toStdString();
    ASSERT_EQ(host.readLine().trimmed(), "open");
    for (const auto& c : cases)
        c.send();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.canReadLine(); }, 8000))
        << host.readAllStandardError().toStdString();
    // All three frames arrive in order as one stream. In the write frame, the length byte 07
    // counts the bytes after it, the checksum included: 82 00 10 00 01 9C 1B.
    EXPECT_EQ(QString::fromLatin1(host.readLine()).trimmed(), pairs(expected));

    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window.logText().contains(pairs(reply)); }, 5000))
        << w.window.logText().toStdString();
    EXPECT_EQ(w.window.logColorOf(pairs(reply)), QColor(0, 166, 0));
    for (const auto& c : cases)
        EXPECT_EQ(w.window.logColorOf(pairs(c.expected)), QColor(10, 25, 255));
    test::screenshot(w.window, QStringLiteral("comdebug"));

    // Closing is refused while automatic sending runs.
    w.click("open");
    EXPECT_EQ(w.ui.texts(), QStringList{strings::text(strings::PortStopAutoSendFirst)});
    w.ui.messages.clear();

    // The peer goes away: reported once, the port closes, automatic sending stops, no spinning.
    host.closeWriteChannel();
    host.waitForFinished(5000);
    pty.socat.terminate();
    pty.socat.waitForFinished(5000);
    const double cpuBefore = cpuSeconds();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ui.messages.isEmpty(); }, 5000));
    QTest::qWait(1000);
    EXPECT_LT(cpuSeconds() - cpuBefore, 1.0);
    ASSERT_EQ(w.ui.messages.size(), 1);
    EXPECT_TRUE(w.ui.messages[0].text.contains(QStringLiteral("closed because it failed")));
    EXPECT_EQ(w.find<QPushButton>("open")->text(), strings::text(strings::PortOpenButton));
    EXPECT_FALSE(w.find<QCheckBox>("autoSend")->isChecked());
    EXPECT_FALSE(w.timer->isActive());
}

// Port index 0 is the refresh entry, so Open reports that no port is chosen. Send and an auto-send
// tick on the closed port each report that it is not open, and the tick also unchecks auto-send
// and stops the timer.
TEST(ComDebugWindow, RefusesWhatCannotBeSentAndFiltersTheFrameText) {
    Window w;
    w.find<QComboBox>("port")->setCurrentIndex(0); // "Refresh"
    w.click("open");
    w.click("send");
    w.find<QCheckBox>("autoSend")->setChecked(true);
    w.timer->fire();
    EXPECT_FALSE(w.timer->isActive()) << "a closed port stops the ticks";
    EXPECT_EQ(w.ui.texts(), (QStringList{strings::text(strings::PortNotSelected),
                                         strings::text(strings::PortNotOpen),
                                         strings::text(strings::PortNotOpen)}));
    EXPECT_FALSE(w.find<QCheckBox>("autoSend")->isChecked());

    w.ui.messages.clear();
    // In hex mode the frame field accepts hex digits, spaces and commas; the 'g' is dropped with
    // one message. After Backspace removes the comma and hex sending is turned off, any characters
    // are taken and no new message is added.
    w.choose(AssistantInstruction::OwnFrame);
    auto* frame = w.find<QLineEdit>("frameText");
    QTest::keyClicks(frame, QStringLiteral("a5 5A,g"));
    EXPECT_EQ(frame->text(), QStringLiteral("a5 5A,"));
    EXPECT_EQ(w.ui.texts(), QStringList{strings::text(strings::HexCharacterRefused)});
    QTest::keyClick(frame, Qt::Key_Backspace);
    w.find<QCheckBox>("hexSend")->setChecked(false);
    QTest::keyClicks(frame, QStringLiteral("xy"));
    EXPECT_EQ(frame->text(), QStringLiteral("a5 5Axy"));
    EXPECT_EQ(w.ui.messages.size(), 1);
}

// Data that is not whole hexadecimal pairs is refused with the reason; nothing goes out.
TEST(ComDebugWindow, InvalidHexDataSendsNothing) {
    auto line = std::make_unique<FakeLine>();
    FakeLine& fake = *line;
    Window w(std::move(line));
    w.click("open");
    ASSERT_TRUE(fake.isOpen());
    w.choose(AssistantInstruction::WriteVariable);
    w.set("variableAddress", "0010");
    w.set("data", "0g 01");
    w.click("send");
    EXPECT_TRUE(fake.sent.isEmpty()) << pairs(fake.sent.value(0)).toStdString();
    EXPECT_EQ(w.ui.texts(), QStringList{strings::text(strings::ComDataNotHex).arg("0g 01")});
    EXPECT_EQ(w.window.logText(), "");
    // Commas separate pairs as spaces do.
    w.set("data", "00,01");
    w.click("send");
    ASSERT_EQ(fake.sent.size(), 1);
    // The length byte 05 counts the bytes after it, 82 00 10 00 01; no checksum is added because
    // crc was never checked here.
    EXPECT_EQ(pairs(fake.sent[0]), "A5 5A 05 82 00 10 00 01");
}

// Each instruction shows only its own fields, and the curve group stays hidden for all of them.
// Item 1 of the port list is the fake line's ttyS0.
TEST(ComDebugWindow, InstructionShowsItsFieldsAndCurveFramesAreSent) {
    auto line = std::make_unique<FakeLine>();
    FakeLine& fake = *line;
    Window w(std::move(line));
    w.window.show();
    EXPECT_EQ(w.find<QComboBox>("port")->itemText(1), QStringLiteral("ttyS0"));
    w.click("open");
    ASSERT_TRUE(fake.isOpen());

    const struct {
        AssistantInstruction instruction;
        QStringList visible;
    } rows[] = {
        {AssistantInstruction::WriteRegister, {"startRegister", "data"}},
        {AssistantInstruction::ReadRegister, {"startRegister", "dataLength"}},
        {AssistantInstruction::WriteVariable, {"variableAddress", "data"}},
        {AssistantInstruction::ReadVariable, {"variableAddress", "dataLength"}},
        {AssistantInstruction::OwnFrame, {"frameText"}},
    };
    for (const auto& r : rows) {
        w.choose(r.instruction);
        for (const char* field :
             {"startRegister", "dataLength", "variableAddress", "data", "frameText"})
            EXPECT_EQ(w.find<QWidget>(field)->isVisible(), r.visible.contains(field))
                << int(r.instruction) << field;
        EXPECT_FALSE(w.find<QGroupBox>("curve")->isVisible());
    }

    // With the curve instruction the frame field is disabled. Two channels are filled, and the
    // send still goes out while a channel warning is shown.
    w.choose(AssistantInstruction::WriteCurve);
    EXPECT_TRUE(w.find<QGroupBox>("curve")->isVisible());
    EXPECT_FALSE(w.find<QWidget>("frameText")->isEnabled());
    w.find<QCheckBox>("channel0")->setChecked(true);
    w.find<QCheckBox>("channel2")->setChecked(true);
    w.set("channelData0", QStringLiteral("00 01 00 02"));
    w.set("channelData2", QStringLiteral("00 0A"));
    w.click("send");
    test::screenshot(w.window, QStringLiteral("comdebug-curve"));
    ASSERT_EQ(fake.sent.size(), 1);
    EXPECT_EQ(pairs(fake.sent[0]), QStringLiteral("A5 5A 06 84 05 00 01 00 0A"));
    EXPECT_EQ(w.ui.texts(), QStringList{strings::text(strings::CurveChannelInvalid)});

    // A tick whose frame is refused or warned about stops automatic sending.
    w.ui.messages.clear();
    w.find<QCheckBox>("autoSend")->setChecked(true);
    w.timer->fire();
    EXPECT_EQ(fake.sent.size(), 2);
    w.find<QCheckBox>("autoSend")->setChecked(true);
    w.set("headerHigh", QStringLiteral("G1"));
    w.timer->fire();
    EXPECT_EQ(fake.sent.size(), 2);
    EXPECT_FALSE(w.timer->isActive());
    EXPECT_EQ(w.ui.messages.size(), 2);

    // Without HEX display, received bytes are logged as characters.
    w.find<QCheckBox>("hexDisplay")->setChecked(false);
    emit fake.received("OK\x31");
    EXPECT_EQ(w.window.logColorOf(QStringLiteral("OK1")), QColor(0, 166, 0));

    w.find<QSpinBox>("startRegister")->stepBy(1);
    // The start register is shown zero-padded to two digits.
    EXPECT_EQ(w.find<QSpinBox>("startRegister")->text(), QStringLiteral("01"));
    // A second press of Open closes the line, and the status shows the closed text.
    w.click("open");
    EXPECT_FALSE(fake.isOpen());
    EXPECT_EQ(w.find<QLabel>("status")->text(), closedStatus());
}

} // namespace
} // namespace tavo

namespace tavo {
namespace {

// The log's title names the colours it uses; the window speaks the interface language.
TEST(ComDebugWindow, TextsFollowTheInterfaceLanguage) {
    {
        // The language starts as English, and item 5 of the instruction list is the own-frame
        // entry.
        Window w;
        QStringList titles;
        for (QGroupBox* box : w.window.findChildren<QGroupBox*>())
            titles << box->title();
        EXPECT_TRUE(titles.contains("Receive (green) / Send (blue) log"))
            << titles.join('|').toStdString();
        auto* instruction = w.find<QComboBox>("instruction");
        EXPECT_EQ(instruction->itemText(0), "Write register");
        EXPECT_EQ(instruction->itemText(5), "Own instruction");
        EXPECT_EQ(w.find<QPushButton>("open")->text(), "Open");
    }
    // The window reads its texts when it is built, so it keeps its Chinese labels after English is
    // restored. Restoring at once keeps the tests that follow in English.
    strings::setLanguage(strings::Language::Chinese);
    Window w;
    strings::setLanguage(strings::Language::English);
    EXPECT_EQ(w.find<QComboBox>("instruction")->itemText(3), QString::fromUtf8("读变量存储器"));
    EXPECT_EQ(w.find<QPushButton>("open")->text(), QString::fromUtf8("打开"));
}

} // namespace
} // namespace tavo
