/*
 * Registers one object at application start that serves both as the desktop's URL handler and as a
 * QML singleton. A link opened through QDesktopServices lands in its list, and QML tests read that
 * list or empty it between cases. A test can also have it swap the keychain of a provider scope
 * for one held in memory.
 */
#include "core/providers/platform_providers.h"
#include "keychain/in_memory_keychain_store.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// Test support for the sign-in views: links they open are recorded here instead of reaching the browser, and
// the app language is kept in memory instead of the system keychain.
namespace {

class AuthTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
public:
    QStringList opened() const { return m_opened; }

    Q_INVOKABLE void clear()
    {
        m_opened.clear();
        emit openedChanged();
    }

    Q_INVOKABLE void useMemoryKeychain(QObject *anyQmlObject)
    {
        corvella::ProviderScope *scope = corvella::ProviderScope::of(anyQmlObject);
        if (!scope)
            return;
        // The factory fills the store before handing it over, so the first read of app_locale
        // already gives "en".
        scope->overrideWith(corvella::keychainStoreProvider, [](corvella::ProviderScope &) -> std::unique_ptr<corvella::KeychainStore> {
            auto store = std::make_unique<corvella::InMemoryKeychainStore>();
            store->setItem(QStringLiteral("app_locale"), QStringLiteral("en"));
            return store;
        });
    }

public slots:
    // Must stay an invokable slot with this name and a QUrl argument, because the URL handler
    // finds it by the string "open".
    void open(const QUrl &url)
    {
        m_opened.append(url.toString());
        emit openedChanged();
    }

signals:
    void openedChanged();

private:
    QStringList m_opened;
};

void installSupport()
{
    auto *support = new AuthTestSupport;
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), support, "open");
    qmlRegisterSingletonInstance("AuthTest", 1, 0, "AuthTestSupport", support);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installSupport)

#include "quick_link_recorder.moc"
