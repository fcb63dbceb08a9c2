#include "main/next_screen_preparation.h"

#include "core/router/app_routes.h"
#include "core/router/app_screens.h"
#include "router/router.h"

namespace corvella {

NextScreenPreparation::NextScreenPreparation(QQmlEngine &engine, const QList<QUrl> &screens, Router &router,
                                             QObject *parent)
    : QObject(parent)
{
    for (const QUrl &screen : screens) {
        auto *component = new QQmlComponent(&engine, screen, QQmlComponent::Asynchronous, this);
        m_components.append(component);
        // A screen that fails to compile is reported by the router when it loads it; here it only stops waiting.
        connect(component, &QQmlComponent::statusChanged, this, [this, component](QQmlComponent::Status status) {
            if (status == QQmlComponent::Error)
                release(component);
            announceIfCompiled();
        });
    }
    connect(&router, &Router::locationChanged, this, [this, &router] {
        if (router.location() != kSplashLocation)
            releaseAll();
    });
    // The loader may have finished before the connections above were made, and then no change is announced.
    for (QQmlComponent *component : components()) {
        if (component->isError())
            release(component);
    }
    // Announced from the event loop, so that whoever made this has connected first.
    QMetaObject::invokeMethod(this, &NextScreenPreparation::announceIfCompiled, Qt::QueuedConnection);
}

bool NextScreenPreparation::compiled() const
{
    for (QQmlComponent *component : components()) {
        if (component->isLoading())
            return false;
    }
    return true;
}

void NextScreenPreparation::announceIfCompiled()
{
    if (m_announced || !compiled())
        return;
    m_announced = true;
    emit allCompiled();
}

QList<QQmlComponent *> NextScreenPreparation::components() const
{
    QList<QQmlComponent *> held;
    for (const QPointer<QQmlComponent> &component : m_components) {
        if (component)
            held.append(component);
    }
    return held;
}

void NextScreenPreparation::release(QQmlComponent *component)
{
    // Later, so that a screen being created in the same turn of the event loop has taken its reference first.
    if (m_components.removeAll(component) > 0)
        component->deleteLater();
}

void NextScreenPreparation::releaseAll()
{
    // Left before it was ready: nothing is announced any more.
    m_announced = true;
    for (QQmlComponent *component : components())
        release(component);
}

QList<QUrl> screensAfterSplash(bool hasSession)
{
    if (!hasSession)
        return {QUrl(appScreenComponent(AppScreen::login))};
    return {QUrl(appScreenComponent(AppScreen::shell)), QUrl(appShellSideNavComponent()),
            QUrl(appScreenComponent(AppScreen::home))};
}

} // namespace corvella
