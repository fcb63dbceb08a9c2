#pragma once

#include "domain/audio/enhance/audio_enhance_service.h"
#include "providers/provider.h"

namespace corvella {

// The app's one AudioEnhanceService, over the app's FFmpeg runner, the current remote configuration and the
// private temporary folder.
extern const Provider<AudioEnhanceService> audioEnhanceServiceProvider;

} // namespace corvella
