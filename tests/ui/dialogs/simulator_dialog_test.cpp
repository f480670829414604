/*
 * Runs the simulator window on a copy of the bundled example project, with a fake serial line and
 * a sound player that only records paths. Example copies the project with cp, removes any
 * generated NX_SET folder and opens it; generate() then builds the configuration the window needs.
 * Window builds the simulator on the example's folder and hands over the line and player, but
 * keeps raw pointers to check them. The first test drives touches and serial frames, then compares
 * the painted screen with the command-line simulator's screenshot. The second checks that only a
 * generated project opens a window, and only one at a time.
 */
#include "common/strings.h"
#include "common/translations.h"
#include "compiler/generation.h"
#include "device/hextext.h"
#include "dialogs/simulatordlg.h"
#include "editor/diagrameditorview.h"
#include "project/demodoc.h"
#include "resources/audiolist.h"
#include "simulator/simulatedmodule.h"
#include "support/fakeserialline.h"
#include "support/fakeui.h"
#include "support/printers.h"
#include "support/testpaths.h"
#include "ui/dialogs/dialogtesting.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavo {
namespace {

QByteArray hex(const char* text) {
    // Parses spaced hex text such as "A5 5A" into its bytes.
    return readHexText(QString::fromLatin1(text)).bytes;
}

// Keeps the paths it was asked to play.
class RecordingPlayer final : public SoundPlayer {
public:
    // Records the path and reports success without playing anything.
    bool play(const QString& path, QString*) override {
        played << path;
        return true;
    }
    void stop() override {}
    QStringList played;
};

// The default example project copied and generated.
struct Example {
    QTemporaryDir dir;
    CDemoDoc doc;
    test::FakeUi ui;

    Example() {
        // Needs a cp command on the PATH; a failure only marks the test failed, so the steps after
        // it still run.
        EXPECT_EQ(
            QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-r"),
                               tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272")),
                               dir.path()}),
            0);
        // A checkout where the example was built once holds its generated files: they go.
        QDir(dir.filePath(QStringLiteral("Nordaxis480x272/NX_SET"))).removeRecursively();
        EXPECT_TRUE(doc.OnOpenDocument(project(), &ui));
    }
    QString project() const {
        return dir.filePath(QStringLiteral("Nordaxis480x272/Nordaxis480x272.nx"));
    }
    void generate() {
        TextOutput output;
        // On failure, the generator's text output is printed with the assertion.
        ASSERT_TRUE(generateConfiguration(doc, ui, output).succeeded())
            << output.text().toStdString();
    }
};

struct Window {
    test::FakeUi ui;
    // Created before window, since members are built in declaration order. window owns both
    // objects through the unique_ptrs, and these raw pointers stay valid for checks while it
    // lives.
    test::FakeSerialLine* line = new test::FakeSerialLine;
    RecordingPlayer* player = new RecordingPlayer;
    CSimulatorDlg window;

    explicit Window(const Example& example)
        : window(example.doc.projectFolder, QSize(480, 272), ui,
                 {std::unique_ptr<SerialLine>(line), std::unique_ptr<SoundPlayer>(player), false,
                  true}) {}
    CDiagramEditorView& screen() { return *window.screen(); }
    void click(QPoint at) {
        // A press and release at the same point make one click on the screen view.
        QTest::mousePress(&screen(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&screen(), Qt::LeftButton, {}, at);
    }
};

TEST(SimulatorWindow, TouchesFramesLogAndTheScreenAsTheCommandLinePaintsIt) {
    Example example;
    example.generate();
    Window w(example);
    w.window.show();
    EXPECT_EQ(w.window.windowTitle(), strings::text(strings::SimulatorTitle));
    EXPECT_TRUE(w.line->isOpen()) << "the first listed port is opened at start";
    EXPECT_EQ(w.window.findChild<QPushButton*>(QStringLiteral("open"))->text(),
              strings::text(strings::PortCloseButton));
    EXPECT_TRUE(w.window.findChild<QLabel*>(QStringLiteral("problems"))->isHidden());

    // The steps of the sample script, by mouse and by the port.
    w.click({240, 225});
    // The click at (240, 225) moves to page 1 and plays beep.wav once.
    EXPECT_EQ(w.window.module().currentPage(), 1);
    ASSERT_EQ(w.player->played.size(), 1);
    EXPECT_TRUE(w.player->played.first().endsWith(QLatin1String("beep.wav")));
    // Two stray bytes, then two A5 5A frames, arrive in one chunk; exactly one frame is sent back.
    emit w.line->received(hex("00 13 A5 5A 05 82 00 10 00 FA A5 5A 04 83 00 10 01"));
    EXPECT_EQ(w.line->sent, QList<QByteArray>{hex("A5 5A 06 83 00 10 01 00 FA")});
    w.click({80, 225});
    // A second press at the same point is held while the module advances by 300, then released;
    // the page stays 1.
    QTest::mousePress(&w.screen(), Qt::LeftButton, {}, {80, 225});
    w.window.module().advance(300);
    QTest::mouseRelease(&w.screen(), Qt::LeftButton, {}, {80, 225});
    EXPECT_EQ(w.window.module().currentPage(), 1);

    w.window.flushLog();
    // In the log, the received frame is green, the sent one blue and the stray bytes red.
    EXPECT_EQ(w.window.logColorOf(QStringLiteral("A5 5A 05 82 00 10 00 FA")), QColor(0, 166, 0));
    EXPECT_EQ(w.window.logColorOf(QStringLiteral("A5 5A 06 83 00 10 01 00 FA")), QColor(0, 0, 255));
    EXPECT_EQ(w.window.logColorOf(QStringLiteral("00 13")), QColor(255, 0, 0));

    const QImage painted = w.screen().grabScreen();
    // The grab must equal the module's own screenshot here, and the command-line screenshot below.
    EXPECT_EQ(painted, w.window.module().screenshot());
    const QString shot = example.dir.filePath(QStringLiteral("cli.png"));
    QProcess cli;
    cli.start(tavo::test::cliPath(),
              {QStringLiteral("simulate"), example.project(), QStringLiteral("--script"),
               tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272.sim")),
               QStringLiteral("--screenshot"), shot});
    // Waits up to 60 s for the command-line run.
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Converted to RGB32 because QImage comparison also compares formats, and the loaded PNG may
    // use another one.
    EXPECT_EQ(QImage(shot).convertToFormat(QImage::Format_RGB32), painted)
        << "the window paints what tavo simulate writes";

    // The pointer is a hand over touch controls only (on a real display the move arrives later).
    auto pointerBecomes = [&](QPoint at, Qt::CursorShape shape) {
        QTest::mouseMove(&w.screen(), at);
        return QTest::qWaitFor([&] { return w.screen().cursor().shape() == shape; }, 2000);
    };
    EXPECT_TRUE(pointerBecomes({80, 225}, Qt::PointingHandCursor));
    EXPECT_TRUE(pointerBecomes({5, 5}, Qt::ArrowCursor));

    w.window.findChild<QPushButton*>(QStringLiteral("open"))->click();
    // Closing the port makes the baud choice editable again.
    EXPECT_FALSE(w.line->isOpen());
    EXPECT_TRUE(w.window.findChild<QComboBox*>(QStringLiteral("baud"))->isEnabled());
    test::screenshot(w.window, QStringLiteral("simulator"));
}

TEST(SimulatorWindow, OneWindowAtATimeAndOnlyForAGeneratedProject) {
    Example example;
    test::FakeUi ui;
    // Before generation no window opens, and the message points to F7.
    EXPECT_EQ(showSimulatorWindow(nullptr, example.doc, ui), nullptr);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.first().text.contains(QLatin1String("F7")));

    example.generate();
    CSimulatorDlg* first = showSimulatorWindow(nullptr, example.doc, ui);
    ASSERT_NE(first, nullptr);
    // A second call returns the window already open.
    EXPECT_EQ(showSimulatorWindow(nullptr, example.doc, ui), first);
    first->close();
    QTest::qWait(50); // the deferred delete
    // sendPostedEvents with DeferredDelete runs the pending delete even when qWait has not reached
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the first window is gone, a new one opens.
    CSimulatorDlg* second = showSimulatorWindow(nullptr, example.doc, ui);
    ASSERT_NE(second, nullptr);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tavo
