// Raw picture conversion speed. BM_BmpToRaw converts an 800 x 480 24-bit BMP in memory; when
// TAVO_BENCH_BMP_DIR names a folder, BM_ConvertFolder converts every BMP in it once, file to
// file, into TAVO_BENCH_OUT_DIR, shared out over TAVO_BENCH_THREADS threads (default 1).
// bench/rawpicture_vs_ffmpeg.sh sets them and compares the run with ffmpeg.

#include "compiler/rawpicture.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QtEndian>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// A 24-bit BMP in memory: a 14-byte file header and a 40-byte info header make the 54 bytes before
// the pixels, whose offset is stored at byte 10. The positive height means rows are stored
// bottom-up, and each 800 x 3 = 2400-byte row is already a multiple of 4, so no row padding is
// needed.
QByteArray syntheticBmp() {
    const int stride = kWidth * 3;
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian(quint32(54), bmp.data() + 10);
    qToLittleEndian(quint32(40), bmp.data() + 14);
    qToLittleEndian(qint32(kWidth), bmp.data() + 18);
    qToLittleEndian(qint32(kHeight), bmp.data() + 22);
    qToLittleEndian(quint16(1), bmp.data() + 26);
    qToLittleEndian(quint16(24), bmp.data() + 28);
    bmp.resize(54 + qsizetype(stride) * kHeight);
    // The pixel bytes come from a hash of each offset, so neighbouring pixels differ.
    for (qsizetype i = 54; i < bmp.size(); ++i)
        bmp[i] = char((i * 2654435761u) >> 13);
    return bmp;
}

void BM_BmpToRaw(benchmark::State& state) {
    const QByteArray bmp = syntheticBmp();
    for (auto _ : state)
        benchmark::DoNotOptimize(tavo::bmpToRawPicture(bmp));
    // Items are pixels: 384,000 per conversion.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BmpToRaw)->Unit(benchmark::kMillisecond);

void convertFolder(benchmark::State& state, const QString& in, const QString& out) {
    const QDir source(in);
    const QStringList names = source.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    qint64 pixels = 0;
    for (auto _ : state) {
        // Threads split the name-sorted list by striding: with 4 threads, thread 1 converts files
        // 1, 5, 9 and so on, so no two threads write the same output file.
        for (qsizetype i = state.thread_index(); i < names.size(); i += state.threads()) {
            const QString& name = names[i];
            QString error;
            if (!tavo::convertBmpFileToRaw(source.filePath(name),
                                           QDir(out).filePath(QFileInfo(name).baseName() + ".IMG"),
                                           &error)) {
                // The thread stops at the first failing file and tries none of the rest.
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
        // The script's pictures are 800 x 480.
        pixels += qint64(names.size()) * kWidth * kHeight / state.threads();
    }
    // Each thread adds its share of the pixels, about 1/threads of the total, so the sum across
    // threads is the total pixel count, for example 100 files on 4 threads each adding 25 x
    // 384,000.
    state.counters["files"] = double(names.size());
    state.SetItemsProcessed(pixels);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The folder benchmark is registered only when a folder is named, after Initialize has parsed
    // the benchmark's own flags.
    const QString in = qEnvironmentVariable("TAVO_BENCH_BMP_DIR");
    if (!in.isEmpty()) {
        // The output defaults to a raw subfolder of the input, created when missing.
        const QString out = qEnvironmentVariable("TAVO_BENCH_OUT_DIR", in + "/raw");
        QDir().mkpath(out);
        // One iteration converts the folder once; real time measures threads that run at the same
        // time by the wall clock, not by their summed CPU time. An unset or zero thread count
        // becomes 1.
        benchmark::RegisterBenchmark("BM_ConvertFolder", convertFolder, in, out)
            ->Iterations(1)
            ->Threads(qMax(1, qEnvironmentVariableIntValue("TAVO_BENCH_THREADS")))
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
