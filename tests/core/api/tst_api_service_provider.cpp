/*
 * Tests apiServiceProvider in a scope where the client, keychain and box store are overridden and
 * the rest is the app's own. The single test signs in with a one-time code, scripts a 401 and a
 * refused refresh, and makes one call. It then checks the outcome from two sides: the flag in
 * sessionExpiredProvider and the request kept by the recording client.
 */
#include "api_test_harness.h"

#include "core/api/api_service_provider.h"
#include "core/device/device_providers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "keychain/in_memory_keychain_store.h"

#include <QTemporaryDir>

using namespace corvella;
using namespace corvella::test;

// apiServiceProvider over the app's own providers: the keychain's device id goes out with every call, and a
// session the backend refuses for good raises sessionExpiredProvider.
class TestApiServiceProvider : public QObject
{
    Q_OBJECT

private slots:
    void wiredToTheAppsProviders()
    {
        BackendFixture backend;
        QVERIFY(backend.start());
        // Declared before scope, so the folder is removed only after the scope and its BoxStore
        // are gone.
        QTemporaryDir boxes;
        // Clears the identity before the scope is used, so the id is read from the keychain seeded
        // below.
        DeviceIdentity::resetForTesting();

        // The test keeps its own share of this pointer to read the requests after the client has
        // sent them.
        auto http = std::make_shared<RecordingHttpClient>();
        ProviderScope scope;
        const QUrl url = backend.url();
        const QString key = backend.anonKey();
        scope.overrideWith(supabaseClientProvider, [url, key, http](ProviderScope &) {
            BackendClientOptions options;
            options.url = url;
            options.publicKey = key;
            options.httpClient = http;
            // Leaves the 401 as the one cause of a refresh in this test.
            options.auth.autoRefreshToken = false;
            return std::make_unique<BackendClient>(std::move(options));
        });
        scope.overrideWith(keychainStoreProvider, [](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto keychain = std::make_unique<InMemoryKeychainStore>();
            keychain->setItem(DeviceIdentity::keychainKey, QStringLiteral("device-from-keychain"));
            return keychain;
        });
        const QString boxFolder = boxes.path();
        scope.overrideWith(boxStoreProvider, [boxFolder](ProviderScope &) { return std::make_unique<BoxStore>(boxFolder); });

        BackendClient &client = scope.read(supabaseClientProvider);
        run(client.initialize());
        const QString email = QStringLiteral("ada@example.com");
        run(client.auth().signInWithOtp(email));
        // The code can be fetched only after signInWithOtp() has completed, so these two calls
        // cannot change places.
        run(client.auth().verifyOtp(email, backend.latestCode(email), OtpType::email));
        ApiService &api = scope.read(apiServiceProvider);
        // Same address on a second read: the scope keeps one ApiService.
        QCOMPARE(&scope.read(apiServiceProvider), &api);

        // GIVEN a 401 whose refresh the backend refuses
        QVERIFY(backend.injectFault(QJsonObject{{"function", "refine"}, {"status", 401}}));
        // Answers the refresh that the 401 sets off; a refresh that succeeded would not show a
        // session refused for good.
        QVERIFY(backend.injectFault(QJsonObject{{"path", "/auth/v1/token"}, {"status", 400}, {"body", QJsonObject{{"error", "invalid_grant"}}}}));
        // Shows that the flag is raised by the call below and not by signing in.
        QVERIFY(!scope.read(sessionExpiredProvider).value());

        // WHEN a call meets it THEN it fails and the session is flagged expired
        QVERIFY_THROWS_EXCEPTION(FunctionError, run(api.refine(QStringLiteral("en"), std::nullopt, QStringLiteral("x"))));
        QVERIFY(scope.read(sessionExpiredProvider).value());
        const QList<HttpRequest> sent = http->to(QStringLiteral("/functions/v1/refine"));
        // The failed call went out once and was not repeated after the refused refresh.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Device-Id"), QByteArray("device-from-keychain"));
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Platform"), QByteArray("macos"));
        // Leaves no device identity behind for whatever runs next in the process.
        DeviceIdentity::resetForTesting();
    }
};

QTEST_GUILESS_MAIN(TestApiServiceProvider)
#include "tst_api_service_provider.moc"
