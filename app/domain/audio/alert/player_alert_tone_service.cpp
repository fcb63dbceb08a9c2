#include "domain/audio/alert/player_alert_tone_service.h"

#include "audio/media_backend.h"
#include "domain/audio/alert/alert_tone_wav.h"
#include "providers/provider_scope.h"

namespace corvella {

PlayerAlertToneService::PlayerAlertToneService(AudioPlayerFactory makePlayer, QObject *parent)
    : AlertToneService(parent)
    , m_makePlayer(std::move(makePlayer))
{
}

PlayerAlertToneService::~PlayerAlertToneService()
{
    if (m_player)
        m_player->dispose();
}

void PlayerAlertToneService::play()
{
    // Nothing is logged either: a machine without sound would otherwise log on every silent stretch.
    try {
        if (!m_player)
            m_player = m_makePlayer();
        if (!m_player)
            return;
        // A fresh source each time, so that the beep starts over whatever an earlier call left behind.
        m_player->setWavBytes(doubleBeepWav());
        m_player->setVolume(kVolume);
        m_player->play();
    } catch (...) {
    }
}

} // namespace corvella
