#pragma once

#include "analytics/analytics_client.h"
#include "boxes/box_store.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "keychain/keychain_store.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "wake_lock/wake_lock.h"

namespace corvella {

// The app's one keychain store.
extern const Provider<KeychainStore> keychainStoreProvider;
// The app's small preferences file.
extern const Provider<Preferences> preferencesProvider;
// The key-value box store, in the app's data folder.
extern const Provider<BoxStore> boxStoreProvider;
// The usage-analytics client; the router reports every page that comes on top to it as a screen view.
extern const Provider<AnalyticsClient> analyticsClientProvider;
// The one FFmpeg runner of the app, so that every audio job is known to it and can be cancelled.
extern const Provider<FfmpegRunner> ffmpegRunnerProvider;
// The one wake lock of the app: each recording or transcription takes its own hold on it.
extern const Provider<WakeLock> wakeLockProvider;

} // namespace corvella
