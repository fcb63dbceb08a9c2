#pragma once

#include "audio/audio_player.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QTimer>

#include <memory>

class QAudioSink;

namespace corvella {

// The samples and format of a PCM WAV file held in memory.
struct PcmWav
{
    QAudioFormat format;
    QByteArray samples;

    // Throws AudioPlayerError unless the bytes are a RIFF/WAVE file of 8-, 16- or 32-bit integer PCM.
    static PcmWav parse(const QByteArray &bytes);
};

// Plays short PCM WAV sounds held in memory straight to the default output through QAudioSink, so it also
// sounds where Qt's media player lacks its media framework. Once every sample is handed over, the output is
// left to play what the sound server still holds, and the end is reported after that. Files and speeds other
// than 1 are refused.

class WavSoundPlayer : public AudioPlayer
{
    Q_OBJECT

public:
    explicit WavSoundPlayer(QObject *parent = nullptr);
    ~WavSoundPlayer() override;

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

private:
    void onStateChanged();
    void finish();
    void setPlaying(bool playing);
    void closeSink();

    PcmWav m_wav;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    // Runs out while the output plays what it still holds after the last sample was handed over.
    QTimer m_drain;
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_disposed = false;
};

} // namespace corvella
