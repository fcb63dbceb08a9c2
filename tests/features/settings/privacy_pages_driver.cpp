// Drives the app lock and passkeys pages' Qt Quick test: a stored lock and a device-owner check the test
// answers, and the stand-in backend signed in with a security key in software.
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/app_lock/app_lock_controller.h"
#include "core/app_lock/app_lock_providers.h"
#include "core/passkeys/passkey_authenticators.h"
#include "core/passkeys/passkey_service.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "keychain/in_memory_keychain_store.h"
#include "local_auth/fake_local_authentication.h"
#include "passkeys/software_passkey_authenticator.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

class PrivacyPagesDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int lockPrompts READ lockPrompts)
public:
    explicit PrivacyPagesDriver(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    // Before the app lock is first read: its stored settings and whether this computer can keep a passcode.
    Q_INVOKABLE void installLock(bool enabled, int lockAfterSeconds, bool available)
    {
        if (!m_scope)
            return;
        m_scope->overrideWith(keychainStoreProvider, [enabled, lockAfterSeconds](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto keychain = std::make_unique<InMemoryKeychainStore>();
            keychain->setItem(AppLockController::enabledKey(), enabled ? QStringLiteral("true") : QStringLiteral("false"));
            keychain->setItem(AppLockController::lockAfterSecondsKey(), QString::number(lockAfterSeconds));
            return keychain;
        });
        m_scope->overrideWith(localAuthenticationProvider, [this, available](ProviderScope &) -> std::unique_ptr<LocalAuthentication> {
            auto fake = std::make_unique<FakeLocalAuthentication>();
            fake->supported = available;
            fake->holdAnswers();
            m_auth = fake.get();
            return fake;
        });
    }
    int lockPrompts() const { return m_auth ? int(m_auth->reasons.size()) : 0; }
    Q_INVOKABLE QString lastLockReason() const { return m_auth && !m_auth->reasons.isEmpty() ? m_auth->reasons.last() : QString(); }
    Q_INVOKABLE void answerLock(bool granted)
    {
        if (m_auth)
            m_auth->answer(granted);
    }

    // Before the passkeys are first read: a signed-in client of the stand-in and a key in software.
    Q_INVOKABLE bool installPasskeys()
    {
        if (!m_scope || !m_backend.start())
            return false;
        QString userId;
        auto client = test::signedInClient(m_backend, QStringLiteral("privacy-pages@example.com"), userId);
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        m_scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
        // The service names the stand-in as the web address, which the key's relying party must belong to.
        const QUrl origin = m_backend.url();
        m_scope->overrideWith(passkeyAuthenticatorProvider, [origin](ProviderScope &) -> std::unique_ptr<PasskeyAuthenticator> {
            return std::make_unique<SoftwarePasskeyAuthenticator>(origin, SoftwarePasskeyAuthenticator::Attestation::none);
        });
        m_scope->overrideWith(passkeyServiceProvider, [origin](ProviderScope &scope) {
            return std::make_unique<PasskeyService>(&scope.read(supabaseClientProvider).auth(),
                                                    &scope.read(passkeyAuthenticatorProvider), origin);
        });
        return !userId.isEmpty();
    }
    // The stand-in's passkey switch.
    Q_INVOKABLE bool setPasskeysOn(bool on)
    {
        return m_backend.requestJson("PUT", "/__hooks/passkeys", QJsonObject{{"enabled", on}}).status == 200;
    }

private:
    QPointer<ProviderScope> m_scope;
    FakeLocalAuthentication *m_auth = nullptr;
    test::BackendFixture m_backend;
};

void startPrivacyPagesTest()
{
    static QTemporaryDir dir;
    corvella::test::useUnreachableAppEnvironment(dir);
    qmlRegisterSingletonType<PrivacyPagesDriver>("PrivacyPagesTest", 1, 0, "PrivacyPagesDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new PrivacyPagesDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startPrivacyPagesTest)

#include "privacy_pages_driver.moc"
