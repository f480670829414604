// The simulated module: one repaint of a page with 128 data variables (the effect preview
// repaints every animation period, 80 to 200 ms), and the serial link taking a saturated
// 921600-baud stream of variable writes (92160 bytes a second) in the pieces a port delivers.
#include "compiler/generation.h"
#include "device/framecodec.h"
#include "model/diagramentitycontainer.h"
#include "model/uiservices.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "simulator/simulatedmodule.h"
#include "simulator/simulatorlink.h"
#include "support/fakeui.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace tavo;

// A generated project whose first page holds 128 data variables of six digits, two decimals and
// a unit, each on its own address, with the memory loaded from 22.bin.
struct LoadedPage {
    QTemporaryDir dir;
    SimulatedModule module;

    LoadedPage() {
        CDemoDoc doc;
        QString error;
        if (!createProject(doc, {dir.path(), QStringLiteral("B"), QSize(480, 272), 0}, nullptr,
                           &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        for (int i = 0; i < 128; ++i) {
            auto variable = std::make_unique<CDispVariateASC>();
            const int x = (i % 4) * 120, y = (i / 4) * 8;
            variable->SetBounds(x, y, x + 118, y + 7);
            variable->VP = 0x100 + i;
            variable->initialLow = 1000 + 37 * i;
            variable->integerDigits = 4;
            variable->decimalDigits = 2;
            variable->fontX = 4;
            variable->unit = "V";
            doc.pages.front()->container->Add(std::move(variable));
        }
        QFile config(doc.folderPath(QStringLiteral("CONFIG.txt")));
        config.open(QIODevice::WriteOnly);
        config.write("R2=0F;\r\nR3=A5;\r\nRA=5A;\r\n");
        config.close();
        test::FakeUi ui;
        TextOutput output;
        if (!generateConfiguration(doc, ui, output).succeeded())
            std::fprintf(stderr, "%s\n", qPrintable(output.text()));
        module.load(doc.projectFolder, QSize(480, 272));
    }
};

void SimulatorRepaint128DataVariables(benchmark::State& state) {
    LoadedPage page;
    if (page.module.pageControls(page.module.currentPage())->GetSize() != 128)
        state.SkipWithError("the page does not hold 128 variables");
    QImage screen(480, 272, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        page.module.paint(painter);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(SimulatorRepaint128DataVariables)->Unit(benchmark::kMillisecond);

// One second of a saturated 921600-baud line (10 bits a byte) of 0x82 writes of four words,
// delivered in arrivals of 32 bytes. Real time per iteration is the share of one core the
// link needs: under 100 ms is under 10 %.
void SimulatorLinkStream921600(benchmark::State& state) {
    SimulatedModule module;
    SimulatorLink link(module);
    qint64 frames = 0;
    QObject::connect(&link, &SimulatorLink::logged,
                     [&frames](LinkLog, const QByteArray&) { ++frames; });
    QByteArray second;
    for (int i = 0; second.size() < 92160; ++i) {
        const QByteArray words = QByteArray::fromHex("0102030405060708");
        second += encodeFrame({}, writeVariableFrame(std::uint16_t(i & 0xFFF), words));
    }
    second.truncate(92160);
    for (auto _ : state) {
        for (qsizetype at = 0; at < second.size(); at += 32)
            link.receive(
                QByteArrayView(second).sliced(at, std::min<qsizetype>(32, second.size() - at)));
    }
    state.counters["frames/s of line"] =
        benchmark::Counter(double(frames) / double(state.iterations()));
}
BENCHMARK(SimulatorLinkStream921600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
