#include "promo_carousel_model.h"

#include "providers/provider_scope.h"

namespace corvella {

PromoCarouselModel::PromoCarouselModel(QObject *parent)
    : QObject(parent)
{
}

void PromoCarouselModel::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope) {
        // A view rendered alone gets a scope of its own.
        QQmlEngine *engine = qmlEngine(this);
        scope = new ProviderScope(engine);
        scope->attachTo(engine);
    }
    m_carousel = new PromoCarouselController(*scope, readSystemDeviceInfo, this);
    emit carouselChanged();
}

} // namespace corvella
