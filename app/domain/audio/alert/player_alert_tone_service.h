#pragma once

#include "domain/audio/alert/alert_tone_service.h"
#include "audio/audio_player.h"
#include "providers/provider.h"

#include <QObject>

#include <memory>

namespace corvella {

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

} // namespace corvella
