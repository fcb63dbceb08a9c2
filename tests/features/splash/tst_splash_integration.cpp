#include "features/splash/splash_controller.h"

#include "await_task.h"
#include "backend_fixture.h"
#include "connectivity/fake_connectivity_source.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// The app's providers over the stand-in backend, a session store and a cache database that outlive one run.
void useBackend(ProviderScope &scope, const test::BackendFixture &backend, std::shared_ptr<SessionStorage> storage,
                const QString &cacheDir)
{
    const QUrl url = backend.url();
    const QString key = backend.anonKey();
    scope.overrideWith(supabaseClientProvider, [url, key, storage](ProviderScope &) {
        BackendClientOptions options;
        options.url = url;
        options.publicKey = key;
        options.sessionStorage = storage;
        options.auth.autoRefreshToken = false;
        return std::make_unique<BackendClient>(std::move(options));
    });
    scope.overrideWith(localCacheDbProvider, [cacheDir](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheDir); });
}

struct SplashRun
{
    QStringList wentTo;
    QtSplashTimers timers;
    std::unique_ptr<SplashController> splash;

    void start(ProviderScope &scope, ConnectivitySource &connectivity)
    {
        splash = std::make_unique<SplashController>(SplashController::Deps{
            scope.read(appConfigAccessProvider), scope.read(authSessionSourceProvider), connectivity, timers,
            [this](const QString &location) { wentTo << location; }});
        splash->start();
    }
};

} // namespace

// The splash over the app's real providers: the session restored by the backend client decides where it goes,
// the configuration comes from the stand-in, and a later start without the backend still has it.
class TestSplashIntegration : public QObject
{
    Q_OBJECT

private slots:
    void configurationAndSessionFromTheBackendThenAnOfflineStart()
    {
        test::BackendFixture backend;
        QVERIFY(backend.start());
        QVERIFY(backend.setAppConfig(QJsonObject{{"community_enabled", true}, {"community_as_tab", true}}));
        const QJsonObject signedIn = backend.signInSession(QStringLiteral("ada@example.com"));
        QVERIFY(!signedIn.isEmpty());
        auto storage = std::make_shared<InMemorySessionStorage>();
        awaitTask(storage->persistSession(QString::fromUtf8(QJsonDocument(signedIn).toJson(QJsonDocument::Compact))));
        QTemporaryDir cache;

        // GIVEN a start online with a stored session
        {
            ProviderScope scope;
            useBackend(scope, backend, storage, cache.path());
            awaitTask(initializeBackendClient(scope));
            FakeConnectivitySource online;
            SplashRun run;
            run.start(scope, online);

            // THEN the splash goes home, with the switches fetched from the backend
            QTRY_COMPARE_WITH_TIMEOUT(run.wentTo, QStringList{QStringLiteral("/")}, 5000);
            QVERIFY(scope.read(appConfigAccessProvider).current().communityEnabled);
            QVERIFY(scope.read(appConfigAccessProvider).current().communityAsTab);
        }

        // WHEN the next start finds neither the backend nor a session
        backend.stop();
        awaitTask(storage->removePersistedSession());
        ProviderScope scope;
        useBackend(scope, backend, storage, cache.path());
        awaitTask(initializeBackendClient(scope));
        FakeConnectivitySource offline({ConnectionKind::none});
        SplashRun run;
        run.start(scope, offline);

        // THEN it goes to sign-in, and the stored switches hold
        QTRY_COMPARE_WITH_TIMEOUT(run.wentTo, QStringList{QStringLiteral("/auth/login")}, 5000);
        QVERIFY(scope.read(appConfigAccessProvider).current().communityEnabled);
        QVERIFY(scope.read(appConfigAccessProvider).current().communityAsTab);
    }
};

QTEST_GUILESS_MAIN(TestSplashIntegration)
#include "tst_splash_integration.moc"
