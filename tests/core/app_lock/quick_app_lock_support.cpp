#include "core/app_listeners/app_listeners.h"
#include "core/app_lock/app_lock_providers.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/router/manual_auth_session_source.h"
#include "keychain/in_memory_keychain_store.h"
#include "lifecycle/fake_lifecycle_source.h"
#include "local_auth/fake_local_authentication.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the app lock's gate: a signed-in user, a stored lock that is on with a delay of 0, a
// device-owner check the test answers, and the app's lifecycle played by the test.
namespace {

using namespace corvella;

class AppLockTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int prompts READ prompts)
public:
    // Call before the gate is made.
    Q_INVOKABLE bool install(QObject *anyQmlObject)
    {
        ProviderScope *scope = ProviderScope::of(anyQmlObject);
        if (!scope)
            return false;
        // The quick tests' session source is a manual one, signed out.
        if (auto *session = qobject_cast<ManualAuthSessionSource *>(&scope->read(authSessionSourceProvider)))
            session->setSignedIn(true);
        scope->overrideWith(keychainStoreProvider, [](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto keychain = std::make_unique<InMemoryKeychainStore>();
            keychain->setItem(AppLockController::enabledKey(), QStringLiteral("true"));
            keychain->setItem(AppLockController::lockAfterSecondsKey(), QStringLiteral("0"));
            return keychain;
        });
        scope->overrideWith(localAuthenticationProvider, [this](ProviderScope &) -> std::unique_ptr<LocalAuthentication> {
            auto fake = std::make_unique<FakeLocalAuthentication>();
            fake->holdAnswers();
            m_auth = fake.get();
            return fake;
        });
        scope->overrideWith(appLifecycleProvider, [this](ProviderScope &) -> std::unique_ptr<LifecycleSource> {
            auto lifecycle = std::make_unique<FakeLifecycleSource>();
            m_lifecycle = lifecycle.get();
            return lifecycle;
        });
        return true;
    }
    int prompts() const { return m_auth ? int(m_auth->reasons.size()) : 0; }
    Q_INVOKABLE QString lastReason() const { return m_auth && !m_auth->reasons.isEmpty() ? m_auth->reasons.last() : QString(); }
    Q_INVOKABLE void answer(bool granted)
    {
        if (m_auth)
            m_auth->answer(granted);
    }
    // "resumed", "inactive", "hidden" or "paused".
    Q_INVOKABLE void setLifecycle(const QString &state)
    {
        if (!m_lifecycle)
            return;
        static const QHash<QString, AppLifecycleState> states{{"resumed", AppLifecycleState::resumed},
            {"inactive", AppLifecycleState::inactive}, {"hidden", AppLifecycleState::hidden},
            {"paused", AppLifecycleState::paused}};
        for (AppLifecycleState step : lifecycleTransition(m_lifecycle->state(), states.value(state)))
            m_lifecycle->setState(step);
    }
    // Opens the app's passcode prompt as a check would, waiting for one entry; `wrong` says the last was wrong.
    Q_INVOKABLE void openPrompt(QObject *anyQmlObject, bool wrong)
    {
        ProviderScope *scope = ProviderScope::of(anyQmlObject);
        if (!scope)
            return;
        PasscodePromptModel &prompt = scope->read(passcodePromptProvider);
        prompt.show({.reason = QStringLiteral("Unlock Corvella"),
                     .note = wrong ? PasscodePromptNote::wrong : PasscodePromptNote::none});
        m_answered = false;
        [[maybe_unused]] auto waiting = take(prompt);
    }
    Q_INVOKABLE void closePrompt(QObject *anyQmlObject)
    {
        if (ProviderScope *scope = ProviderScope::of(anyQmlObject))
            scope->read(passcodePromptProvider).close();
    }
    Q_INVOKABLE bool answered() const { return m_answered; }
    // The entry the prompt gave; "(cancelled)" when the person cancelled.
    Q_INVOKABLE QString lastEntry() const { return m_entry; }
    Q_INVOKABLE void useLanguage(const QString &code) { setCurrentAppLocale(code); }

private:
    QCoro::Task<void> take(PasscodePromptModel &prompt)
    {
        const std::optional<QString> entry = co_await prompt.nextEntry();
        m_entry = entry.value_or(QStringLiteral("(cancelled)"));
        m_answered = true;
    }

    bool m_answered = false;
    QString m_entry;
    QPointer<FakeLocalAuthentication> m_auth;
    QPointer<FakeLifecycleSource> m_lifecycle;
};

void installAppLockSupport()
{
    qmlRegisterSingletonInstance("AppLockTest", 1, 0, "AppLockSupport", new AppLockTestSupport);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAppLockSupport)

#include "quick_app_lock_support.moc"
