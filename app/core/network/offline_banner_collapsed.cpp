/*
 * Holds the flag for a folded banner and provides it to the scope; setting the value it already
 * has emits nothing, so a two-way binding cannot loop through stateChanged.
 */
#include "core/network/offline_banner_collapsed.h"

#include "connectivity/network_information_connectivity_source.h"
#include "core/config/env.h"
#include "core/network/backend_route.h"

#include <QElapsedTimer>

namespace corvella {

const Provider<OfflineBannerCollapsedNotifier> offlineBannerCollapsedProvider{"offlineBannerCollapsedProvider", [](ProviderScope &) {
    return std::make_unique<OfflineBannerCollapsedNotifier>();
}};

void OfflineBannerCollapsedNotifier::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    emit stateChanged();
}

} // namespace corvella
