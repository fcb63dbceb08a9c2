#include "core/router/app_router.h"
#include "core/router/auth_change_notifier.h"
#include "core/router/backend_auth_session_source.h"
#include "core/router/service_app_config_access.h"
#include "router/navigator_key.h"

#include "core/analytics/analytics.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_routes.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

#include <QCoroTask>

namespace corvella {

AppRouter::AppRouter(AuthSessionSource &session, AppConfigAccess &config, Analytics *analytics, QObject *parent)
    : QObject(parent)
    , m_router(new Router(appRouterConfig(session, config), this))
    , m_refresh(new AuthChangeNotifier(session, this))
    , m_rootNavigatorKey(new NavigatorKey(m_router->rootNavigator(), this))
{
    connect(m_refresh, &AuthChangeNotifier::changed, m_router, &Router::refresh);
    if (analytics) {
        connect(m_router, &Router::pageShown, this, [analytics](const RoutePage &page) {
            // Analytics logs its own failures; navigation never waits for it.
            [[maybe_unused]] QCoro::Task<> reporting = analytics->logScreenView(page.name);
        });
    }
    m_router->start();
}

const Provider<AuthSessionSource> authSessionSourceProvider{"authSessionSourceProvider", [](ProviderScope &scope) -> std::unique_ptr<AuthSessionSource> {
    return std::make_unique<BackendAuthSessionSource>(scope.read(supabaseClientProvider).auth());
}};

const Provider<AppConfigAccess> appConfigAccessProvider{"appConfigAccessProvider", [](ProviderScope &scope) -> std::unique_ptr<AppConfigAccess> {
    return std::make_unique<ServiceAppConfigAccess>(scope.read(appConfigServiceProvider));
}};

const Provider<AppRouter> appRouterProvider{"appRouterProvider", [](ProviderScope &scope) {
    return std::make_unique<AppRouter>(scope.read(authSessionSourceProvider), scope.read(appConfigAccessProvider),
                                       &scope.read(analyticsProvider));
}};

} // namespace corvella
