// Sets up the app's providers for the search views' Qt Quick tests: a backend where nothing answers, a smart
// search that records its queries, and notes on this device kept in memory.
#include "core/router/app_router.h"
#include "features/search/providers/device_search_providers.h"
#include "features/search/providers/search_provider.h"
#include "providers/provider_scope.h"
#include "router/router.h"
#include "search_test_notes.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

class MemorySource : public DeviceSearchSource
{
public:
    QCoro::Task<QList<Note>> notes() override
    {
        co_return QList<Note>{test::searchNote("n1", "Budget review"), test::searchNote("n2", "Holiday plan")};
    }
    // No list rather than an empty one, as there is no word index here to narrow the notes down.
    QCoro::Task<std::optional<QStringList>> candidateIds(QStringList) override { co_return std::nullopt; }
};

} // namespace

class SearchDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList requests READ requests NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
public:
    explicit SearchDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // m_dir is bound by its default initialiser before this body runs, so it can be used here.
        test::useUnreachableAppEnvironment(m_dir);

        m_scope->overrideWith(searchBackendProvider, [this](ProviderScope &) {
            return std::make_unique<SearchBackend>(SearchBackend{[this](QString query) -> QCoro::Task<SmartSearchResponse> {
                // Kept before the empty answer is given, and announced at once so that QML
                // bindings on requests read it again.
                m_requests << query;
                emit changed();
                co_return SmartSearchResponse{};
            }});
        });
        m_scope->overrideWith(searchDeviceSourceProvider,
                              [](ProviderScope &) { return std::unique_ptr<DeviceSearchSource>(new MemorySource); });
        m_scope->overrideWith(searchLibraryRevisionProvider,
                              [](ProviderScope &) { return std::make_unique<SearchLibraryRevisionNotifier>(); });
        // Both properties share one signal, so a change of the query is passed on through it. This
        // read comes after the overrides above.
        connect(&m_scope->read(searchQueryProvider), &SearchQueryNotifier::changed, this, &SearchDriver::changed);
    }

    QStringList requests() const { return m_requests; }
    QString query() const { return m_scope->read(searchQueryProvider).value(); }
    // A call and not a property: nothing announces a change of location, so a test has to ask
    // again.
    Q_INVOKABLE QString location() { return m_scope->read(appRouterProvider).router().location(); }
    Q_INVOKABLE void reset()
    {
        // Forgets the requests only; the query and the location stay as they are.
        m_requests.clear();
        emit changed();
    }

signals:
    void changed();

private:
    ProviderScope *m_scope;
    const QTemporaryDir &m_dir = test::folderUntilExit();
    QStringList m_requests;
};

static void registerSearchDriver()
{
    // The callback runs when QML first uses SearchDriver, and the overrides start then, so a test
    // should touch it before a view reads those providers. The engine owns the object returned.
    qmlRegisterSingletonType<SearchDriver>("SearchTest", 1, 0, "SearchDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new SearchDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs as the application object is created, so the type is known before any QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerSearchDriver)

#include "search_quick_driver.moc"
