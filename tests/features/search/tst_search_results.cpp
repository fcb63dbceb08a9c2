/*
 * Runs a SearchResultsNotifier with a faked connectivity source, backend and clock, and checks the
 * outcome it publishes for a query. Setting the query makes the notifier call the backend, which
 * records the request and may wait at a gate; the test then opens the gate or moves the clock to
 * the time-out, sometimes after going offline. The reply or the time-out, whichever comes first,
 * decides between hits and a fallback. init() renews the notifiers and the recorded lines, but the
 * gate and the clock live on from test to test, so a held reply must be let go before a test ends.
 */
#include "connectivity/fake_connectivity_source.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "features/search/providers/search_provider.h"
#include "fake_timers.h"
#include "logging/log.h"

#include <QCoreApplication>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// How the fake smart search answers.
enum class Reply { hits, keywordOnly, empty, mixed, failure, late };

SearchResult hit(const QString &id, double similarity, const QString &matchType)
{
    SearchResult result;
    result.id = id;
    result.title = QStringLiteral("Budget review with the finance team");
    result.similarity = similarity;
    result.matchType = matchType;
    return result;
}

// The replies empty, failure and late end in the default: a failure throws before this is called,
// and a late reply gives an empty list once it is let go.
QList<SearchResult> replyHits(Reply reply)
{
    switch (reply) {
    case Reply::hits:
        return {hit("a", 0.82, "semantic"), hit("b", 0.4, "semantic")};
    case Reply::keywordOnly:
        return {hit("k1", 0, "keyword"), hit("k2", 0, "keyword")};
    case Reply::mixed:
        return {hit("k1", 0, "keyword"), hit("s1", 0.5, "semantic")};
    default:
        return {};
    }
}

// Released by the test, to let a held reply go on.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

class SmartSearchFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

// What the search screen gets for a query: smart hits, or the reason word matches stand in, never an error.
class TestSearchResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void outcomes_data();
    void outcomes();
    void aLateReplyIsDropped();
    void reloadAsksAgainAndANewQueryWins();

private:
    SearchBackend backend();
    std::unique_ptr<SearchResultsNotifier> makeNotifier();
    void goOffline();

    FakeTimers m_clock;
    std::unique_ptr<FakeConnectivitySource> m_connectivitySource;
    std::unique_ptr<ConnectivityNotifier> m_connectivity;
    std::unique_ptr<IsOnlineNotifier> m_online;
    std::unique_ptr<SearchQueryNotifier> m_query;
    Gate m_gate;
    Reply m_reply = Reply::hits;
    bool m_hold = false;
    QStringList m_requests;
    QStringList m_log;
};

void TestSearchResults::init()
{
    m_connectivitySource = std::make_unique<FakeConnectivitySource>();
    m_connectivity = std::make_unique<ConnectivityNotifier>(*m_connectivitySource);
    m_online = std::make_unique<IsOnlineNotifier>(*m_connectivity);
    m_query = std::make_unique<SearchQueryNotifier>();
    m_reply = Reply::hits;
    m_hold = false;
    m_requests.clear();
    m_log.clear();
    setLogSink([this](const QString &line) { m_log << line; });
}

void TestSearchResults::cleanup()
{
    setLogSink({});
}

// Each request keeps the reply that was set when it came in, since m_reply is copied before the
// wait. A test can so hold one request, change m_reply and send another with a different answer.
SearchBackend TestSearchResults::backend()
{
    return SearchBackend{[this](QString query) -> QCoro::Task<SmartSearchResponse> {
        m_requests << query;
        const Reply reply = m_reply;
        if (m_hold)
            co_await qCoro(&m_gate, &Gate::opened);
        // The message must not turn up in the log; outcomes() looks for the word secret in the
        // failure line.
        if (reply == Reply::failure)
            throw SmartSearchFailed("secret reply text");
        // The degraded flag is worked out from the hits being sent: k1 and k2 alone set it, while
        // k1 together with the meaning hit s1 does not.
        const QList<SearchResult> hits = replyHits(reply);
        co_return SmartSearchResponse{hits, looksDegraded(hits)};
    }};
}

// Timers come from m_clock, so the eight seconds pass when a test calls advance() and not in real
// time.
std::unique_ptr<SearchResultsNotifier> TestSearchResults::makeNotifier()
{
    SearchTimeout timeout;
    timeout.makeTimer = m_clock.factory();
    return std::make_unique<SearchResultsNotifier>(*m_query, *m_online, backend(), timeout);
}

// Events are run so that the change can get from the source through the notifiers; the check
// confirms that m_online has it.
void TestSearchResults::goOffline()
{
    m_connectivitySource->goOffline();
    QCoreApplication::processEvents();
    QVERIFY(!m_online->isOnline());
}

// Enum values travel as int and outcomes() turns them back; -1 in the fallback column stands for
// no fallback.
void TestSearchResults::outcomes_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("reply");
    QTest::addColumn<bool>("offlineMeanwhile");
    QTest::addColumn<int>("fallback"); // -1: none
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("requests");

    const int none = -1;
    const int offline = int(SearchFallback::offline);
    const int unreachable = int(SearchFallback::unreachable);
    const int words = int(SearchFallback::words);
    const QStringList sent{"finance budget"};

    QTest::newRow("blank query: nothing, no request")
        << true << " \t " << int(Reply::hits) << false << none << QStringList() << QStringList();
    // Here the connection is gone before the query is set, so no request goes out. In the later
    // rows that end offline, the request is sent before the connection drops.
    QTest::newRow("offline: no request")
        << false << "finance budget" << int(Reply::hits) << false << offline << QStringList() << QStringList();
    QTest::newRow("smart hits, query trimmed")
        << true << "  finance budget " << int(Reply::hits) << false << none << QStringList{"a", "b"} << sent;
    QTest::newRow("keyword-only reply: words with its hits")
        << true << "finance budget" << int(Reply::keywordOnly) << false << words << QStringList{"k1", "k2"} << sent;
    QTest::newRow("empty reply is not degraded")
        << true << "finance budget" << int(Reply::empty) << false << none << QStringList() << sent;
    QTest::newRow("one meaning hit: not degraded")
        << true << "finance budget" << int(Reply::mixed) << false << none << QStringList{"k1", "s1"} << sent;
    QTest::newRow("failure while online: unreachable")
        << true << "finance budget" << int(Reply::failure) << false << unreachable << QStringList() << sent;
    QTest::newRow("failure after going offline: offline")
        << true << "finance budget" << int(Reply::failure) << true << offline << QStringList() << sent;
    QTest::newRow("no answer in 8 s while online: unreachable")
        << true << "finance budget" << int(Reply::late) << false << unreachable << QStringList() << sent;
    QTest::newRow("no answer in 8 s, offline meanwhile: offline")
        << true << "finance budget" << int(Reply::late) << true << offline << QStringList() << sent;
}

void TestSearchResults::outcomes()
{
    QFETCH(bool, online);
    QFETCH(QString, query);
    QFETCH(int, reply);
    QFETCH(bool, offlineMeanwhile);
    QFETCH(int, fallback);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, requests);

    // GIVEN the connectivity and a smart search that answers as the row says, after the test lets it
    if (!online)
        goOffline();
    m_reply = Reply(reply);
    // Held so that the connection can drop between request and answer; a reply that is not held is
    // finished before set() returns.
    m_hold = true;
    auto notifier = makeNotifier();

    // WHEN the query is set and the answer comes (or the time-out passes)
    m_query->set(query);
    if (offlineMeanwhile)
        goOffline();
    // A late reply keeps the gate shut while the clock moves by eight seconds. The other rows open
    // the gate with the clock standing still, so the time-out cannot interfere.
    if (m_reply == Reply::late)
        m_clock.advance(8s);
    else
        emit m_gate.opened();
    QCoreApplication::processEvents();

    // THEN the outcome is data, never an error
    const AsyncValue<SearchOutcome> &state = notifier->state();
    QCOMPARE(state.status, LoadStatus::data);
    QStringList gotIds;
    for (const SearchResult &result : state.value->results)
        gotIds << result.id;
    QCOMPARE(gotIds, ids);
    QCOMPARE(state.value->fallback ? int(*state.value->fallback) : -1, fallback);
    QCOMPARE(m_requests, requests);
    // AND a failure is logged by its type only
    const QStringList failures = m_log.filter(QStringLiteral("[Search] smart search failed: "));
    // A log line is due when a request was sent and failed. The offline fallback alone does not
    // tell: the row that was offline from the start has no requests and must log nothing, while
    // those that lost the connection later must log one line.
    if (fallback == int(SearchFallback::unreachable) || (fallback == int(SearchFallback::offline) && !requests.isEmpty())) {
        QCOMPARE(failures.size(), 1);
        QVERIFY(!failures.first().contains(QStringLiteral("secret")));
        QVERIFY(failures.first().endsWith(m_reply == Reply::late ? QStringLiteral("TimeoutException")
                                                                 : QStringLiteral("SmartSearchFailed")));
    } else {
        QVERIFY(failures.isEmpty());
    }
    // A held reply goes on now, before the gate could open again.
    emit m_gate.opened();
    QCoreApplication::processEvents();
}

// init() set the reply to two hits, so a late reply that got through would show a and b instead of
// an empty list.
void TestSearchResults::aLateReplyIsDropped()
{
    // GIVEN a request that timed out
    m_hold = true;
    auto notifier = makeNotifier();
    m_query->set(QStringLiteral("finance budget"));
    m_clock.advance(8s);
    QCOMPARE(notifier->state().value->fallback, std::optional(SearchFallback::unreachable));

    // WHEN its reply arrives after all, THEN the outcome stays
    emit m_gate.opened();
    QCoreApplication::processEvents();
    QCOMPARE(notifier->state().value->fallback, std::optional(SearchFallback::unreachable));
    QVERIFY(notifier->state().value->results.isEmpty());
}

void TestSearchResults::reloadAsksAgainAndANewQueryWins()
{
    auto notifier = makeNotifier();
    m_query->set(QStringLiteral("budget"));
    QCOMPARE(m_requests, QStringList({"budget"}));

    // Retry sends the same query again.
    notifier->reload();
    QCOMPARE(m_requests, QStringList({"budget", "budget"}));
    QCOMPARE(notifier->state().value->results.size(), 2);

    // A reply to an older query never replaces the outcome of a newer one.
    m_hold = true;
    // The older request is held with keyword hits, which would give the words fallback; the newer
    // one is answered at once with a and b. Opening the gate lets the older one finish last, and
    // the outcome must still have no fallback and start with a.
    m_reply = Reply::keywordOnly;
    m_query->set(QStringLiteral("old"));
    m_hold = false;
    m_reply = Reply::hits;
    m_query->set(QStringLiteral("new"));
    QCOMPARE(notifier->state().value->fallback, std::nullopt);
    emit m_gate.opened();
    QCoreApplication::processEvents();
    QCOMPARE(notifier->state().value->fallback, std::nullopt);
    QCOMPARE(notifier->state().value->results.first().id, QStringLiteral("a"));
    // No timer may be left running, not even that of the older request whose reply was dropped.
    QCOMPARE(m_clock.pending(), size_t(0));
}

QTEST_GUILESS_MAIN(TestSearchResults)
#include "tst_search_results.moc"
