/*
 * Builds the audio service from the scope's runner and two callbacks, which look up configuration
 * and folder when called, not at construction.
 */
#include "domain/audio/enhance/audio_enhance_providers.h"

#include "app_folders/app_folders.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

const Provider<AudioEnhanceService> audioEnhanceServiceProvider{
    "audioEnhanceServiceProvider", [](ProviderScope &scope) {
        // A guarded pointer, so a job built after the config service is gone gets the defaults.
        const QPointer<AppConfigService> config = &scope.read(appConfigServiceProvider);
        return std::make_unique<AudioEnhanceService>(
            scope.read(ffmpegRunnerProvider),
            [config] { return config ? config->current() : AppConfig::defaults(); },
            [] { return AppFolders::standard().temporaryFolder(); });
    }};

} // namespace corvella
