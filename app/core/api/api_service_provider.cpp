/*
 * Builds the ApiService from objects of the provider scope, wrapping each in a small callback that
 * runs only when the service needs it.
 */
#include "core/api/api_service_provider.h"

#include "core/device/device_providers.h"
#include "core/network/backend_route.h"
#include "core/network/network_triage_notifier.h"
#include "core/session/session_providers.h"

#include <QPointer>

namespace corvella {

const Provider<ApiService> apiServiceProvider{"apiServiceProvider", [](ProviderScope &scope) {
    DeviceIdentity &identity = scope.read(deviceIdentityProvider);
    QPointer<SessionExpiredNotifier> sessionExpired(&scope.read(sessionExpiredProvider));
    ApiServiceOptions options;
    // Captured by reference, so the identity must outlive the service.
    options.deviceId = [&identity] { return identity.deviceId(); };
    options.reportTransientFailure = [] { NetworkTriageNotifier::reportTransientFailure(); };
    // The guarded pointer makes a late report do nothing once the notifier is gone.
    options.raiseSessionExpired = [sessionExpired] {
        if (sessionExpired)
            sessionExpired->set(true);
    };
    options.rewriteUrl = [](const QUrl &url) { return BackendRoute::instance().rewrite(url); };
    return std::make_unique<ApiService>(scope.read(supabaseClientProvider), std::move(options));
}};

} // namespace corvella
