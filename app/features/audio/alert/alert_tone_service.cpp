/*
 * Defines the tone service's destructor and a provider that by default makes the service whose
 * play() is silent.
 */
#include "features/audio/alert/alert_tone_service.h"

#include "providers/provider_scope.h"

namespace corvella {

AlertToneService::~AlertToneService() = default;

const Provider<AlertToneService> alertToneServiceProvider{"alertToneServiceProvider",
    [](ProviderScope &) -> std::unique_ptr<AlertToneService> { return std::make_unique<SilentAlertToneService>(); }};

} // namespace corvella
