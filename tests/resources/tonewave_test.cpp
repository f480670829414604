/*
 * Checks toneWave by writing its bytes to a file and reading them back with Python's wave module
 * through QProcess. Each case is compared against one printed line. The output is mono, 16-bit, at
 * 22050 Hz. For example, 1000 Hz for 200 ms gives 22050 × 0.2 = 4410 frames, and 1 ms gives 22
 * frames (22.05 cut down). A length of 0 gives no frames, and max then falls back to its default
 * of 0. The test needs python3 on the PATH.
 */
#include "resources/tonewave.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavo;

// Python's wave module, an independent reader, takes the tone as a WAV file of the right length.
TEST(ToneWave, IsAWaveFileOfTheAskedLength) {
    QTemporaryDir dir;
    // The expected line is exactly what the Python print writes: space-separated fields in the
    // order given below.
    const struct {
        int hz, ms;
        const char* read; // channels, sample width, rate, frames, loudest sample
    } cases[] = {{1000, 200, "1 2 22050 4410 8999"},
                 {440, 1, "1 2 22050 22 8984"},
                 {1000, 0, "1 2 22050 0 0"}};
    for (const auto& c : cases) {
        // Each case overwrites the same file, which is closed before Python opens it.
        const QString path = dir.filePath(QStringLiteral("tone.wav"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toneWave(c.hz, c.ms));
        file.close();
        QProcess python;
        // The script reads the path from sys.argv[1]. It reads every frame as signed 16-bit values
        // and prints the largest absolute sample.
        python.start("python3", {"-c",
                                 "import sys, wave, array\n"
                                 "w = wave.open(sys.argv[1])\n"
                                 "s = array.array('h', w.readframes(w.getnframes()))\n"
                                 "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), "
                                 "w.getnframes(), max([abs(x) for x in s], default=0))",
                                 path});
        // Fails if Python has not finished within 30 seconds. Standard error is added to the
        // failure message to show why Python failed.
        ASSERT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray(c.read))
            << c.hz << " Hz " << c.ms << " ms: " << python.readAllStandardError().toStdString();
    }
}
