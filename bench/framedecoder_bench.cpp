// Throughput of the frame decoder on one core. A 921600-baud line carries at most 92160 bytes
// per second (10 bits per byte); the decoder must keep up with 100 times that, 9.2 MB/s.
#include "device/framecodec.h"
#include "device/framedecoder.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace tavo;

namespace {

// A stream of typical frames: memory writes, reads and curve samples.
QByteArray frameStream(const FrameFormat& format, int frames) {
    const QByteArray words("\x00\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06", 12);
    const Frame kinds[] = {writeVariableFrame(0x1000, words), readVariableFrame(0x2000, 4),
                           writeCurveFrame(0x05, words), writeRegisterFrame(0x03, words.first(2))};
    QByteArray stream;
    for (int i = 0; i < frames; ++i)
        stream += encodeFrame(format, kinds[i % 4]);
    return stream;
}

// Feeds the stream in arrivals of `range(1)` bytes, as a serial port delivers them.
void decode(benchmark::State& state, const FrameFormat& format, const QByteArray& stream,
            qsizetype framesInStream) {
    const qsizetype arrival = state.range(0);
    qsizetype decoded = 0;
    for (auto _ : state) {
        FrameDecoder decoder(format);
        for (qsizetype pos = 0; pos < stream.size(); pos += arrival)
            decoded += decoder
                           .feed(QByteArrayView(stream).sliced(pos).first(
                               std::min(arrival, stream.size() - pos)))
                           .size();
    }
    benchmark::DoNotOptimize(decoded);
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.SetItemsProcessed(state.iterations() * framesInStream);
}

void BM_DecodeFrames(benchmark::State& state) {
    const FrameFormat format{0xA5, 0x5A, false};
    decode(state, format, frameStream(format, 10000), 10000);
}

void BM_DecodeFramesWithCrc(benchmark::State& state) {
    const FrameFormat format{0xA5, 0x5A, true};
    decode(state, format, frameStream(format, 10000), 10000);
}

// Line noise: every byte is examined and dropped (items: bytes, not frames).
void BM_DecodeNoise(benchmark::State& state) {
    std::mt19937 random(1);
    QByteArray noise(1 << 20, Qt::Uninitialized);
    for (char& c : noise)
        c = char(random());
    decode(state, {}, noise, noise.size());
}

void BM_EncodeFrame(benchmark::State& state) {
    const FrameFormat format{0xA5, 0x5A, true};
    const Frame frame = writeVariableFrame(0x1000, QByteArray(16, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeFrame(format, frame));
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DecodeFrames)->Arg(1)->Arg(64)->Arg(4096);
BENCHMARK(BM_DecodeFramesWithCrc)->Arg(64)->Arg(4096);
BENCHMARK(BM_DecodeNoise)->Arg(64);
BENCHMARK(BM_EncodeFrame);
BENCHMARK_MAIN();
