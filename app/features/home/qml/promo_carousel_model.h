#pragma once

#include "features/home/banners/promo_carousel_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

// The carousel's controller for its view, made with the view from the scope it sits in; it goes with the view,
// so that a load still running then shows nothing.
class PromoCarouselModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::PromoCarouselController *carousel READ carousel NOTIFY carouselChanged)
public:
    explicit PromoCarouselModel(QObject *parent = nullptr);

    PromoCarouselController *carousel() const { return m_carousel; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void carouselChanged();

private:
    PromoCarouselController *m_carousel = nullptr;
};

} // namespace corvella
