#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"

#include "await_task.h"
#include "backend_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// The app's providers over the stand-in backend and a cache database in dir.
void useBackend(ProviderScope &scope, const test::BackendFixture &backend, const QString &dir)
{
    const QUrl url = backend.url();
    const QString key = backend.anonKey();
    scope.overrideWith(supabaseClientProvider, [url, key](ProviderScope &) {
        BackendClientOptions options;
        options.url = url;
        options.publicKey = key;
        options.sessionStorage = std::make_shared<InMemorySessionStorage>();
        return std::make_unique<BackendClient>(std::move(options));
    });
    scope.overrideWith(localCacheDbProvider, [dir](ProviderScope &) { return std::make_unique<LocalCacheDb>(dir); });
}

} // namespace

// The remote configuration fetched through the backend client from the stand-in, and kept for an offline start.
class TestAppConfigIntegration : public QObject
{
    Q_OBJECT

private slots:
    void switchesComeFromTheBackendAndSurviveAnOfflineStart()
    {
        test::BackendFixture backend;
        QVERIFY(backend.start());
        QVERIFY(backend.setAppConfig(QJsonObject{{"community_enabled", true},
                                                 {"community_as_tab", QJsonObject{{"macos", true}}},
                                                 {"guest_note_limit", 5},
                                                 {"audio_import_enabled", false}}));
        QTemporaryDir dir;

        // GIVEN the app online: the refresh reads the switches from "app-config"
        {
            ProviderScope scope;
            useBackend(scope, backend, dir.path());
            AppConfigService &service = scope.read(appConfigServiceProvider);
            awaitTask(service.refresh());
            QVERIFY(!service.isStale());
            QCOMPARE(service.current().guestNoteLimit, 5);
            QVERIFY(!service.current().audioImportEnabled);
            const RoutingConfig routing = scope.read(appConfigAccessProvider).current();
            QVERIFY(routing.communityEnabled);
            QVERIFY(routing.communityAsTab);
        }

        // WHEN the app starts again with the backend gone
        backend.stop();
        ProviderScope scope;
        useBackend(scope, backend, dir.path());
        AppConfigAccess &access = scope.read(appConfigAccessProvider);

        // THEN seeding finds the stored record and the switches hold
        QVERIFY(awaitTask(access.seedFromPersisted()));
        QVERIFY(access.current().communityEnabled);
        QVERIFY(access.current().communityAsTab);
        QCOMPARE(scope.read(appConfigServiceProvider).current().guestNoteLimit, 5);
    }

    void numbersAreReadAsTheBackendWroteThem()
    {
        test::BackendFixture backend;
        QVERIFY(backend.start());
        // A real written with its decimal point is not an integer: the limit stays at its default.
        QVERIFY(backend.injectFault(QJsonObject{{"function", "app-config"}, {"method", "GET"}, {"status", 200},
                                                {"text", R"({"guest_note_limit": 5.0, "upload_audio_kbps": 48})"},
                                                {"content_type", "application/json"}}));
        QTemporaryDir dir;
        ProviderScope scope;
        useBackend(scope, backend, dir.path());
        AppConfigService &service = scope.read(appConfigServiceProvider);
        awaitTask(service.refresh());
        QCOMPARE(service.current().guestNoteLimit, 0);
        QCOMPARE(service.current().uploadAudioKbps, 48);
        QVERIFY(!service.isStale());
    }

    void aFailedCallFallsBackAndStaysStale()
    {
        test::BackendFixture backend;
        QVERIFY(backend.start());
        QVERIFY(backend.injectFault(QJsonObject{{"function", "app-config"}, {"status", 503}}));
        QTemporaryDir dir;
        ProviderScope scope;
        useBackend(scope, backend, dir.path());
        AppConfigService &service = scope.read(appConfigServiceProvider);
        awaitTask(service.refresh());
        QVERIFY(service.isStale());
        QVERIFY(!service.current().audioImportEnabled);
    }
};

QTEST_GUILESS_MAIN(TestAppConfigIntegration)
#include "tst_app_config_integration.moc"
