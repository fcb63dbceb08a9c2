#pragma once

#include "core/api/api_service.h"
#include "providers/provider_scope.h"

namespace corvella {

// The app's one ApiService: the process-wide backend client, the device id of the app's keychain, network
// triage for transient failures, the session-expired flag and the fallback route for hand-built URLs.
extern const Provider<ApiService> apiServiceProvider;

} // namespace corvella
