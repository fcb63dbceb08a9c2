#include "api_test_harness.h"

#include "core/api/account_api.h"
#include "core/api/api_providers.h"
#include "core/api/assistant_api.h"
#include "core/api/import_api.h"
#include "core/api/note_text_api.h"
#include "core/api/notes_api.h"
#include "core/api/transcription_api.h"
#include "core/api/translation_api.h"
#include "core/device/device_providers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "keychain/in_memory_keychain_store.h"

#include <QTemporaryDir>

using namespace corvella;
using namespace corvella::test;

// The API providers over the app's own providers: the keychain's device id goes out with every call, a
// session the backend refuses for good raises sessionExpiredProvider, and every endpoint family calls
// through the scope's one ApiClient.
namespace {

using FamilyCall = std::function<QCoro::Task<void>(ProviderScope &)>;

// Awaits the task and drops both its result and whatever it throws, so that calls with different
// return types all fit the Task<void> of FamilyCall.
template<typename T>
QCoro::Task<void> settle(QCoro::Task<T> task)
{
    // Only what goes out counts here: the stand-in may refuse the made-up ids.
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// A scope over the stand-in with the app's device, keychain and session providers; signed in.
struct AppScope
{
    // Held by reference, so the fixture must be declared before the AppScope and outlive it.
    BackendFixture &backend;
    // Declared before scope and therefore destroyed after it: the folder still exists while the
    // scope tears down a BoxStore working in it.
    QTemporaryDir boxes;
    // Shared with the client's options, so a test can read the recorded requests while the client
    // keeps sending through the same object.
    std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
    ProviderScope scope;

    explicit AppScope(BackendFixture &fixture)
        : backend(fixture)
    {
        // Comes before anything is read from the scope, so that the device id comes from the
        // keychain seeded below and not from an earlier scope in this process.
        DeviceIdentity::resetForTesting();
        const QUrl url = backend.url();
        const QString key = backend.anonKey();
        // The factory holds copies of url, key and the shared pointer, so it does not lean on the
        // constructor's locals when the scope runs it. A member cannot be captured by plain name,
        // hence http = http.
        scope.overrideWith(supabaseClientProvider, [url, key, http = http](ProviderScope &) {
            BackendClientOptions options;
            options.url = url;
            options.publicKey = key;
            options.httpClient = http;
            // With no timed refresh, the refresh in the 401 test can only come from the 401
            // itself.
            options.auth.autoRefreshToken = false;
            return std::make_unique<BackendClient>(std::move(options));
        });
        scope.overrideWith(keychainStoreProvider, [](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto keychain = std::make_unique<InMemoryKeychainStore>();
            // Seeded before the store is handed over, which gives the device header a known value
            // to compare with.
            keychain->setItem(DeviceIdentity::keychainKey, QStringLiteral("device-from-keychain"));
            return keychain;
        });
        const QString boxFolder = boxes.path();
        scope.overrideWith(boxStoreProvider, [boxFolder](ProviderScope &) { return std::make_unique<BoxStore>(boxFolder); });
    }
    ~AppScope() { DeviceIdentity::resetForTesting(); }

    void signIn()
    {
        BackendClient &client = scope.read(supabaseClientProvider);
        run(client.initialize());
        const QString email = QStringLiteral("ada@example.com");
        // Must finish before latestCode() is asked below, because this request is what makes the
        // backend issue a code.
        run(client.auth().signInWithOtp(email));
        run(client.auth().verifyOtp(email, backend.latestCode(email), OtpType::email));
    }
};

} // namespace

// Lets the test table carry a std::function in a column. The macro has to stand at global scope,
// after the alias it names.
Q_DECLARE_METATYPE(FamilyCall)

class TestApiProviders : public QObject
{
    Q_OBJECT

private slots:
    void wiredToTheAppsProviders()
    {
        BackendFixture backend;
        QVERIFY(backend.start());
        AppScope app(backend);
        ProviderScope &scope = app.scope;
        app.signIn();
        NoteTextApi &api = scope.read(noteTextApiProvider);
        // Compares addresses: a second read must give the same object, not an equal new one.
        QCOMPARE(&scope.read(noteTextApiProvider), &api);

        // GIVEN a 401 whose refresh the backend refuses
        QVERIFY(backend.injectFault(QJsonObject{{"function", "refine"}, {"status", 401}}));
        // The 401 above makes the client try a refresh, and this fault refuses it. Both are
        // needed, since the flag stands for a session that cannot be renewed.
        QVERIFY(backend.injectFault(QJsonObject{{"path", "/auth/v1/token"}, {"status", 400}, {"body", QJsonObject{{"error", "invalid_grant"}}}}));
        // Signing in must leave the flag down, or the check after the call would prove nothing.
        QVERIFY(!scope.read(sessionExpiredProvider).value());

        // WHEN a call meets it THEN it fails and the session is flagged expired
        QVERIFY_THROWS_EXCEPTION(FunctionError, run(api.refine(QStringLiteral("en"), std::nullopt, QStringLiteral("x"))));
        QVERIFY(scope.read(sessionExpiredProvider).value());
        const QList<HttpRequest> sent = app.http->to(QStringLiteral("/functions/v1/refine"));
        // Exactly one request: after the refused refresh the call is not sent again.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Device-Id"), QByteArray("device-from-keychain"));
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Platform"), QByteArray("macos"));
    }

    // Each row pairs a call with the last path segment it should reach. The lambdas take the scope
    // as an argument because the rows are built before any AppScope exists.
    void everyFamilyCallsThroughTheAppsClient_data()
    {
        QTest::addColumn<FamilyCall>("call");
        QTest::addColumn<QString>("function");
        QTest::newRow("transcription") << FamilyCall([](ProviderScope &scope) {
            return settle(scope.read(transcriptionApiProvider).transcribe("hi", "en", "audio/mp4", 1));
        }) << "transcribe";
        QTest::newRow("note text") << FamilyCall([](ProviderScope &scope) {
            return settle(scope.read(noteTextApiProvider).generateTitle("some words"));
        }) << "title";
        QTest::newRow("notes") << FamilyCall([](ProviderScope &scope) {
            return settle(scope.read(notesApiProvider).search("budget"));
        }) << "search";
        QTest::newRow("assistant") << FamilyCall([](ProviderScope &scope) {
            return settle(scope.read(assistantApiProvider).chatSaveNote("Body", "Title"));
        }) << "chat-save-note";
        QTest::newRow("imports") << FamilyCall([](ProviderScope &scope) {
            // The content travels as base64 text, so "Doc" goes in as "RG9j".
            return settle(scope.read(importApiProvider).importDocument(QString::fromLatin1(QByteArray("Doc").toBase64()),
                                                                       "a.txt", "text/plain"));
        }) << "import-document";
        QTest::newRow("translation") << FamilyCall([](ProviderScope &scope) {
            return settle(scope.read(translationApiProvider).translateSaveNote("Me", "t1", "Them"));
        }) << "translate-save-note";
        QTest::newRow("account") << FamilyCall([](ProviderScope &scope) {
            return settle(scope.read(accountApiProvider).deleteAccount());
        }) << "account-delete";
    }

    void everyFamilyCallsThroughTheAppsClient()
    {
        QFETCH(FamilyCall, call);
        QFETCH(QString, function);
        BackendFixture backend;
        QVERIFY(backend.start());
        AppScope app(backend);
        app.signIn();

        // WHEN a family makes a call THEN it goes out with the origin headers of the app's one ApiClient
        run(call(app.scope));
        // The row supplies the end of the path: "title" looks for requests to
        // "/functions/v1/title".
        const QList<HttpRequest> sent = app.http->to(QStringLiteral("/functions/v1/") + function);
        // Guards first(), which needs a non-empty list. The number of requests is left open here.
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Device-Id"), QByteArray("device-from-keychain"));
    }
};

QTEST_GUILESS_MAIN(TestApiProviders)
#include "tst_api_providers.moc"
