// Repaint of an effect-preview page of 128 variable icons drawn from a library of 2000 icons of
// 32 x 32 pixels (8 MB of decoded pixels), offscreen. Every frame gives each variable another
// value, so over the frames every icon of the library is drawn. The goal is more than 200
// frames per second. The second run limits the icon cache to 1 MB, so that icons are read from
// the file again and again.
#include "common/bytes.h"
#include "guibenchmain.h"
#include "model/variables/dispvariateicon.h"
#include "resources/iconcache.h"
#include "resources/iconlibrary.h"
#include "support/fakepreview.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tavo;

constexpr int kIcons = 2000;
constexpr int kSide = 32;
constexpr int kVariables = 128;

// A library of kIcons icons, each of one colour with a frame of its transparent colour.
void writeLibrary(const QString& path) {
    QByteArray file(iconformat::kIndexSize, '\0');
    ByteWriter pixels;
    for (int n = 0; n < kIcons; ++n) {
        const auto address = std::uint32_t((file.size() + pixels.size()) / 2);
        file.replace(qsizetype(n) * 8, 8,
                     encodeIconEntry(IconLayout::Normal, kSide, kSide, address, 0));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool frame = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
                pixels.u16(frame ? 0 : unsigned(0x0841 * (n % 31) + 1));
            }
    }
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(file);
    out.write(pixels.data());
}

void paintPage(benchmark::State& state, qint64 budget) {
    QTemporaryDir dir;
    writeLibrary(dir.filePath(QStringLiteral("1_gauges.ICO")));
    IconCache icons(dir.path(), budget);
    test::FakePreview preview;
    preview.iconSource = &icons;

    // 128 variable icons in a 16 x 8 grid on a 480 x 272 screen, each on its own address and
    // mapping the values 0 to 1999 onto the whole library.
    std::vector<std::unique_ptr<CDispVariateIcon>> page;
    for (int i = 0; i < kVariables; ++i) {
        auto v = std::make_unique<CDispVariateIcon>();
        const int x = (i % 16) * 30, y = (i / 16) * 34;
        v->SetBounds(x, y, x + kSide, y + kSide);
        v->VP = i;
        v->valueMax = kIcons - 1;
        v->iconMax = kIcons - 1;
        v->iconLibrary = 1;
        page.push_back(std::move(v));
    }
    QImage screen(480, 272, QImage::Format_RGB32);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kVariables; ++i)
            preview.memory[size_t(i)] = std::uint16_t((frame * kVariables + i * 7) % kIcons);
        ++frame;
        screen.fill(Qt::black);
        QPainter painter(&screen);
        for (const auto& v : page)
            v->PaintPreviewExtra(painter, preview);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cache MB"] = double(icons.cachedBytes()) / (1024 * 1024);
    state.counters["index reads"] = icons.indexReads();
}

void Page128IconVariables(benchmark::State& state) {
    paintPage(state, IconCache::kDefaultBudget);
}
BENCHMARK(Page128IconVariables)->Unit(benchmark::kMillisecond);

void Page128IconVariablesCacheOf1MB(benchmark::State& state) {
    paintPage(state, 1024 * 1024);
}
BENCHMARK(Page128IconVariablesCacheOf1MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tavo::bench::runWithGuiApplication(argc, argv);
}
