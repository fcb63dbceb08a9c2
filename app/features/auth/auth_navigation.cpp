/*
 * Turns the sign-in screens' moves into calls on the app's router. The router is looked up through
 * the provider scope at the time of each move, and when the scope is gone or the lookup throws,
 * the move is dropped and the caller is not told.
 */
#include "features/auth/auth_navigation.h"

#include "core/router/app_router.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

// The app's router, read when first needed so that building a screen never builds the router.
class RouterNavigation : public AuthNavigation
{
public:
    explicit RouterNavigation(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    void push(const QString &location, const QVariant &extra) override
    {
        if (Router *router = this->router())
            router->push(location, extra);
    }
    void go(const QString &location) override
    {
        if (Router *router = this->router())
            router->go(location);
    }
    void pop() override
    {
        if (Router *router = this->router())
            router->pop();
    }

private:
    Router *router()
    {
        // The guarded pointer turns null when the scope is destroyed, so a late move ends here
        // without a log line, unlike a lookup that fails.
        if (!m_scope)
            return nullptr;
        try {
            return &m_scope->read(appRouterProvider).router();
        } catch (...) {
            logLine(QStringLiteral("Login"), QStringLiteral("no router: ") + currentExceptionText());
            return nullptr;
        }
    }

    QPointer<ProviderScope> m_scope;
};

} // namespace

AuthNavigation::~AuthNavigation() = default;

const Provider<AuthNavigation> authNavigationProvider{"authNavigationProvider", [](ProviderScope &scope) -> std::unique_ptr<AuthNavigation> {
    return std::make_unique<RouterNavigation>(scope);
}};

} // namespace corvella
