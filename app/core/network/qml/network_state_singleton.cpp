/*
 * Exposes the combined network status and the banner flag to QML as one object. Reads and writes
 * are forwarded to the two notifiers and their change signals are passed on, so no copy of the
 * state is kept here. The notifiers come from the engine's provider scope, and the constructor
 * accepts null for either.
 */
#include "network_state_singleton.h"

namespace corvella {

NetworkStateSingleton::NetworkStateSingleton(NetworkStatusNotifier *status, OfflineBannerCollapsedNotifier *collapsed, QObject *parent)
    : QObject(parent)
    , m_status(status)
    , m_collapsed(collapsed)
{
    if (status)
        connect(status, &NetworkStatusNotifier::stateChanged, this, &NetworkStateSingleton::statusChanged);
    if (collapsed)
        connect(collapsed, &OfflineBannerCollapsedNotifier::stateChanged, this, &NetworkStateSingleton::offlineBannerCollapsedChanged);
}

NetworkStateSingleton *NetworkStateSingleton::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderScope *scope = ProviderScope::ofEngine(qmlEngine);
    if (!scope) {
        // An engine without the app's scope (a component rendered alone) gets a scope of its own.
        scope = new ProviderScope(qmlEngine);
        scope->attachTo(qmlEngine);
    }
    return new NetworkStateSingleton(&scope->read(networkStatusProvider), &scope->read(offlineBannerCollapsedProvider), qmlEngine);
}

QString NetworkStateSingleton::status() const
{
    // Without a notifier the status reads online, so a view shows no offline state.
    return m_status ? m_status->statusName() : networkStatusName(NetworkStatus::online);
}

bool NetworkStateSingleton::offlineBannerCollapsed() const
{
    return m_collapsed && m_collapsed->collapsed();
}

void NetworkStateSingleton::setOfflineBannerCollapsed(bool collapsed)
{
    if (m_collapsed)
        m_collapsed->setCollapsed(collapsed);
}

void NetworkStateSingleton::reportFailure()
{
    // Goes to the live triage notifier rather than through m_status, and does nothing when none
    // exists; the re-check is not forced, so the throttle applies.
    NetworkTriageNotifier::reportTransientFailure();
}

} // namespace corvella
