#pragma once

#include "core/router/app_config_access.h"
#include "core/router/auth_session_source.h"
#include "core/router/auth_change_notifier.h"
#include "providers/provider_scope.h"
#include "router/navigator_model.h"
#include "router/navigator_key.h"
#include "router/router.h"

#include <QObject>

namespace corvella {

class Analytics;

// The app's single router (`appRouter`) with its refresh notifier and `rootNavigatorKey`. Created once and
// kept for the life of the process; it starts on "/splash".
class AppRouter : public QObject
{
    Q_OBJECT
public:
    // analytics, when set, receives a screen view for every page that comes on top.
    AppRouter(AuthSessionSource &session, AppConfigAccess &config, Analytics *analytics = nullptr,
        QObject *parent = nullptr);

    Router &router() { return *m_router; }
    NavigatorKey &rootNavigatorKey() { return *m_rootNavigatorKey; }

private:
    Router *m_router;
    AuthChangeNotifier *m_refresh;
    NavigatorKey *m_rootNavigatorKey;
};

// The backend client's session, as routing and the splash see it.
extern const Provider<AuthSessionSource> authSessionSourceProvider;
// The remote configuration, as routing and the splash use it.
extern const Provider<AppConfigAccess> appConfigAccessProvider;
extern const Provider<AppRouter> appRouterProvider;

} // namespace corvella
