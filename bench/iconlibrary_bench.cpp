// Icon library speed: generating a library of 2000 icons of 64 x 64 from PNG files, and reading
// 10,000 icons in random order from it.
#include "guibenchmain.h"
#include "resources/icongenerator.h"
#include "resources/iconlibrary.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace tavo;

namespace {

// Icons 0 to 1999 of 64 x 64 pixels; each read iteration picks 10,000 icon numbers.
constexpr int kIcons = 2000;
constexpr int kSide = 64;
constexpr int kReads = 10000;

// A folder of numbered PNG pictures and a library generated from it, made once.
struct Fixture {
    // Declared first because the paths below are built from it, and members are initialised in
    // declaration order.
    QTemporaryDir dir;
    QString pictures = dir.filePath(QStringLiteral("pictures"));
    QString library = dir.filePath(QStringLiteral("bench.ICO"));
    QList<IconSource> sources;

    Fixture() {
        QDir().mkpath(pictures);
        QImage image(kSide, kSide, QImage::Format_RGB32);
        // Each picture's colours depend on its number n, so the files differ; they are named
        // 0_icon.png to 1999_icon.png.
        for (int n = 0; n < kIcons; ++n) {
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    image.setPixel(
                        x, y, qRgb((x * 4 + n) & 0xFF, (y * 4 + n / 3) & 0xFF, (x ^ y) * 4 & 0xFF));
            image.save(QStringLiteral("%1/%2_icon.png").arg(pictures).arg(n));
        }
        // The scan result and the generated library are kept, so each benchmark times only its own
        // step.
        sources = scanIconFolder(pictures);
        generateIconLibrary(sources, library, IconLayout::Normal);
    }
};

// A function-local static builds the fixture on first use only: the 2000 files are written once
// for every benchmark, and never if a filter selects none of them.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ScanFolder(benchmark::State& state) {
    const QString folder = fixture().pictures;
    for (auto _ : state)
        benchmark::DoNotOptimize(scanIconFolder(folder));
    state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond);

void BM_GenerateFromPng(benchmark::State& state) {
    Fixture& f = fixture();
    // Generation writes to a second file, so the library opened by the read and open benchmarks
    // stays as the fixture made it.
    const QString output = f.dir.filePath(QStringLiteral("generated.ICO"));
    for (auto _ : state) {
        const IconGenerationResult result =
            generateIconLibrary(f.sources, output, IconLayout::Normal);
        // Fewer than 2000 written icons marks the benchmark as failed instead of reporting a
        // partial generation's time.
        if (result.writtenCount() != kIcons)
            state.SkipWithError("generation failed");
    }
    state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_GenerateFromPng)->Unit(benchmark::kMillisecond);

void BM_ReadRandomIcons(benchmark::State& state) {
    IconLibrary library;
    if (!library.open(fixture().library)) {
        state.SkipWithError("cannot open the library");
        return;
    }
    // A fixed seed gives each run the same sequence of icon numbers.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(0, kIcons - 1);
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i)
            benchmark::DoNotOptimize(library.readIcon(number(random), IconBackground::Transparent));
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_ReadRandomIcons)->Unit(benchmark::kMillisecond);

void BM_OpenLibrary(benchmark::State& state) {
    // A new library each iteration, so every iteration pays for opening the file and listing its
    // present icons.
    for (auto _ : state) {
        IconLibrary library;
        benchmark::DoNotOptimize(library.open(fixture().library));
        benchmark::DoNotOptimize(library.iconNumbers(IconEntry::State::Present));
    }
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return tavo::bench::runWithGuiApplication(argc, argv);
}
