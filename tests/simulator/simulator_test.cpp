/*
 * Tests the simulated display module and its serial link against projects made by the real
 * configuration generator. GeneratedProject creates a 480×272 project with plain-colour pages,
 * adds controls, writes CONFIG.txt and runs generateConfiguration into NX_SET. Simulator loads
 * that folder into a SimulatedModule, joins a SimulatorLink to it, and records every logged frame,
 * beep and problem. Tests feed host frames through link.receive, touches through press, move and
 * release, and time through advance. They then check registers, memory words, the current page,
 * the screenshot and the logged frames. ProbeControl is added straight to a loaded module's page
 * so that it can observe the module and act through PreviewState.
 */
#include "common/files.h"
#include "compiler/generation.h"
#include "device/framecodec.h"
#include "device/hextext.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "model/touch/drag.h"
#include "model/touch/rotateadjust.h"
#include "model/touch/valueinput.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "simulator/simulatedmodule.h"
#include "simulator/simulatorlink.h"
#include "simulator/simulatorscript.h"
#include "support/fakepreview.h"
#include "support/fakeui.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tavo;

namespace {

// The rectangle from (left, top) to (right, bottom), both corners inside.
QRect box(int left, int top, int right, int bottom) {
    // QRect built from two points includes both corners, so box(100, 100, 199, 149) is 100 wide
    // and 50 high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QByteArray hex(const char* text) {
    // Only the parsed bytes are kept.
    return readHexText(QString::fromLatin1(text)).bytes;
}

// A generated project on disk: pages of plain colours, controls added by the test, CONFIG.txt
// with the registers the test gives.
struct GeneratedProject {
    QTemporaryDir dir;
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;

    // Page 0 always exists, so a 0 in the list is skipped. For example, {5, 1, 2} adds pages 5, 1
    // and 2 in that order.
    explicit GeneratedProject(std::initializer_list<int> pages = {1, 2}) {
        QString error;
        EXPECT_TRUE(createProject(doc, {dir.path(), QStringLiteral("P"), QSize(480, 272), 0},
                                  nullptr, &error))
            << error.toStdString();
        // The new project's first page is picture 0.
        picture(0, Qt::darkBlue);
        for (int n : pages)
            if (n != 0)
                addPage(n);
    }
    // The hue moves 47 degrees per page number, so pages 0 to 2 and 5 differ well beyond the
    // tolerance of near(). For example, page 1 gets hue 47 and page 2 gets hue 94.
    static QColor colourOf(int page) { return QColor::fromHsv((page * 47) % 360, 200, 200); }
    // Overwrites the JPEG in IMAGE named after the page number. Calling it for page 0 repaints the
    // new project's first picture.
    void picture(int page, QColor colour) {
        const QString path = doc.folderPath(QStringLiteral("IMAGE/%1.jpg").arg(page));
        ASSERT_TRUE(Picture::filled(480, 272, colour.rgb()).saveJpeg(path));
    }
    void addPage(int n) {
        picture(n, colourOf(n));
        doc.addPage(QStringLiteral("%1.jpg").arg(n), n);
    }
    CDiagramEntityContainer& page(int number) { return *doc.pageByNumber(number)->container; }
    // The box is inclusive, and SetBounds is given one past its right and bottom edges.
    CDiagramEntity* button(int pageNumber, QRect rect, int switchPage = -1, int effectPage = -1) {
        auto e = std::make_unique<CDiagramEntity>();
        e->SetBounds(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        e->pageNumber = pageNumber;
        e->switchPage = switchPage;
        e->effectPage = effectPage;
        CDiagramEntity* raw = e.get();
        page(pageNumber).Add(std::move(e));
        return raw;
    }
    // A five-digit number in white, 160×32 in size, whose top-left corner is at the given point.
    CDispVariateASC* dataVariable(int pageNumber, int vp, QPoint at) {
        auto e = std::make_unique<CDispVariateASC>();
        e->SetBounds(at.x(), at.y(), at.x() + 160, at.y() + 32);
        e->pageNumber = pageNumber;
        e->VP = vp;
        e->integerDigits = 5;
        e->textColor = 0xFFFFFF;
        CDispVariateASC* raw = e.get();
        page(pageNumber).Add(std::move(e));
        return raw;
    }
    // Writes R2 as two hex digits, the boot page's high byte as RD and its low byte as RE, then
    // the header lines. For example, config(0x04, 0x0105) writes R2=04, RD=01 and RE=05. The
    // default header's A5 and 5A are the frame header used by the link tests, and the checksum
    // test passes AA and BB and sends frames that start with AA BB.
    void config(int r2, int bootPage = 0, const char* header = "R3=A5;\r\nRA=5A;\r\n") {
        const QByteArray text = QStringLiteral("R2=%1;\r\nRD=%2;\r\nRE=%3;\r\n")
                                    .arg(r2, 2, 16, QLatin1Char('0'))
                                    .arg(bootPage >> 8, 2, 16, QLatin1Char('0'))
                                    .arg(bootPage & 0xFF, 2, 16, QLatin1Char('0'))
                                    .toLatin1() +
                                header;
        ASSERT_TRUE(
            writeFileAtomically(doc.folderPath(QStringLiteral("CONFIG.txt")), text, nullptr));
    }
    // New registers for the generated files without generating again.
    void reconfigure(int r2, int bootPage = 0) {
        // The project's CONFIG.txt is copied over the generated one in NX_SET, which is the copy
        // the module reads.
        config(r2, bootPage);
        ASSERT_TRUE(
            copyFileAtomically(doc.folderPath("CONFIG.txt"), outputFile("CONFIG.txt"), nullptr));
    }
    void generate() {
        // A failed generation prints both the generator's text output and the UI messages.
        const GenerationResult result = generateConfiguration(doc, ui, output);
        ASSERT_TRUE(result.succeeded())
            << output.text().toStdString() << ui.texts().join('\n').toStdString();
    }
    QString outputFile(const QString& name) const {
        return doc.folderPath(QStringLiteral("NX_SET/") + name);
    }
};

// The module and its link with everything they report.
struct Simulator {
    // A fixed start time makes the clock checks repeatable.
    SimulatedModule module{QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
    SimulatorLink link{module};
    QList<QPair<LinkLog, QByteArray>> log;
    int beeps = 0;
    QStringList problems;

    // Each lambda only appends to this object's records, which the tests then read.
    Simulator() {
        QObject::connect(&link, &SimulatorLink::logged, &link,
                         [this](LinkLog kind, const QByteArray& bytes) {
                             log.append({kind, bytes});
                         });
        QObject::connect(&module, &SimulatedModule::beep, &module, [this] { ++beeps; });
        QObject::connect(&module, &SimulatedModule::problem, &module,
                         [this](const QString& text) { problems << text; });
    }
    // The screen size given here matches the size of the generated project.
    void load(const GeneratedProject& project) {
        module.load(project.doc.projectFolder, QSize(480, 272));
    }
    // Filters the shared log to one kind of entry and keeps the order in which the entries were
    // logged.
    QList<QByteArray> logged(LinkLog kind) const {
        QList<QByteArray> frames;
        for (const auto& [k, bytes] : log)
            if (k == kind)
                frames << bytes;
        return frames;
    }
    QRgb pixel(QPoint at) const { return module.screenshot().pixel(at); }
};

// Colours of a JPEG page are near, not equal, to the colour it was drawn with.
bool near(QRgb a, QColor b) {
    // The tolerance is below 12 on each channel, enough for JPEG error between flat colours.
    return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12 &&
           std::abs(qBlue(a) - b.blue()) < 12;
}

// A touch control that records what the simulator tells it and can act on the state.
class ProbeControl : public CDiagramEntity {
public:
    QList<PreviewPress> presses;
    QList<qint64> holdTimes;
    std::function<void(PreviewPress, PreviewState&)> onPress;
    QList<int> keys;
    int timerPeriod = 0;
    int ticks = 0;
    int shown = 0;

    // Every hold records the module time, so holdTimes shows when the repeats came.
    void OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) override {
        presses << press;
        if (press == PreviewPress::Hold)
            holdTimes << state.elapsedMs();
        if (onPress)
            onPress(press, state);
    }
    void OnPreviewKey(int keyCode, PreviewState&) override { keys << keyCode; }
    void OnPreviewPageShown(PreviewState&) override { ++shown; }
    // A negative timerPeriod hands back the animation period the module passes in.
    int PreviewTimerPeriod(int animation) const override {
        return timerPeriod < 0 ? animation : timerPeriod;
    }
    // Always returns true. The timer test expects at least one repaint per tick.
    bool OnPreviewTimer(PreviewState&) override {
        ++ticks;
        return true;
    }
};

// The probe goes into the loaded module's own page, not into the project, so it never passes
// through generation.
ProbeControl* addProbe(SimulatedModule& module, int page, QRect rect) {
    auto probe = std::make_unique<ProbeControl>();
    probe->SetBounds(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    probe->pageNumber = page;
    ProbeControl* raw = probe.get();
    module.pageControls(page)->Add(std::move(probe));
    return raw;
}

} // namespace

// The cases show what R2 does. R2 values 0x00 to 0x02 and 0x07 boot on the page named by RD and
// RE, and the animation period falls by 40 ms for each step of the two low bits, from 200 down to
// 80. R2 values 0x04 and 0x07 also load the initial memory from 22.bin. Boot page 0x0105 (261)
// does not exist: nothing is shown, and one load problem is reported.
TEST(SimulatorLoad, PagesBootPageInitialMemoryAndAnimationPeriod) {
    GeneratedProject project({5, 1, 2});
    // A data variable on the last word of the memory: its initial value stands in 22.bin.
    project.dataVariable(1, 0xFFFF, {10, 10})->initialLow = 4321;
    // A second variable checks an ordinary address next to the edge case at 0xFFFF.
    project.dataVariable(1, 0x0010, {10, 60})->initialLow = 77;
    project.generate();

    struct Case {
        int r2;
        int boot;
        int page;   // shown after loading, -1 for none
        int period; // animation period
        std::uint16_t last, at10;
    } cases[] = {
        {0x00, 0, 0, 200, 0, 0},    {0x01, 1, 1, 160, 0, 0},           {0x02, 5, 5, 120, 0, 0},
        {0x07, 2, 2, 80, 4321, 77}, {0x04, 0x0105, -1, 200, 4321, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r2);
        // Every case rewrites only CONFIG.txt in NX_SET and loads a fresh module from the same
        // generated files.
        project.reconfigure(c.r2, c.boot);
        Simulator sim;
        sim.load(project);
        // The pages come back sorted by number, whatever order they were added in.
        EXPECT_EQ(sim.module.pageNumbers(), QList<int>({0, 1, 2, 5}));
        EXPECT_EQ(sim.module.currentPage(), c.page);
        EXPECT_EQ(sim.module.animationPeriod(), c.period);
        EXPECT_EQ(sim.module.word(0xFFFF), c.last);
        EXPECT_EQ(sim.module.word(0x0010), c.at10);
        EXPECT_EQ(sim.module.pageControls(1)->GetSize(), 2);
        EXPECT_EQ(sim.module.loadProblems().size(), c.page < 0 ? 1 : 0)
            << sim.module.loadProblems().join('\n').toStdString();
        if (c.page < 0) {
            EXPECT_EQ(sim.pixel({100, 100}), qRgb(0, 0, 0)) << "no boot page: an empty screen";
        }
    }
    // The generated files are only read: nothing is split into NX_SET.
    EXPECT_FALSE(QFileInfo::exists(project.outputFile("ConfigTouch.bin")));
    // Splitting TAVOII.bin would leave ConfigTouch.bin and ConfigDisp.bin behind. Their absence
    // shows that loading only reads the files.
    EXPECT_FALSE(QFileInfo::exists(project.outputFile("ConfigDisp.bin")));
}

// Each case regenerates the project and then damages one file. When TAVOII.bin is cut or missing,
// page 0 loses its button but all the pages still load. When 22.bin or CONFIG.txt is missing, the
// button stays. Every case must report exactly one problem, and that problem must name the file.
TEST(SimulatorLoad, MissingOrDamagedFilesLeaveTheirPartEmptyAndSaySo) {
    GeneratedProject project;
    project.button(0, box(10, 10, 50, 50), 1);
    project.config(0x04);
    project.generate();
    QByteArray combined;
    // The intact TAVOII.bin is kept so that the "cut" case can write back its first 600 bytes.
    ASSERT_TRUE(readWholeFile(project.outputFile("TAVOII.bin"), &combined, nullptr));

    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* named; // the file the message names
        int controls;      // on page 0
    } cases[] = {
        {"cut combined file",
         [&] {
             writeFileAtomically(project.outputFile("TAVOII.bin"), combined.left(600), nullptr);
         },
         "TAVOII.bin", 0},
        {"no combined file", [&] { removeFile(project.outputFile("TAVOII.bin")); }, "TAVOII.bin",
         0},
        {"no initial values", [&] { removeFile(project.outputFile("22.bin")); }, "22.bin", 1},
        {"no CONFIG.txt", [&] { removeFile(project.outputFile("CONFIG.txt")); }, "CONFIG.txt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.generate();
        c.damage();
        Simulator sim;
        sim.load(project);
        ASSERT_EQ(sim.module.loadProblems().size(), 1);
        EXPECT_TRUE(sim.module.loadProblems().first().contains(QLatin1String(c.named)))
            << sim.module.loadProblems().first().toStdString();
        EXPECT_EQ(sim.module.pageNumbers(), QList<int>({0, 1, 2}));
        // Page 0 is still shown even when CONFIG.txt is missing.
        EXPECT_EQ(sim.module.currentPage(), 0);
        EXPECT_EQ(sim.module.pageControls(0)->GetSize(), c.controls);
    }
    // isGenerated follows TAVOII.bin: it turns false once that file is removed.
    EXPECT_TRUE(SimulatedModule::isGenerated(project.doc.projectFolder));
    removeFile(project.outputFile("TAVOII.bin"));
    EXPECT_FALSE(SimulatedModule::isGenerated(project.doc.projectFolder));
}

TEST(SimulatorLink, CommandsOfTheModuleProtocol) {
    GeneratedProject project({1, 2, 5});
    project.dataVariable(0, 0x1000, {100, 100});
    project.config(0x00);
    project.generate();
    Simulator sim;
    sim.load(project);

    // A write and a read of one word: the data variable shows the value on the next refresh.
    sim.link.receive(hex("A5 5A 05 82 10 00 00 64"));
    // A frame is the A5 5A header, a LEN byte counting the bytes after it, and a command. 0x82
    // writes 0x0064 at word 0x1000. 0x83 reads one word back. The answer repeats the address and
    // the count, then adds the data: LEN 06 is the command, 2 address bytes, the count and 2 data
    // bytes.
    sim.link.receive(hex("A5 5A 04 83 10 00 01"));
    EXPECT_EQ(sim.logged(LinkLog::Sent), QList<QByteArray>{hex("A5 5A 06 83 10 00 01 00 64")});
    // The expected screenshot paints the data variable over picture 0, using a fake preview that
    // holds 100 at 0x1000.
    test::FakePreview reference;
    reference.memory[0x1000] = 100;
    QImage expected = sim.module.picture(0);
    {
        QPainter painter(&expected);
        sim.module.pageControls(0)->GetAt(0)->PaintWithValues(painter, 1.0, reference);
    }
    EXPECT_EQ(sim.module.screenshot(), expected);

    // Page switches by list position: pictures 0, 1, 2 and 5 are positions 0 to 3.
    sim.link.receive(hex("A5 5A 04 80 03 00 03"));
    // 0x80 writes registers from 0x03. Its two bytes 00 03 make the page position 3, which is page
    // 5.
    EXPECT_EQ(sim.module.currentPage(), 5);
    sim.link.receive(hex("A5 5A 04 80 03 00 02"));
    EXPECT_EQ(sim.module.currentPage(), 2);
    // A one-byte write to 0x04 changes that register but does not switch the page.
    sim.link.receive(hex("A5 5A 03 80 04 01"));
    EXPECT_EQ(sim.module.registerAt(0x04), 1);
    EXPECT_EQ(sim.module.currentPage(), 2) << "a write that starts at 0x04 switches nothing";
    sim.link.receive(hex("A5 5A 04 80 03 00 09"));
    EXPECT_EQ(sim.module.currentPage(), 2) << "a position without a page is ignored";

    // Registers wrap from 0xFF to 0x00, for writes and reads.
    sim.log.clear();
    // Two frames arrive in one buffer. 0x11 goes to register 0xFF and 0x22 wraps round to 0x00.
    // The 0x81 read of two registers from 0xFF returns them in the same order.
    sim.link.receive(hex("A5 5A 04 80 FF 11 22 A5 5A 03 81 FF 02"));
    EXPECT_EQ(sim.module.registerAt(0x00), 0x22);
    EXPECT_EQ(sim.logged(LinkLog::Sent), QList<QByteArray>{hex("A5 5A 05 81 FF 02 11 22")});

    // Curves: one sample each for channels 0 and 1; an odd LEN is no curve frame; 0xEB clears.
    sim.link.receive(hex("A5 5A 06 84 03 00 01 00 02"));
    // The byte after 0x84 selects channels by bits. In the first frame, 03 sends the word 0001 to
    // channel 0 and 0002 to channel 1. In the third frame, 04 sends both 0007 and 0008 to channel
    // 2. The second frame has an odd LEN, so it changes no channel.
    sim.link.receive(hex("A5 5A 07 84 01 00 09 00 09 00"));
    sim.link.receive(hex("A5 5A 06 84 04 00 07 00 08"));
    EXPECT_EQ(sim.module.curveSamples(0).last(), 1);
    // Each curve holds kSamples values with the newest last. The slot before channel 0's one
    // sample is still 0.
    EXPECT_EQ(sim.module.curveSamples(0).at(SimulatedModule::kSamples - 2), 0);
    EXPECT_EQ(sim.module.curveSamples(1).last(), 2);
    EXPECT_EQ(sim.module.curveSamples(2).mid(SimulatedModule::kSamples - 2),
              QList<std::uint16_t>({7, 8}));
    // Writing 0x57 to register 0xEB clears only channel 1, as the second check shows. Writing 0x55
    // then clears channels 0 and 2.
    sim.link.receive(hex("A5 5A 03 80 EB 57"));
    EXPECT_EQ(sim.module.curveSamples(1).last(), 0);
    EXPECT_EQ(sim.module.curveSamples(0).last(), 1) << "0x57 clears channel 1 alone";
    sim.link.receive(hex("A5 5A 03 80 EB 55"));
    EXPECT_EQ(sim.module.curveSamples(0).last(), 0);
    EXPECT_EQ(sim.module.curveSamples(2).last(), 0);

    // Variable writes stop at the end of the memory, and so do reads: the count says how many
    // words there were.
    sim.link.receive(hex("A5 5A 07 82 FF FF 12 34 56 78"));
    // The second word, 0x5678, is dropped rather than wrapped round to 0x0000. The read of two
    // words from 0xFFFF is answered with a count of 01 and LEN 06.
    EXPECT_EQ(sim.module.word(0xFFFF), 0x1234);
    EXPECT_EQ(sim.module.word(0x0000), 0);
    sim.log.clear();
    sim.link.receive(hex("A5 5A 04 83 FF FF 02"));
    EXPECT_EQ(sim.logged(LinkLog::Sent), QList<QByteArray>{hex("A5 5A 06 83 FF FF 01 12 34")});

    // A read longer than a frame holds is answered in frames of its parts, each logged alone.
    sim.log.clear();
    // 255 words do not fit into one frame, whose LEN is at most 0xFE: the command, 2 address
    // bytes, the count and 125 words (0x7D). So the answer comes as 125 words from 0x1000, 125
    // from 0x107D and 5 from 0x10FA. The last part has LEN 0x0E = 4 + 10, and its words are all
    // zero.
    sim.link.receive(hex("A5 5A 04 83 10 00 FF"));
    const QList<QByteArray> parts = sim.logged(LinkLog::Sent);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].left(7), hex("A5 5A FE 83 10 00 7D"));
    EXPECT_EQ(parts[0].mid(7, 2), hex("00 64"));
    EXPECT_EQ(parts[1].left(7), hex("A5 5A FE 83 10 7D 7D"));
    EXPECT_EQ(parts[2], hex("A5 5A 0E 83 10 FA 05") + QByteArray(10, '\0'));
    EXPECT_TRUE(sim.logged(LinkLog::Invalid).isEmpty());
}

TEST(SimulatorLink, ChecksumNoiseAndRandomBytesResynchronise) {
    GeneratedProject project;
    // R2 0x10 turns on the checksum, and the header lines set the frame header to AA BB.
    project.config(0x10, 0, "R3=AA;\r\nRA=BB;\r\n");
    project.generate();
    Simulator sim;
    sim.load(project);

    // The CRC-16/Modbus covers every byte after LEN. LEN is raised by 2 to count the checksum,
    // which is appended low byte first.
    auto withCrc = [](QByteArray frame) {
        const std::uint16_t crc = crc16Modbus(QByteArrayView(frame).sliced(3));
        frame[2] = char(frame[2] + 2);
        return frame + char(crc & 0xFF) + char(crc >> 8);
    };
    const QByteArray write = withCrc(hex("AA BB 05 82 00 20 12 34"));
    const QByteArray read = withCrc(hex("AA BB 04 83 00 20 01"));
    QByteArray badCrc = read;
    // Flipping one bit of the checksum's high byte makes this copy fail the check.
    badCrc[badCrc.size() - 1] = char(badCrc.back() ^ 0x01);

    // Noise before a frame is dropped and shown; the frame behind it still runs.
    sim.link.receive(hex("00 AA 13") + write.left(5));
    // The write frame was cut across two receive calls after its first 5 bytes, and it must still
    // be put together. The noise and the bad-checksum frame are each logged as Invalid. Only whole
    // valid frames are logged as Received.
    sim.link.receive(write.mid(5) + badCrc + read);
    EXPECT_EQ(sim.module.word(0x20), 0x1234);
    EXPECT_EQ(sim.logged(LinkLog::Invalid), QList<QByteArray>({hex("00 AA 13"), badCrc}));
    EXPECT_EQ(sim.logged(LinkLog::Received), QList<QByteArray>({write, read}));
    EXPECT_EQ(sim.logged(LinkLog::Sent),
              QList<QByteArray>{withCrc(hex("AA BB 06 83 00 20 01 12 34"))});

    // Megabytes of random bytes, in pieces larger than the ring, then a frame: it still runs.
    QRandomGenerator random(14);
    // The fixed seed makes the 10 MiB of random bytes repeatable. The size is a multiple of 4, as
    // fillRange needs for 32-bit words.
    for (int piece = 0; piece < 10; ++piece) {
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        sim.link.receive(bytes);
    }
    sim.log.clear();
    // Every 0xAA could start a header, so the parser has to move past 300 of them to find AA BB.
    // The answer's LEN is 08: the 06 of a one-word read plus 2 checksum bytes.
    sim.link.receive(QByteArray(300, char(0xAA)) + read);
    ASSERT_FALSE(sim.logged(LinkLog::Sent).isEmpty());
    EXPECT_EQ(sim.logged(LinkLog::Sent).last().mid(0, 4), hex("AA BB 08 83"));
}

TEST(SimulatorTouch, ButtonSwitchesOnReleaseInsideWithEffectAndBeep) {
    GeneratedProject project;
    // Switches to page 2 and shows page 1 as its effect.
    project.button(0, box(100, 100, 199, 149), 2, 1);
    project.button(0, box(300, 100, 399, 149), 7, 9); // neither page exists
    project.config(0x00);
    project.generate();
    Simulator sim;
    sim.load(project);
    const QColor page0 = Qt::darkBlue;
    const QColor effect = GeneratedProject::colourOf(1);

    sim.module.press({150, 120});
    EXPECT_EQ(sim.module.currentPage(), 0) << "pages switch on the release";
    EXPECT_TRUE(near(sim.pixel({150, 120}), effect)) << "the effect page shows over the button";
    EXPECT_TRUE(near(sim.pixel({250, 120}), page0));
    // A release outside the button ends the effect but does not switch the page.
    sim.module.release({400, 200});
    EXPECT_EQ(sim.module.currentPage(), 0) << "released outside: no switch";
    EXPECT_TRUE(near(sim.pixel({150, 120}), page0)) << "the effect ends with the hold";

    sim.module.press({150, 120});
    sim.module.release({198, 148});
    EXPECT_EQ(sim.module.currentPage(), 2);
    // Register 0x04 holds the low byte of the page number.
    EXPECT_EQ(sim.module.registerAt(0x04), 2) << "the page is kept in registers 0x03-0x04";

    // Position 0 returns to page 0 so that the second button can be tried.
    sim.link.receive(hex("A5 5A 04 80 03 00 00"));
    sim.module.press({350, 120});
    EXPECT_TRUE(near(sim.pixel({350, 120}), page0)) << "no effect page, no effect";
    sim.module.release({350, 120});
    EXPECT_EQ(sim.module.currentPage(), 0);
    sim.module.press({5, 5}); // no control there
    sim.module.release({5, 5});
    // Three presses landed on buttons. The press at (5, 5) hit nothing and does not beep.
    EXPECT_EQ(sim.beeps, 3) << "every touch on a touch control beeps, and only those";
    EXPECT_EQ(sim.module.touchControlAt({150, 120}), sim.module.pageControls(0)->GetAt(0));
    EXPECT_EQ(sim.module.touchControlAt({5, 5}), nullptr);
}

// A data entry keeps its page switch in registers 0x03-0x04 when touched and stays on its page.
TEST(SimulatorTouch, DataEntryNotesItsPageSwitchInTheRegisters) {
    // The entry stores page 3 in registers 0x03 and 0x04 (high byte, then low byte), while page 0
    // stays on screen and the entry becomes the active input.
    GeneratedProject project({1, 2, 3});
    auto entry = std::make_unique<CDiagramEntityValueInput>();
    entry->SetBounds(100, 100, 200, 150);
    entry->switchPage = 3;
    entry->keyboardElsewhere = 0;
    project.page(0).Add(std::move(entry));
    project.config(0x00);
    project.generate();
    Simulator sim;
    sim.load(project);

    sim.module.press({150, 120});
    sim.module.release({150, 120});
    EXPECT_EQ(sim.module.registerAt(0x03), 0x00);
    EXPECT_EQ(sim.module.registerAt(0x04), 0x03);
    EXPECT_EQ(sim.module.currentPage(), 0);
    EXPECT_NE(sim.module.activeInput(), nullptr);
}

TEST(SimulatorTouch, HoldRepeatsAfter500ThenEvery200Milliseconds) {
    GeneratedProject project;
    project.config(0x00);
    project.generate();
    Simulator sim;
    sim.load(project);
    // The first probe repeats while held. The second ends the hold as soon as it is pressed.
    ProbeControl* repeating = addProbe(sim.module, 0, box(0, 0, 99, 99));
    ProbeControl* once = addProbe(sim.module, 0, box(100, 0, 199, 99));
    once->onPress = [](PreviewPress press, PreviewState& state) {
        if (press == PreviewPress::Press)
            state.endHold();
    };

    sim.module.press({50, 50});
    sim.module.advance(1000);
    sim.module.move({60, 60});
    sim.module.release({60, 60});
    sim.module.advance(1000);
    // Within the first 1000 ms, holds come at 500 ms and then every 200 ms. The presses list is
    // Press, three Holds, then Move and Release, so mid(4) starts at the Move.
    EXPECT_EQ(repeating->holdTimes, QList<qint64>({500, 700, 900}));
    EXPECT_EQ(repeating->presses.first(), PreviewPress::Press);
    EXPECT_EQ(repeating->presses.mid(4),
              QList<PreviewPress>({PreviewPress::Move, PreviewPress::Release}));

    sim.module.press({150, 50});
    sim.module.advance(2000);
    sim.module.release({150, 50});
    EXPECT_EQ(once->presses, QList<PreviewPress>({PreviewPress::Press, PreviewPress::Release}))
        << "a control that ends the hold at its press does not repeat";
}

TEST(SimulatorTouch, UploadAfterTouchWhenRegisterTwoBitThreeIsSet) {
    GeneratedProject project;
    project.generate();
    // R2 0x08 uploads the words a touch writes as a 0x83 frame. 0x18 also adds a checksum, which
    // raises LEN by 2. 0x00 uploads nothing.
    for (int r2 : {0x08, 0x18, 0x00}) {
        SCOPED_TRACE(r2);
        project.reconfigure(r2);
        Simulator sim;
        sim.load(project);
        ProbeControl* writer = addProbe(sim.module, 0, box(0, 0, 99, 99));
        writer->onPress = [](PreviewPress press, PreviewState& state) {
            if (press == PreviewPress::Release)
                state.writeWords(0x0123, {0x0001, 0xBEEF});
        };
        ProbeControl* quiet = addProbe(sim.module, 0, box(100, 0, 199, 99));
        quiet->keyCode = 0xFD02; // its data is not uploaded
        quiet->onPress = writer->onPress;

        sim.module.press({10, 10});
        sim.module.release({10, 10});
        sim.module.press({110, 10});
        sim.module.release({110, 10});
        sim.module.writeMemory(0x0200, {5}); // the host's own writes are never reported
        // The second word lands at 0x0124. The frame carries address 0123, count 02 and both
        // words.
        EXPECT_EQ(sim.module.word(0x0124), 0xBEEF);
        QList<QByteArray> expected;
        if (r2 == 0x08)
            expected << hex("A5 5A 08 83 01 23 02 00 01 BE EF");
        else if (r2 == 0x18)
            expected << hex("A5 5A 0A 83 01 23 02 00 01 BE EF") + [] {
                const std::uint16_t crc = crc16Modbus(hex("83 01 23 02 00 01 BE EF"));
                return QByteArray(1, char(crc & 0xFF)) + char(crc >> 8);
            }();
        EXPECT_EQ(sim.logged(LinkLog::Sent), expected);
    }
}

// A slider or a knob uploads its value when it changes, not again for every move or release.
TEST(SimulatorTouch, SlidersAndKnobsUploadOncePerChange) {
    // The expected values follow from position over size times endValue. x = 100 on the 200-wide
    // slider gives 50 (0x32), x = 150 gives 75 (0x4B), and the move to 101 still gives 50, so no
    // frame is sent for it. The knob press at (300, 50) lies 50 above the centre, inside the 10 to
    // 60 ring, at the start of the arc, so its value is 0.
    GeneratedProject project;
    project.config(0x08);
    project.generate();
    Simulator sim;
    sim.load(project);
    auto slider = std::make_unique<CDiagramEntityDrag>();
    slider->SetBounds(0, 0, 200, 40);
    slider->variableAddress = 0x0300;
    slider->endValue = 100;
    auto knob = std::make_unique<CDiagramEntityRotateAdjust>();
    knob->SetBounds(240, 40, 360, 160);
    knob->variableAddress = 0x0301;
    knob->centerX = 300;
    knob->centerY = 100;
    knob->innerRadius = 10;
    knob->outerRadius = 60;
    knob->startAngle = 0;
    knob->endAngle = CDiagramEntityRotateAdjust::kFullTurn;
    knob->endValue = 100;
    sim.module.pageControls(0)->Add(std::move(slider));
    sim.module.pageControls(0)->Add(std::move(knob));

    sim.module.press({100, 20}); // 50
    sim.module.move({101, 20});  // still 50
    sim.module.move({150, 20});  // 75
    sim.module.release({150, 20});
    sim.module.press({300, 50}); // straight up: the start of the arc, 0
    sim.module.release({300, 50});
    EXPECT_EQ(sim.logged(LinkLog::Sent), QList<QByteArray>({hex("A5 5A 06 83 03 00 01 00 32"),
                                                            hex("A5 5A 06 83 03 00 01 00 4B"),
                                                            hex("A5 5A 06 83 03 01 01 00 00")}));
}

// What controls do to the module beside the memory: an ended input reports its block (once,
// even when the touch uploaded it already), a press sends raw bytes, sets registers and the clock.
TEST(SimulatorTouch, ControlsReportSendAndSetTheRegistersAndTheClock) {
    // With R2 at 0x08 and at 0x00, the writeWords and reportWords of the same block must give a
    // single 0x83 frame. sendToHost's bytes are sent as they are, without a header.
    GeneratedProject project;
    project.generate();
    for (int r2 : {0x08, 0x00}) {
        SCOPED_TRACE(r2);
        project.reconfigure(r2);
        Simulator sim;
        sim.load(project);
        ProbeControl* control = addProbe(sim.module, 0, box(0, 0, 99, 99));
        control->onPress = [](PreviewPress press, PreviewState& state) {
            if (press != PreviewPress::Release)
                return;
            state.writeWords(0x0050, {0x3132});
            state.reportWords(0x0050, {0x3132});
            state.sendToHost(hex("01 02"));
            state.writeRegisters(0x10, hex("AB"));
            state.setClock(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
        };
        sim.module.press({10, 10});
        sim.module.release({10, 10});
        EXPECT_EQ(sim.logged(LinkLog::Sent),
                  (QList<QByteArray>{hex("A5 5A 06 83 00 50 01 31 32"), hex("01 02")}));
        EXPECT_EQ(sim.module.registerAt(0x10), 0xAB);
        // One second after setClock, the module clock must read one second later.
        sim.module.advance(1000);
        EXPECT_EQ(sim.module.now(), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 6)));
    }
}

TEST(SimulatorTouch, OverlayButtonsActWhereTheAreaIsShown) {
    GeneratedProject project;
    // Page 2 holds a keyboard: one key at (20, 20)-(59, 59) with the key value 0x31.
    project.button(2, box(20, 20, 59, 59))->keyCode = 0x31;
    // The key is a button on page 2, so opening page 2 as an overlay makes it the keyboard.
    project.config(0x00);
    project.generate();
    Simulator sim;
    sim.load(project);
    // When released, this probe makes itself the active input and shows page 2's area (0, 0)-(100,
    // 100) with its corner at (300, 100). A point on the overlay therefore maps back by (-300,
    // -100): (340, 140) shows page 2 at (40, 40), and (390, 190) is (90, 90), inside the area but
    // outside the key.
    ProbeControl* input = addProbe(sim.module, 0, box(0, 200, 99, 271));
    input->onPress = [input](PreviewPress press, PreviewState& state) {
        if (press != PreviewPress::Release)
            return;
        state.setActiveInput(input);
        state.openOverlay(2, QRect(0, 0, 100, 100), QPoint(300, 100));
    };

    sim.module.press({10, 210});
    sim.module.release({10, 210});
    EXPECT_TRUE(near(sim.pixel({340, 140}), GeneratedProject::colourOf(2)));
    sim.module.press({330, 130}); // the key, displaced by (300, 100)
    sim.module.release({330, 130});
    sim.module.press({390, 190}); // inside the area, beside the key: nothing
    sim.module.release({390, 190});
    // The key value reaches the active input, and the page stays 0.
    EXPECT_EQ(input->keys, QList<int>{0x31});
    EXPECT_EQ(sim.module.currentPage(), 0);

    // The cursor of the active input blinks; a page change closes the keyboard.
    EXPECT_TRUE(sim.module.cursorVisible());
    // One cursor period hides the cursor.
    sim.module.advance(SimulatedModule::kCursorPeriodMs);
    EXPECT_FALSE(sim.module.cursorVisible());
    // Switching to position 1 shows page 1, which closes the overlay and clears the active input.
    sim.link.receive(hex("A5 5A 04 80 03 00 01"));
    EXPECT_EQ(sim.module.activeInput(), nullptr);
    EXPECT_TRUE(near(sim.pixel({340, 140}), GeneratedProject::colourOf(1)));
}

TEST(SimulatorTimers, ControlTimersRunWhileTheirPageIsShown) {
    GeneratedProject project;
    project.generate();
    for (int r2 : {0x00, 0x03}) {
        // R2 0x00 gives a 200 ms period and 0x03 gives 80 ms, so 800 ms gives 4 or 10 ticks.
        project.reconfigure(r2);
        Simulator sim;
        sim.load(project);
        ProbeControl* animation = addProbe(sim.module, 1, box(0, 0, 9, 9));
        animation->timerPeriod = -1; // the animation period
        int repaints = 0;
        QObject::connect(&sim.module, &SimulatedModule::changed, [&] { ++repaints; });

        // Loading booted page 0, so this showPage is the probe's first page show.
        sim.module.showPage(1);
        EXPECT_EQ(animation->shown, 1);
        sim.module.advance(800);
        EXPECT_EQ(animation->ticks, r2 == 0x03 ? 10 : 4);
        EXPECT_GE(repaints, r2 == 0x03 ? 10 : 4) << "the screen repaints every period";
        // Leaving page 1 stops its timer, so the count of ticks does not change.
        sim.module.showPage(0);
        sim.module.advance(800);
        EXPECT_EQ(animation->ticks, r2 == 0x03 ? 10 : 4) << "stopped with its page";
    }
}

// Every hold writes the next count at 0x0040, and R2 0x08 uploads each write, so frames pile up
// during the waits. Each expect-tx takes one matching frame. After the last expect-tx, no step is
// left that could take a frame, so the runner keeps none. The count passes 30000 because the two
// hours give about 36000 holds.
TEST(SimulatorScript, ExpectTxKeepsOnlyTheFramesItsStepsCanStillTake) {
    GeneratedProject project;
    project.config(0x08); // every write of a touch is uploaded
    project.generate();
    Simulator sim;
    sim.load(project);
    ProbeControl* counter = addProbe(sim.module, 0, box(0, 0, 99, 99));
    std::uint16_t count = 0;
    counter->onPress = [&count](PreviewPress press, PreviewState& state) {
        if (press == PreviewPress::Hold)
            state.setWord(0x0040, ++count);
    };

    // An hour of holding uploads some 18000 frames; two expectations take the first two.
    ScriptRunner runner(sim.module, sim.link);
    const ParsedScript script = parseScript("press 50 50\n"
                                            "wait 3600000\n"
                                            "expect-tx A5 5A 06 83 00 40 01 00 01\n"
                                            "wait 3600000\n"
                                            "expect-tx A5 5A 06 83 00 40 01 00 02\n"
                                            "release\n");
    ASSERT_EQ(script.errorLine, 0) << script.error.toStdString();
    // The message explains why the run failed.
    const ScriptOutcome outcome = runner.run(script.steps);
    EXPECT_TRUE(outcome.passed) << outcome.message.toStdString();
    EXPECT_GT(count, 30000);
    EXPECT_EQ(runner.framesKept(), 0);
}
