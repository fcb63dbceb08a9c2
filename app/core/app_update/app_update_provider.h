#pragma once

#include "core/app_update/app_update_notifier.h"
#include "core/app_update/app_updater.h"
#include "providers/provider.h"

namespace corvella {

// The app's one update check, over the backend client, started on first read with this build's version.
extern const Provider<AppUpdateNotifier> appUpdateProvider;
// The host's updater; this desktop has none.
extern const Provider<AppUpdater> appUpdaterProvider;

} // namespace corvella
