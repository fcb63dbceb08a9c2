#pragma once

#include "audio/audio_capture.h"
#include "audio/audio_player.h"
#include "audio/unavailable_audio_capture.h"

namespace corvella {

// Stands in for the media module's player where the module cannot be loaded: like a player whose media
// framework is incomplete, it refuses every source and speed with the reason, and does nothing else.
class UnavailableAudioPlayer : public AudioPlayer
{
    Q_OBJECT

public:
    explicit UnavailableAudioPlayer(QString reason, QObject *parent = nullptr);

    void setFilePath(const QString &path) override;
    void setWavBytes(const QByteArray &bytes) override;
    void setSpeed(double speed) override;
    void setVolume(double) override {}
    void seek(std::chrono::milliseconds) override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    void dispose() override {}
    bool isPlaying() const override { return false; }

private:
    [[noreturn]] void refuse() const;

    QString m_reason;
};

} // namespace corvella
