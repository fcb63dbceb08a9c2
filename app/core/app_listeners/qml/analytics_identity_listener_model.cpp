#include "core/app_listeners/qml/analytics_identity_listener_model.h"

#include "core/analytics/analytics.h"
#include "core/analytics/analytics_identity.h"
#include "core/analytics/analytics_profile_source.h"
#include "core/app_listeners/qml/listener_model_scope.h"
#include "core/session/session_providers.h"

#include <QTimer>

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
    AnalyticsProfileSource *profile = readListenerSource(*scope, analyticsProfileSourceProvider);
    if (!auth || !profile)
        return;
    m_scope = scope;
    m_identity = new AnalyticsIdentity(scope->read(analyticsProvider), *auth, *profile, {}, this);
    followProfileSource(profile);
}

void AnalyticsIdentityListenerModel::followProfileSource(AnalyticsProfileSource *profile)
{
    // The source goes with the profile when a sign-out starts the profile over; the next one is read once the
    // scope has finished disposing.
    connect(profile, &QObject::destroyed, this, [this] {
        QTimer::singleShot(0, this, [this] {
            AnalyticsProfileSource *next = m_scope ? readListenerSource(*m_scope, analyticsProfileSourceProvider) : nullptr;
            if (!next || !m_identity)
                return;
            m_identity->setProfileSource(*next);
            followProfileSource(next);
        });
    });
}

} // namespace corvella
