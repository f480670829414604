#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

// A touch control names its sound by a 12-bit audio number, so the project's sound files in
// AUDIO are numbered 0 to 4095 by the leading number of their names.
constexpr int kMaxAudioNumber = 4095;

// Why chosen sound files cannot be added to the audio list, or an empty text when they can: a
// name whose part before the extension reads as a number above 4095 (a name without a leading
// number reads as 0), or a name that would receive a number above 4095 as its prefix. Nothing
// of the addition is to be added then.
QString audioAdditionRefusal(const QStringList& listed, const QStringList& chosenPaths);

// Plays a sound file of the audio list. The studio plays through Qt Multimedia; tests record.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the file (stopping what played before); false with the reason when it
    // cannot be played.
    virtual bool play(const QString& path, QString* error) = 0;
    virtual void stop() = 0;
};

} // namespace tavo
