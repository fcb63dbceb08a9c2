#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

namespace corvella {

class HomeSources;

// Whether the announcement carousel shows at least one banner. The home screen's layout follows it through
// HomeSources, which it is written into as well.
class HomeCarouselLive : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
public:
    explicit HomeCarouselLive(HomeSources *sources, QObject *parent = nullptr);

    bool value() const { return m_value; }
    void set(bool live);

signals:
    void valueChanged();

private:
    QPointer<HomeSources> m_sources;
    bool m_value = false;
};

extern const Provider<HomeCarouselLive> homeCarouselLiveProvider;

} // namespace corvella
