// Opening and saving large projects: pages x 120 Buttons each.
#include "model/diagramentity.h"
#include "project/demodoc.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace tavo;

namespace {

constexpr int kControlsPerPage = 120;

// Adds pages named 0.bmp upward, each with 120 Buttons in a 12 x 10 grid: 50 x 40 cells at 60 x 45
// steps, the last ending at 710, 445 on the 800 x 480 screen. Each button switches to the next
// page, and the last page's buttons wrap to page 0.
void fill(CDemoDoc& doc, int pages) {
    doc.screenWidth = 800;
    doc.screenHeight = 480;
    for (int p = 0; p < pages; ++p) {
        CObPicName& page = doc.addPage(QStringLiteral("%1.bmp").arg(p), p);
        for (int i = 0; i < kControlsPerPage; ++i) {
            auto e = std::make_unique<CDiagramEntity>();
            e->SetDisplayName("Button");
            e->SetCanvasName("Button");
            e->SetBounds(i % 12 * 60, i / 12 * 45, i % 12 * 60 + 50, i / 12 * 45 + 40);
            e->pageNumber = p;
            e->switchPage = (p + 1) % pages;
            page.container->Add(std::move(e));
        }
    }
}

// ru_maxrss is the peak resident size so far, in kilobytes on Linux; it never falls, so a
// benchmark reports at least the peak of those run before it.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_SaveProject(benchmark::State& state) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.path();
    doc.projectFileName = QStringLiteral("P.nx");
    fill(doc, int(state.range(0)));
    // Each iteration saves the same unchanged project to the same folder and file name.
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument().ok);
    state.counters["controls"] = double(state.range(0) * kControlsPerPage);
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
}

void BM_OpenProject(benchmark::State& state) {
    QTemporaryDir dir;
    QString path;
    {
        CDemoDoc doc;
        doc.projectFolder = dir.path();
        doc.projectFileName = QStringLiteral("P.nx");
        fill(doc, int(state.range(0)));
        doc.OnSaveDocument();
        path = doc.projectFilePath();
    }
    for (auto _ : state) {
        CDemoDoc doc;
        benchmark::DoNotOptimize(doc.OnOpenDocument(path).ok);
    }
    state.counters["controls"] = double(state.range(0) * kControlsPerPage);
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
}

} // namespace

// 50, 200 and 800 pages make 6,000, 24,000 and 96,000 controls.
BENCHMARK(BM_SaveProject)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
