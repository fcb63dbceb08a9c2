#pragma once

#include "audio/audio_player.h"
#include "providers/provider.h"

#include <QObject>

#include <memory>

namespace corvella {

// Sounds a short double beep without blocking the caller. It never fails: a missing sound device or a
// player error is swallowed, because the beep is only a courtesy to a speaker who forgot the recorder.
class AlertToneService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AlertToneService() override;

    virtual void play() = 0;
};

// Plays nothing; the app's player-backed service takes its place.
class SilentAlertToneService : public AlertToneService
{
    Q_OBJECT
public:
    using AlertToneService::AlertToneService;
    void play() override {}
};

// Plays the generated beep from memory at 0.3 of full volume, through one player made on first use and
// kept for the life of the service. Each call starts the beep from its beginning.
class PlayerAlertToneService : public AlertToneService
{
    Q_OBJECT
public:
    static constexpr double kVolume = 0.3;

    explicit PlayerAlertToneService(AudioPlayerFactory makePlayer, QObject *parent = nullptr);
    ~PlayerAlertToneService() override;

    void play() override;

private:
    AudioPlayerFactory m_makePlayer;
    std::unique_ptr<AudioPlayer> m_player;
};

extern const Provider<AlertToneService> alertToneServiceProvider;

} // namespace corvella
