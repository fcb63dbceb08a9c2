// The onboarding views' Qt Quick test runs signed out, over an in-memory keychain, so the survey's answers and the language
// stay in the test; OnboardingTest reads back what was stored.
#include "core/providers/platform_providers.h"
#include "keychain/in_memory_keychain_store.h"
#include "providers/provider_scope.h"
#include "routed_view_test.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

class OnboardingTest : public QObject
{
    Q_OBJECT
public:
    explicit OnboardingTest(ProviderScope *scope)
    {
        // The app's environment, pointing at a backend that does not answer: nothing here reaches it.
        test::useRoutedViewTestScope(*scope, m_dir);
        scope->overrideWith(keychainStoreProvider, [this](ProviderScope &) {
            auto keychain = std::make_unique<InMemoryKeychainStore>();
            m_keychain = keychain.get();
            return keychain;
        });
    }

    // The stored text of a keychain item; empty when there is none.
    Q_INVOKABLE QString item(const QString &key) const { return m_keychain ? m_keychain->items().value(key) : QString(); }

private:
    const QTemporaryDir &m_dir = test::folderUntilExit();
    InMemoryKeychainStore *m_keychain = nullptr;
};

static void registerOnboardingTest()
{
    qmlRegisterSingletonType<OnboardingTest>("OnboardingTest", 1, 0, "OnboardingTest", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new OnboardingTest(ProviderScope::ofEngine(engine));
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerOnboardingTest)

#include "onboarding_quick_setup.moc"
