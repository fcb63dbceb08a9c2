#pragma once

#include "domain/audio/alert/alert_tone_service.h"
#include "audio/audio_player.h"
#include "providers/provider.h"

#include <QObject>

#include <memory>

namespace corvella {

// Plays nothing; the app's player-backed service takes its place.
class SilentAlertToneService : public AlertToneService
{
    Q_OBJECT
public:
    using AlertToneService::AlertToneService;
    void play() override {}
};

} // namespace corvella
