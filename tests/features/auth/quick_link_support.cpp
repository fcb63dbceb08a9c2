/*
 * Replaces account linking and Google sign-in within a provider scope, so that QML tests can run
 * the linking sheet with no backend. A test calls install() with an object from its scope, acts on
 * the sheet, and compares the list of recorded calls. Linking operations succeed at once after
 * recording themselves, so only the successful path is played here.
 */
#include "features/auth/account_link_auth.h"
#include "features/auth/google_auth.h"
#include "google_sign_in/fake_google_sign_in.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the guest linking sheet: the auth service's linking operations are replaced by a recorder
// that the QML tests read, and Google by a chooser that hands over an account.
namespace {

class LinkTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY changed)

public:
    QStringList calls() const { return m_calls; }

    // Call before the sheet under test is created.
    Q_INVOKABLE void install(QObject *anyQmlObject)
    {
        // The scope is looked up from the given object. If there is none, no provider is replaced.
        corvella::ProviderScope *scope = corvella::ProviderScope::of(anyQmlObject);
        if (!scope)
            return;
        // The factory keeps a plain pointer to this object, which therefore has to outlive the
        // scope's use of the replacement.
        scope->overrideWith(corvella::accountLinkAuthProvider, [this](corvella::ProviderScope &) -> std::unique_ptr<corvella::AccountLinkAuth> {
            return std::make_unique<Auth>(this);
        });
        scope->overrideWith(corvella::googleSignInProvider, [](corvella::ProviderScope &) -> std::unique_ptr<corvella::GoogleSignIn> {
            // The tokens are fixed, so a Google link made with this account is recorded as "link
            // id".
            return std::make_unique<corvella::FakeGoogleSignIn>(corvella::GoogleAccountTokens{QStringLiteral("id"), QStringLiteral("access")});
        });
    }

    Q_INVOKABLE void clear()
    {
        m_calls.clear();
        emit changed();
    }

signals:
    void changed();

private:
    // Nested so that it can reach the private call list. The scope owns each instance through the
    // returned pointer, while the support object stays outside that ownership.
    class Auth : public corvella::AccountLinkAuth
    {
    public:
        explicit Auth(LinkTestSupport *support) : m_support(support) {}
        QCoro::Task<void> linkGoogle(corvella::GoogleAccountTokens tokens) override
        {
            record(QStringLiteral("link ") + tokens.idToken);
            // This makes the function a coroutine even though it awaits nothing. The task is
            // complete by the time the caller receives it.
            co_return;
        }
        QCoro::Task<void> changeEmail(QString email) override
        {
            record(QStringLiteral("change ") + email);
            co_return;
        }
        QCoro::Task<void> verifyEmailChange(QString email, QString code) override
        {
            record(QStringLiteral("verify ") + email + QLatin1Char(' ') + code);
            co_return;
        }
        QCoro::Task<void> resendEmailChange(QString email) override
        {
            record(QStringLiteral("resend ") + email);
            co_return;
        }

    private:
        void record(const QString &call)
        {
            // The entry goes in before the signal, so a QML binding that reads the list again
            // already sees it.
            m_support->m_calls.append(call);
            emit m_support->changed();
        }
        LinkTestSupport *m_support;
    };

    QStringList m_calls;
};

void installLinkSupport()
{
    qmlRegisterSingletonInstance("AuthTest", 1, 0, "LinkTestSupport", new LinkTestSupport);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installLinkSupport)

#include "quick_link_support.moc"
