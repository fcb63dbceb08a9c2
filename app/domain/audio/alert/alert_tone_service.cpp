#include "domain/audio/alert/alert_tone_service.h"
#include "domain/audio/alert/player_alert_tone_service.h"

#include "audio/media_backend.h"
#include "domain/audio/alert/alert_tone_wav.h"
#include "providers/provider_scope.h"

namespace corvella {

AlertToneService::~AlertToneService() = default;

const Provider<AlertToneService> alertToneServiceProvider{"alertToneServiceProvider",
    [](ProviderScope &) -> std::unique_ptr<AlertToneService> {
        // Straight to the sound server rather than through the media player: the media player needs a complete
        // media framework (GStreamer on Linux), which a machine may lack, and the beep should sound anyway.
        return std::make_unique<PlayerAlertToneService>(makeSoundPlayer);
    }};

} // namespace corvella
