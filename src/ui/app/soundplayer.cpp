/*
 * Plays one sound file at a time through a media player and audio output that are made on the
 * first play() and kept afterwards. play() checks the file before anything is made, stops any
 * sound still playing and starts the new source. Errors the backend reports later go to the
 * callback. The destructor stops playback before the members are destroyed.
 */
#include "soundplayer.h"
#include "common/translations.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace tavo {

MultimediaSoundPlayer::MultimediaSoundPlayer(std::function<void(const QString&)> onError)
    : m_onError(std::move(onError)) {}

// m_player is declared after m_output, so it is destroyed first, while its audio output still
// exists.
MultimediaSoundPlayer::~MultimediaSoundPlayer() {
    if (m_player)
        m_player->stop();
}

bool MultimediaSoundPlayer::play(const QString& path, QString* error) {
    const QFileInfo file(path);
    // A missing, non-regular or unreadable file is refused before any backend is created; error
    // may be null.
    if (!file.isFile() || !file.isReadable()) {
        if (error)
            *error = strings::text(strings::SoundUnreadable).arg(path);
        return false;
    }
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        // The connection's context object is the player itself, so the connection ends with the
        // player, which this object owns.
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (m_onError)
                                 m_onError(text);
                         });
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    m_player->play();
    // true only means playback was started; a failure while decoding or playing arrives later
    // through m_onError.
    return true;
}

void MultimediaSoundPlayer::stop() {
    if (m_player)
        m_player->stop();
}

} // namespace tavo
