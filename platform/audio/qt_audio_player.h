#pragma once

#include "audio/audio_player.h"
#include "audio/stalled_output_watch.h"

#include <QMediaPlayer>
#include <QUrl>

#include <memory>

class QAudioOutput;
class QBuffer;

namespace corvella {

// The player over QMediaPlayer and the default output. WAV bytes are played from memory through a QBuffer
// given as the source device, so no file is written for them. Where the media framework lacks what Qt needs
// (missingMediaElements), setting a source or a speed throws and everything else does nothing. An output that
// stands still while it plays is replaced by a new one (StalledOutputWatch).
class QtAudioPlayer : public AudioPlayer
{
    Q_OBJECT

public:
    explicit QtAudioPlayer(QObject *parent = nullptr);
    ~QtAudioPlayer() override;

    void setFilePath(const QString &path) override;
    void setWavBytes(const QByteArray &bytes) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;
    void seek(std::chrono::milliseconds position) override;
    void play() override;
    void pause() override;
    void stop() override;
    void dispose() override;
    bool isPlaying() const override;

    // The player's own report of what went wrong last, for tests and logs; empty when nothing did.
    QString lastError() const { return m_lastError; }

private:
    // The Qt player, made on first use; null where it cannot be made.
    QMediaPlayer *player();
    QMediaPlayer &requirePlayer();
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    // Keeps the source until the first play (see holdSource in the source), then hands it to the player.
    void holdSource(const QUrl &source);
    void handOverSource(QMediaPlayer &media);
    void restartOutput();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QBuffer> m_buffer;
    StalledOutputWatch m_stallWatch{StalledOutputWatch::defaultWindow, this};
    QString m_lastError;
    QUrl m_heldSource;
    qint64 m_heldPosition = 0;
    bool m_sourceHeld = false;
    bool m_disposed = false;
};

} // namespace corvella
