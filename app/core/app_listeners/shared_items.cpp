#include "core/app_listeners/shared_items.h"

namespace corvella {

void PendingSharedAudioPathNotifier::set(std::optional<QString> path)
{
    if (path == m_path)
        return;
    m_path = std::move(path);
    emit pathChanged();
}

void PendingSharedRouteNotifier::set(std::optional<PendingSharedRoute> route)
{
    if (route == m_route)
        return;
    m_route = std::move(route);
    emit routeChanged();
}

const Provider<PendingSharedAudioPathNotifier> pendingSharedAudioPathProvider{"pendingSharedAudioPathProvider",
    [](ProviderScope &) { return std::make_unique<PendingSharedAudioPathNotifier>(); }};
const Provider<PendingSharedRouteNotifier> pendingSharedRouteProvider{"pendingSharedRouteProvider",
    [](ProviderScope &) { return std::make_unique<PendingSharedRouteNotifier>(); }};

} // namespace corvella
