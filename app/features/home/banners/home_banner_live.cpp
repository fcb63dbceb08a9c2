/*
 * Holds the carousel's live flag and passes each set call on to HomeSources, even one that changes
 * nothing, while valueChanged is emitted for a real change alone.
 */
#include "features/home/banners/home_banner_live.h"

#include "features/home/home_sources.h"

namespace corvella {

HomeCarouselLive::HomeCarouselLive(HomeSources *sources, QObject *parent)
    : QObject(parent)
    , m_sources(sources)
{
}

void HomeCarouselLive::set(bool live)
{
    if (m_sources)
        m_sources->setCarouselLive(live);
    if (live == m_value)
        return;
    m_value = live;
    emit valueChanged();
}

const Provider<HomeCarouselLive> homeCarouselLiveProvider{"homeCarouselLiveProvider", [](ProviderScope &scope) {
    return std::make_unique<HomeCarouselLive>(&scope.read(homeSourcesProvider));
}};

} // namespace corvella
