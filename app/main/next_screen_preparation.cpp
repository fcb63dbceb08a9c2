#include "main/next_screen_preparation.h"

#include "core/router/app_routes.h"
#include "core/router/app_screens.h"
#include "router/router.h"

namespace corvella {

NextScreenPreparation::NextScreenPreparation(QQmlEngine &engine, const QUrl &screen, Router &router, QObject *parent)
    : QObject(parent)
    , m_component(new QQmlComponent(&engine, screen, QQmlComponent::Asynchronous, this))
{
    // A screen that fails to compile is reported by the router when it loads it; here it only stops waiting.
    connect(m_component, &QQmlComponent::statusChanged, this, [this](QQmlComponent::Status status) {
        if (status == QQmlComponent::Error)
            release();
    });
    connect(&router, &Router::locationChanged, this, [this, &router] {
        if (router.location() != kSplashLocation)
            release();
    });
    // The loader may have finished before the connection above was made, and then no change is announced.
    if (m_component->isError())
        release();
}

void NextScreenPreparation::release()
{
    // Later, so that a screen being created in the same turn of the event loop has taken its reference first.
    if (m_component)
        m_component->deleteLater();
    m_component = nullptr;
}

QUrl screenAfterSplash(bool hasSession)
{
    return QUrl(appScreenComponent(hasSession ? AppScreen::shell : AppScreen::login));
}

} // namespace corvella
