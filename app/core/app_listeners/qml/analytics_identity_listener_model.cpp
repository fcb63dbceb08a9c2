#include "core/app_listeners/qml/analytics_identity_listener_model.h"

#include "core/analytics/analytics.h"
#include "core/analytics/analytics_identity.h"
#include "core/analytics/analytics_profile_source.h"
#include "core/app_listeners/qml/listener_model_scope.h"
#include "core/session/session_providers.h"

namespace corvella {

AnalyticsIdentityListenerModel::AnalyticsIdentityListenerModel(QObject *parent)
    : QObject(parent)
{
}

void AnalyticsIdentityListenerModel::componentComplete()
{
    ProviderScope *scope = listenerModelScope(this);
    if (!scope)
        return;
    // A view rendered without a backend has no sign-ins to follow.
    AuthStateNotifier *auth = readListenerSource(*scope, authStateProvider);
    if (!auth)
        return;
    m_identity = new AnalyticsIdentity(scope->read(analyticsProvider), *auth, scope->read(analyticsProfileSourceProvider), {}, this);
}

} // namespace corvella
