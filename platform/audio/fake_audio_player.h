#pragma once

#include "audio/audio_player.h"

#include <QStringList>

namespace corvella {

// A player that plays nothing: it keeps what it was asked, and a test reports progress, the end or a
// refusal through it.
class FakeAudioPlayer : public AudioPlayer
{
    Q_OBJECT

public:
    using AudioPlayer::AudioPlayer;

    void setFilePath(const QString &path) override;
    void setWavBytes(const QByteArray &bytes) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;
    void seek(std::chrono::milliseconds position) override;
    void play() override;
    void pause() override;
    void stop() override;
    void dispose() override;
    bool isPlaying() const override { return m_playing; }

    // What the player was asked, in order: "file:<path>", "wav:<size>", "speed:<x>", "volume:<x>",
    // "seek:<ms>", "play", "pause", "stop", "dispose".
    QStringList calls;
    QString filePath;
    QByteArray wavBytes;
    double speed = 1.0;
    double volume = 1.0;
    std::chrono::milliseconds position{0};
    bool disposed = false;
    // setSpeed throws while set.
    bool refuseSpeed = false;
    // Every call that changes the source or plays throws while set.
    bool refuseEverything = false;

    // Reports as the real player would.
    void reportPosition(std::chrono::milliseconds at);
    void reportDuration(std::optional<std::chrono::milliseconds> duration);
    void reportCompleted();

private:
    void refuseIfAsked() const;
    void setPlaying(bool playing);

    bool m_playing = false;
};

} // namespace corvella
