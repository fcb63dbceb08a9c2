#include "core/auth/session_keeping.h"
#include "core/router/manual_auth_session_source.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the session-keeping notice: plays the sign-in (the quick tests' session source is a manual
// one) and the keychain's answer to storing the session, as the session storage reports it.
namespace {

class SessionKeepingTestSupport : public QObject
{
    Q_OBJECT
public:
    // The keychain took (true) or refused (false) the latest store of the session.
    Q_INVOKABLE void sessionStored(QObject *anyQmlObject, bool stored)
    {
        if (corvella::ProviderScope *scope = corvella::ProviderScope::of(anyQmlObject))
            scope->read(corvella::sessionKeepingProvider).report(stored);
    }
    Q_INVOKABLE void setSignedIn(QObject *anyQmlObject, bool signedIn)
    {
        corvella::ProviderScope *scope = corvella::ProviderScope::of(anyQmlObject);
        if (!scope)
            return;
        auto *session = qobject_cast<corvella::ManualAuthSessionSource *>(&scope->read(corvella::authSessionSourceProvider));
        if (session)
            session->setSignedIn(signedIn);
    }
    // "en" or "my"; empty follows the system again.
    Q_INVOKABLE void useLanguage(const QString &code)
    {
        corvella::setCurrentAppLocale(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    }
};

void installSessionKeepingSupport()
{
    qmlRegisterSingletonInstance("SessionKeepingTest", 1, 0, "SessionKeepingSupport", new SessionKeepingTestSupport);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installSessionKeepingSupport)

#include "quick_session_keeping_support.moc"
