/*
 * Holds at most one shared document; setting an equal route emits nothing, so sharing the same
 * document again needs a clear between.
 */
#include "core/app_listeners/pending_shared_route.h"



namespace corvella {

void PendingSharedRouteNotifier::set(std::optional<PendingSharedRoute> route)
{
    if (route == m_route)
        return;
    m_route = std::move(route);
    emit routeChanged();
}

const Provider<PendingSharedRouteNotifier> pendingSharedRouteProvider{"pendingSharedRouteProvider",
    [](ProviderScope &) { return std::make_unique<PendingSharedRouteNotifier>(); }};

} // namespace corvella
