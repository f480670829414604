/*
 * Builds a complete in-memory WAV file: a 44-byte header followed by a 16-bit sine wave at
 * amplitude 9000.
 */
#include "tonewave.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <numbers>

namespace tavo {

QByteArray toneWave(int hz, int ms) {
    constexpr int kRate = 22050;
    constexpr int kHeader = 44;
    // The product is taken in 64 bits. Example: 100 ms gives 2205 samples, 4410 data bytes and a
    // 4454-byte file; ms of 0 or less gives a bare header.
    const int samples = ms > 0 ? int(qint64(kRate) * ms / 1000) : 0;
    QByteArray wave(kHeader + samples * 2, '\0');
    char* d = wave.data();
    auto put32 = [](char* at, quint32 v) { qToLittleEndian(v, at); };
    auto put16 = [](char* at, quint16 v) { qToLittleEndian(v, at); };
    std::memcpy(d, "RIFF", 4);
    // The RIFF size counts every byte after this field and the "RIFF" tag, that is, the file size
    // minus 8.
    put32(d + 4, quint32(wave.size() - 8));
    std::memcpy(d + 8, "WAVEfmt ", 8);
    put32(d + 16, 16);        // format chunk size
    put16(d + 20, 1);         // PCM
    put16(d + 22, 1);         // mono
    put32(d + 24, kRate);     // samples per second
    put32(d + 28, kRate * 2); // bytes per second
    put16(d + 32, 2);         // bytes per sample
    put16(d + 34, 16);        // bits per sample
    std::memcpy(d + 36, "data", 4);
    put32(d + 40, quint32(samples * 2));
    // Each sample is rounded toward zero to qint16, and its two's-complement bits are written
    // little-endian.
    for (int i = 0; i < samples; ++i)
        put16(d + kHeader + 2 * i,
              quint16(qint16(9000 * std::sin(2 * std::numbers::pi * hz * double(i) / kRate))));
    return wave;
}

} // namespace tavo
