#pragma once

#include "core/app_update/app_update_info.h"
#include "core/app_update/app_updater.h"
#include "core/utils/external_link.h"

namespace corvella {

// Starts an update: through the host's updater when it runs (and it has one ready, or the link is not
// preferred, or there is no link), else by opening the record's link outside the app. Only an absolute https
// address is opened: the link comes from the backend, and the app never downloads or runs anything itself.
// True when an update was started or its page opened.
QCoro::Task<bool> startAppUpdate(AppUpdateInfo info, bool preferLink, AppUpdater *updater, UrlOpener opener);

} // namespace corvella
