#pragma once

#include <QByteArray>

namespace tavo {

// A sine tone as a 16-bit mono PCM WAV file at 22050 Hz (the simulated module's buzzer).
QByteArray toneWave(int hz, int ms);

} // namespace tavo
