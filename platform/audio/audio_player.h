#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace corvella {

// The player refused a request (a speed it cannot play, a source it cannot open).
// Its destructor is defined in one place, so that its type information is the app library's alone and the
// app catches what the media module throws on any standard library.
class AudioPlayerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    ~AudioPlayerError() override;
};

// Plays one source at a time: a file, or WAV bytes held in memory. Lives in the thread that made it; its
// reports arrive there as signals. After dispose() it plays nothing and reports nothing.
class AudioPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioPlayer() override;

    // Replaces the source; playback stays paused until play(). Throws AudioPlayerError.
    virtual void setFilePath(const QString &path) = 0;
    // WAV bytes that the player keeps for as long as they are its source. Throws AudioPlayerError.
    virtual void setWavBytes(const QByteArray &bytes) = 0;
    // 1.0 is normal speed. Throws AudioPlayerError for a speed the player cannot play.
    virtual void setSpeed(double speed) = 0;
    // From 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Lets go of the device and the source; nothing is reported afterwards.
    virtual void dispose() = 0;

    virtual bool isPlaying() const = 0;

Q_SIGNALS:
    void playingChanged(bool playing);
    // The source played to its end. The player stops there; whoever owns it decides what comes next.
    void completed();
    void positionChanged(std::chrono::milliseconds position);
    // The length of the source once known; none while it is not.
    void durationChanged(std::optional<std::chrono::milliseconds> duration);
};

// Makes a player; the app's makes the Qt Multimedia one, tests give a fake.
using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

} // namespace corvella
