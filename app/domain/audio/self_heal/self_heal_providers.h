#pragma once

#include "domain/audio/self_heal/missing_cloud_audio.h"
#include "providers/provider_scope.h"

namespace corvella {

// The notes the backend last listed as missing their cloud audio. The local audio store spares their
// recordings, which may be the only copy.
extern const Provider<MissingCloudAudio> missingCloudAudioProvider;

// Makes audioSelfHealProvider heal missing cloud audio instead of the idle default.
void installAudioSelfHeal(ProviderScope &scope);

} // namespace corvella
