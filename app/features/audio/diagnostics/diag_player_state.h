#pragma once

#include "audio/audio_player.h"

#include <QObject>
#include <QString>

#include <memory>

namespace corvella {

// One file's player in the diagnostics section: its own audio player, play and pause, the position and
// length, and seeks from the waveform strip. A file that cannot be loaded stays silent at 0:00.
class DiagPlayerState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)

public:
    explicit DiagPlayerState(AudioPlayerFactory makePlayer, QObject *parent = nullptr);
    ~DiagPlayerState() override;

    QString filePath() const { return m_filePath; }
    // Loads the file once; a later path is ignored, since each preview gets a card of its own.
    void setFilePath(const QString &path);
    bool playing() const { return m_playing; }
    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs; }
    // The position over the length (a length of 0 counts as 1 ms), 0 … 1.
    double progress() const;
    QString positionText() const;
    QString durationText() const;

    Q_INVOKABLE void togglePlay();
    // Seeks to a fraction of the length; the position shows it at once, and the player's reports are set
    // aside until the seek has landed.
    Q_INVOKABLE void seekToFraction(double fraction);

signals:
    void changed();

private:
    AudioPlayerFactory m_makePlayer;
    std::unique_ptr<AudioPlayer> m_player;
    QString m_filePath;
    bool m_playing = false;
    bool m_seeking = false;
    qint64 m_seekTarget = 0;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
};

} // namespace corvella
