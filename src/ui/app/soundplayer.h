#pragma once

#include "resources/audiolist.h"

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace tavo {

// Plays sound files through Qt Multimedia on the default audio device. The player is made on
// the first sound, so windows that never play one never load a media backend. Errors the
// backend reports while playing go to onError.
class MultimediaSoundPlayer : public SoundPlayer {
public:
    explicit MultimediaSoundPlayer(std::function<void(const QString&)> onError = {});
    ~MultimediaSoundPlayer() override;

    bool play(const QString& path, QString* error) override;
    void stop() override;

private:
    std::function<void(const QString&)> m_onError;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace tavo
