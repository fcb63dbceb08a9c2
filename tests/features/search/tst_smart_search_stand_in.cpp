#include "await_task.h"
#include "backend_fixture.h"
#include "connectivity/fake_connectivity_source.h"
#include "core/api/api_client.h"
#include "core/api/notes_api.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "features/search/providers/search_provider.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Sends through the network and counts the smart-search requests sent and answered.
class CountingHttpClient : public HttpClient
{
public:
    int searches = 0;
    int searchesAnswered = 0;

    QNetworkReply *send(HttpRequest request) override
    {
        const bool search = request.request.url().path().endsWith(QLatin1String("/functions/v1/search"));
        QNetworkReply *reply = m_inner.send(std::move(request));
        if (search) {
            ++searches;
            QObject::connect(reply, &QNetworkReply::finished, [this] { ++searchesAnswered; });
        }
        return reply;
    }

private:
    NetworkHttpClient m_inner;
};

QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("device-search-test");
}

QStringList idsOf(const QList<SearchResult> &results)
{
    QStringList ids;
    for (const SearchResult &result : results)
        ids << result.id;
    return ids;
}

} // namespace

// The search screen's outcome against the stand-in backend, through the app's own API service and client: hits
// by meaning, and each fallback as the real server would cause it.
class TestSmartSearchStandIn : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    std::shared_ptr<CountingHttpClient> m_http;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<NotesApi> m_api;
    std::unique_ptr<FakeConnectivitySource> m_connectivitySource;
    std::unique_ptr<ConnectivityNotifier> m_connectivity;
    std::unique_ptr<IsOnlineNotifier> m_online;
    std::unique_ptr<SearchQueryNotifier> m_query;
    std::unique_ptr<SearchResultsNotifier> m_results;
    QString m_aliceToken;

    QString createNote(const QString &token, const QString &title, const QString &text)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/notes",
                                                 QJsonObject{{"title", title}, {"original_text", text}, {"refined_text", text}},
                                                 token, Headers{{"Prefer", "return=representation"}});
        return reply.array().first().toObject().value("id").toString();
    }

    // Sets the query and waits for its outcome (the smart search gives up after 8 s).
    SearchOutcome outcomeOf(const QString &query)
    {
        m_query->set(query);
        if (!QTest::qWaitFor([this] { return m_results->state().status == LoadStatus::data; }, 15000))
            return SearchOutcome{{}, std::nullopt};
        return *m_results->state().value;
    }

private slots:
    // One client and API service for the whole run, as in the app: a request still running when a test ends
    // finishes against a service that is still there.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_http = std::make_shared<CountingHttpClient>();
        QString userId;
        m_client = signedInClient(m_backend, QStringLiteral("alice@example.com"), userId, m_http);
        QVERIFY(!userId.isEmpty());
        m_aliceToken = m_client->auth().currentSession()->accessToken;
        ApiClientOptions options;
        options.deviceId = fixedDeviceId;
        m_apiClient = std::make_unique<ApiClient>(*m_client, options);
        m_api = std::make_unique<NotesApi>(*m_apiClient);
    }

    void init()
    {
        m_http->searches = 0;
        m_http->searchesAnswered = 0;
        m_connectivitySource = std::make_unique<FakeConnectivitySource>();
        m_connectivity = std::make_unique<ConnectivityNotifier>(*m_connectivitySource);
        m_online = std::make_unique<IsOnlineNotifier>(*m_connectivity);
        m_query = std::make_unique<SearchQueryNotifier>();
        m_results = std::make_unique<SearchResultsNotifier>(*m_query, *m_online, searchBackendThrough(m_api.get()),
                                                            SearchTimeout{});
    }

    void cleanup()
    {
        QVERIFY(QTest::qWaitFor([this] { return m_http->searchesAnswered == m_http->searches; }, 15000));
        m_results.reset();
        m_query.reset();
        m_online.reset();
        m_connectivity.reset();
        m_connectivitySource.reset();
        QVERIFY(m_backend.clearFaults());
    }

    void cleanupTestCase()
    {
        m_api.reset();
        m_apiClient.reset();
        m_client.reset();
    }

    // GIVEN Alice's and Bob's notes with the same words WHEN Alice searches "finance budget" THEN her note is
    // found by meaning and Bob's never.
    void findsTheUsersNoteByMeaning()
    {
        const QString bobsToken = m_backend.signInWithCode(QStringLiteral("bob@example.com"));
        QVERIFY(!bobsToken.isEmpty() && !m_aliceToken.isEmpty());
        const QString alices = createNote(m_aliceToken, "Budget review with the finance team", "We went through the numbers.");
        const QString bobs = createNote(bobsToken, "Budget review with the finance team", "We went through the numbers.");
        createNote(m_aliceToken, "Holiday trip booked", "");
        QVERIFY(!alices.isEmpty() && !bobs.isEmpty());

        const SearchOutcome outcome = outcomeOf(QStringLiteral("finance budget"));
        QCOMPARE(outcome.fallback, std::nullopt);
        QCOMPARE(idsOf(outcome.results), QStringList{alices});
        QCOMPARE(outcome.results.first().title, QStringLiteral("Budget review with the finance team"));
        QCOMPARE(outcome.results.first().matchType, std::optional<QString>(QStringLiteral("semantic")));
        QVERIFY(outcome.results.first().similarity > 0);
    }

    void offlineAsksNothing()
    {
        m_connectivitySource->goOffline();
        QCoreApplication::processEvents();
        QVERIFY(!m_online->isOnline());

        const SearchOutcome outcome = outcomeOf(QStringLiteral("finance budget"));
        QCOMPARE(outcome.fallback, std::optional(SearchFallback::offline));
        QVERIFY(outcome.results.isEmpty());
        QCOMPARE(m_http->searches, 0);
    }

    // A server that takes 9 s is given up on after 8 s.
    void aSlowServerIsUnreachable()
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "search"}, {"delay_ms", 9000}}));
        const SearchOutcome outcome = outcomeOf(QStringLiteral("finance budget"));
        QCOMPARE(outcome.fallback, std::optional(SearchFallback::unreachable));
        QVERIFY(outcome.results.isEmpty());
        QCOMPARE(m_http->searches, 1);
        // The reply that comes after all changes nothing.
        QVERIFY(QTest::qWaitFor([this] { return m_http->searchesAnswered == 1; }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(m_results->state().value->fallback, std::optional(SearchFallback::unreachable));
    }

    // A reply of keyword hits only means the server could not search by meaning: its hits come with `words`.
    void aKeywordOnlyReplyGivesWords()
    {
        const QJsonArray hits{
            QJsonObject{{"id", "k1"}, {"title", "Budget"}, {"similarity", 0}, {"match_type", "keyword"}},
            QJsonObject{{"id", "k2"}, {"title", "Finance"}, {"similarity", 0}, {"match_type", "keyword"}},
        };
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "search"}, {"status", 200}, {"body", QJsonObject{{"results", hits}}}}));
        const SearchOutcome outcome = outcomeOf(QStringLiteral("finance budget"));
        QCOMPARE(outcome.fallback, std::optional(SearchFallback::words));
        QCOMPARE(idsOf(outcome.results), QStringList({"k1", "k2"}));
    }
};

QTEST_GUILESS_MAIN(TestSmartSearchStandIn)
#include "tst_smart_search_stand_in.moc"
