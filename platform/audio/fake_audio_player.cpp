/*
 * Records requests as text in calls and keeps the accepted values in public fields, without
 * producing sound. Refusals throw AudioPlayerError, and playing, pausing, stopping and reaching
 * the end go through setPlaying(), so playingChanged goes out only on a real change.
 */
#include "audio/fake_audio_player.h"

namespace corvella {

void FakeAudioPlayer::refuseIfAsked() const
{
    if (refuseEverything)
        throw AudioPlayerError("refused");
}

void FakeAudioPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void FakeAudioPlayer::setFilePath(const QString &path)
{
    // Checked before anything is recorded, so a refused source leaves calls and the previous
    // source as they were.
    refuseIfAsked();
    calls << QStringLiteral("file:") + path;
    filePath = path;
    wavBytes.clear();
}

void FakeAudioPlayer::setWavBytes(const QByteArray &bytes)
{
    refuseIfAsked();
    calls << QStringLiteral("wav:%1").arg(bytes.size());
    wavBytes = bytes;
    filePath.clear();
}

void FakeAudioPlayer::setSpeed(double value)
{
    // Recorded before the refusal, unlike a source: a refused 1.5 still leaves "speed:1.5" in
    // calls while speed keeps its old value.
    calls << QStringLiteral("speed:%1").arg(value);
    if (refuseSpeed || refuseEverything)
        throw AudioPlayerError("speed refused");
    speed = value;
}

void FakeAudioPlayer::setVolume(double value)
{
    refuseIfAsked();
    calls << QStringLiteral("volume:%1").arg(value);
    volume = value;
}

void FakeAudioPlayer::seek(std::chrono::milliseconds at)
{
    calls << QStringLiteral("seek:%1").arg(at.count());
    position = at;
}

void FakeAudioPlayer::play()
{
    refuseIfAsked();
    calls << QStringLiteral("play");
    setPlaying(true);
}

void FakeAudioPlayer::pause()
{
    calls << QStringLiteral("pause");
    setPlaying(false);
}

void FakeAudioPlayer::stop()
{
    calls << QStringLiteral("stop");
    refuseIfAsked();
    setPlaying(false);
}

void FakeAudioPlayer::dispose()
{
    calls << QStringLiteral("dispose");
    disposed = true;
    // Set directly rather than through setPlaying(), which would emit playingChanged during
    // disposal.
    m_playing = false;
}

void FakeAudioPlayer::reportPosition(std::chrono::milliseconds at)
{
    position = at;
    emit positionChanged(at);
}

void FakeAudioPlayer::reportDuration(std::optional<std::chrono::milliseconds> duration)
{
    emit durationChanged(duration);
}

void FakeAudioPlayer::reportCompleted()
{
    // Stopped before completed() goes out, so a receiver that calls play() from there causes a
    // fresh playingChanged(true).
    setPlaying(false);
    emit completed();
}

} // namespace corvella
