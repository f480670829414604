// Repaint of the editing canvas showing a 480 x 272 page picture with 128 controls (64 touch
// controls, 64 display variables, every tenth one selected), offscreen. One frame at 60 Hz
// leaves 16.7 ms.
#include "editor/diagrameditor.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void CanvasRepaint128Controls(benchmark::State& state) {
    using namespace tavo;
    // The picture is saved as a BMP in a temporary folder that lasts until the function returns,
    // because the canvas is given a path rather than an image.
    QTemporaryDir dir;
    QImage picture(480, 272, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 120));
    const QString picturePath = dir.filePath("1.bmp");
    picture.save(picturePath);

    CDiagramEntityContainer page;
    page.paperWidth = 480;
    page.paperHeight = 272;
    for (int i = 0; i < 128; ++i) {
        auto entity = std::make_unique<CDiagramEntity>();
        // Sixteen controls to a row at 30-pixel steps, rows 34 pixels apart: control 17 sits at x
        // 30, y 34, and the last row (127 / 16 = 7) starts at y 238 and ends at 268, inside the
        // 272-pixel page.
        const int x = (i % 16) * 30, y = (i / 16) * 34;
        entity->SetBounds(x, y, x + 28, y + 30);
        // Odd indices become display variables and even ones touch controls, 64 of each; indices
        // 0, 10, up to 120 are selected, 13 in all.
        entity->SetCanvasName(i % 2 ? "Data variable" : "Button");
        if (i % 2)
            entity->flags = KindVariable;
        entity->SetSelected(i % 10 == 0);
        page.Add(std::move(entity));
    }
    CDiagramEditor canvas;
    canvas.SetContainer(&page, 1);
    canvas.SetPagePicture(picturePath);
    QImage target(canvas.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        canvas.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    // kIsRate divides the iteration count by the elapsed time, giving frames per second to set
    // against 60.
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CanvasRepaint128Controls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used only when no platform is named, so the benchmark needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
