/*
 * Gives QML pages access to the scope's router, which completion looks up and then follows through
 * its location signal. `open` remembers the location it leaves, and the location handler compares
 * later ones with it to emit `returned` once. Before completion, or without a provider scope, the
 * moves do nothing and `canGoBack` is false.
 */
#include "features/community/qml/community_routes.h"

#include "core/router/app_router.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

CommunityRoutes::CommunityRoutes(QObject *parent)
    : QObject(parent)
{
}

void CommunityRoutes::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    m_router = &scope->read(appRouterProvider).router();
    connect(m_router, &Router::locationChanged, this, [this] {
        emit canGoBackChanged();
        if (!m_openedFrom.isEmpty() && m_router->location() == m_openedFrom) {
            // Cleared before the signal, so a slot that calls `open` again keeps the location it
            // stores.
            m_openedFrom.clear();
            emit returned();
        }
    });
    emit canGoBackChanged();
}

bool CommunityRoutes::canGoBack() const { return m_router && m_router->canPop(); }

void CommunityRoutes::open(const QString &location)
{
    if (!m_router)
        return;
    m_openedFrom = m_router->location();
    m_router->push(location);
}

void CommunityRoutes::back()
{
    if (m_router)
        m_router->maybePop();
}

void CommunityRoutes::replaceWith(const QString &location)
{
    if (!m_router)
        return;
    m_router->pop();
    m_router->push(location);
}

void CommunityRoutes::go(const QString &location)
{
    if (m_router)
        m_router->go(location);
}

} // namespace corvella
