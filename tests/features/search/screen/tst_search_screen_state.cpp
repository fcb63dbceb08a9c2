/*
 * Plays a user's steps against the state of the search screen and checks what comes out of it:
 * rows, lookups, requests, events and pushed locations. For each test init() builds fresh
 * notifiers and empties the logs, open() connects a state to them, and cleanup() takes part of
 * them down. The state is a local of its test, so it is gone before cleanup() runs. The typing
 * pause moves only when a test advances the fake clock, while coroutine results need the event
 * loop, hence the QTRY checks and settle().
 */
#include "expected_device_word.h"
#include "connectivity/fake_connectivity_source.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "features/search/providers/device_search_providers.h"
#include "features/search/providers/recent_searches_provider.h"
#include "features/search/providers/search_provider.h"
#include "features/search/screen/search_screen_state.h"
#include "fake_timers.h"
#include "../search_test_notes.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;
using namespace std::chrono_literals;

namespace {

class ScreenNotesSource : public DeviceSearchSource
{
public:
    QList<Note> library;

    QCoro::Task<QList<Note>> notes() override
    {
        QList<Note> copy = library;
        co_return copy;
    }
    // No list at all, as opposed to an empty one: this source has no word index that could narrow
    // the notes down.
    QCoro::Task<std::optional<QStringList>> candidateIds(QStringList) override { co_return std::nullopt; }
};

class MemoryStore : public RecentSearchesStore
{
public:
    QMap<QString, QString> values;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // A key that was never written reads as no value, which stays distinct from a stored empty
        // text.
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        values.remove(key);
        co_return;
    }
};

SearchResult hit(const QString &id)
{
    SearchResult result;
    result.id = id;
    result.title = QStringLiteral("Budget talk");
    result.similarity = 0.8;
    result.matchType = QStringLiteral("semantic");
    return result;
}

} // namespace

// The search screen's state over the real search providers, with a fake smart search, a fake clock for the
// typing pause and the notes on this device in memory.
class TestSearchScreenState : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typingListsMatchesOnceAfterThePause();
    void openingWithAQueryShowsItsResultsAndAddsItToTheRecents();
    void openingWithoutAQueryFocusesTheField();
    void enterOnSpacesDoesNothing();
    void theSameQueryAgainAsksTheServerAgain();
    void searchPerformedOncePerQueryUntilReset();
    void reconnectingRetries_data();
    void reconnectingRetries();
    void clearedRecentsComeBackWithUndo();
    void closingEmptiesTheQuery();
    void openingAResultPushesItsNotePage();

private:
    std::unique_ptr<SearchScreenState> open();
    void settle();

    FakeTimers m_clock;
    std::unique_ptr<ProviderScope> m_scope;
    ScreenNotesSource *m_source = nullptr;
    std::unique_ptr<FakeConnectivitySource> m_connectivitySource;
    std::unique_ptr<ConnectivityNotifier> m_connectivity;
    std::unique_ptr<IsOnlineNotifier> m_online;
    std::unique_ptr<SearchQueryNotifier> m_query;
    std::unique_ptr<SearchResultsNotifier> m_results;
    std::unique_ptr<MemoryStore> m_store;
    std::unique_ptr<RecentSearchesNotifier> m_recents;
    QStringList m_requests;
    QStringList m_watched;
    QStringList m_pushes;
    QList<QVariantMap> m_events;
    bool m_failSearch = false;
};

void TestSearchScreenState::init()
{
    m_scope = std::make_unique<ProviderScope>();
    m_source = new ScreenNotesSource;
    // Two of the three titles hold "budget", n1 and n3, which gives the typing test its count of
    // 2.
    m_source->library = {searchNote("n1", "Budget review"), searchNote("n2", "Holiday plan"), searchNote("n3", "Budget plan")};
    m_scope->overrideWith(searchDeviceSourceProvider,
                          [this](ProviderScope &) { return std::unique_ptr<DeviceSearchSource>(m_source); });
    m_scope->overrideWith(searchLibraryRevisionProvider,
                          [](ProviderScope &) { return std::make_unique<SearchLibraryRevisionNotifier>(); });
    m_connectivitySource = std::make_unique<FakeConnectivitySource>();
    m_connectivity = std::make_unique<ConnectivityNotifier>(*m_connectivitySource);
    m_online = std::make_unique<IsOnlineNotifier>(*m_connectivity);
    m_query = std::make_unique<SearchQueryNotifier>();
    // Set back here too, because a test that stops at a failed check may leave it on for the next
    // one.
    m_failSearch = false;
    SearchBackend backend{[this](QString query) -> QCoro::Task<SmartSearchResponse> {
        // Recorded before the failure is decided, so a search that fails counts as a request as
        // well. The flag is read at each call, which lets a test make one search fail and the next
        // succeed.
        m_requests << query;
        if (m_failSearch)
            throw std::runtime_error("search failed");
        // The answer is the same for every query: one note that is in the library above and one
        // that is not.
        co_return SmartSearchResponse{{hit("n1"), hit("remote")}, false};
    }};
    SearchTimeout timeout;
    // The search's time limit runs on the fake clock, so a slow test run cannot use it up.
    timeout.makeTimer = m_clock.factory();
    m_results = std::make_unique<SearchResultsNotifier>(*m_query, *m_online, backend, timeout);
    m_store = std::make_unique<MemoryStore>();
    m_recents = std::make_unique<RecentSearchesNotifier>(*m_store, QStringLiteral("u1"));
    // One test object serves all the tests, so the logs still hold what the test before wrote.
    m_requests.clear();
    m_watched.clear();
    m_pushes.clear();
    m_events.clear();
}

void TestSearchScreenState::cleanup()
{
    // The results and the recents go while the query, the online state and the store they were
    // built on still stand.
    m_results.reset();
    m_recents.reset();
    m_scope.reset();
}

std::unique_ptr<SearchScreenState> TestSearchScreenState::open()
{
    auto state = std::make_unique<SearchScreenState>();
    // The lookup below keeps this plain pointer, which is good until cleanup() resets the scope.
    ProviderScope *scope = m_scope.get();
    state->attach(SearchScreenState::Deps{
        *m_query,
        *m_results,
        scope->read(searchDeviceNotesProvider),
        *m_recents,
        *m_online,
        [this, scope](const QString &query) {
            // Logged at each call, so a test can tell one lookup from several for the same text.
            m_watched << query;
            return scope->watch(searchDeviceMatchesProvider, query);
        },
        [] { return false; },
        [this](const QString &name, const QVariantMap &parameters) {
            // The name is put among the parameters so that a single comparison covers both.
            QVariantMap event = parameters;
            event.insert(QStringLiteral("name"), name);
            m_events << event;
        },
        [this](const QString &location) { m_pushes << location; },
        [] {},
        m_clock.factory(),
    });
    return state;
}

void TestSearchScreenState::settle()
{
    // Several passes, because work done in one pass may queue more for the next. Used before
    // checks that something did not happen, where there is no change for QTRY to wait for.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void TestSearchScreenState::typingListsMatchesOnceAfterThePause()
{
    auto state = open();
    // WHEN three keys come 100 ms apart
    for (const QString &text : QStringList{"b", "bu", "budget"}) {
        state->setFieldText(text);
        // After the loop 300 ms have passed since "b" but only 100 ms since "budget", so a wait
        // counted from the first key would have ended already. The 50 ms further down bring the
        // last key to 150.
        m_clock.advance(100ms);
    }
    // THEN nothing is looked up yet and the body stays blank
    QCOMPARE(m_watched, QStringList());
    QCOMPARE(state->body(), SearchBody::blank);

    // WHEN 150 ms pass after the last key, THEN the matches of the text present then are looked up once
    m_clock.advance(50ms);
    QCOMPARE(m_watched, QStringList{"budget"});
    QCOMPARE(state->body(), SearchBody::typing);
    QTRY_COMPARE(state->rows()->rowCount(), 4); // by-meaning row, count line, two notes
    QCOMPARE(state->rows()->rows().at(1).text, QStringLiteral("2 notes on this %1").arg(expectedDeviceWord()));
    // Checked again now that the rows have arrived: their loading must not cause a second lookup.
    QCOMPARE(m_watched, QStringList{"budget"});
    // Typing alone must not reach the smart search, even with its row on show.
    QCOMPARE(m_requests, QStringList());
}

void TestSearchScreenState::openingWithAQueryShowsItsResultsAndAddsItToTheRecents()
{
    // Set before the state exists, so the state has to pick it up while attaching. The clock is
    // not advanced in this test, so the results may not depend on the typing pause.
    m_query->set(QStringLiteral("budget"));
    auto state = open();
    QCOMPARE(state->fieldText(), QStringLiteral("budget"));
    QCOMPARE(state->body(), SearchBody::submitted);
    QTRY_COMPARE(m_recents->items(), QStringList{"budget"});
    // Waits past a body of a single row, after which the first row is the count line.
    QTRY_VERIFY(state->rows()->rowCount() > 1);
    QCOMPARE(state->rows()->rows().first().text, QStringLiteral("2 matches"));
}

void TestSearchScreenState::openingWithoutAQueryFocusesTheField()
{
    auto state = open();
    // The spy is connected after open(), so the request for focus has to come later, from the
    // event loop, to be seen.
    QSignalSpy focused(state.get(), &SearchScreenState::focusRequested);
    QCOMPARE(state->body(), SearchBody::idle);
    QTRY_COMPARE(focused.size(), 1);
}

void TestSearchScreenState::enterOnSpacesDoesNothing()
{
    auto state = open();
    state->setFieldText(QStringLiteral("   "));
    state->submit(QStringLiteral("   "));
    // Runs pending work first; checked at once, the lines below would pass before a stray request
    // had its turn.
    settle();
    QCOMPARE(m_query->value(), QString());
    QCOMPARE(m_requests, QStringList());
    QCOMPARE(m_recents->items(), QStringList());
    QCOMPARE(state->body(), SearchBody::idle);
}

void TestSearchScreenState::theSameQueryAgainAsksTheServerAgain()
{
    auto state = open();
    state->setFieldText(QStringLiteral(" budget "));
    state->submit(QStringLiteral(" budget "));
    // The spaces are cut from the field as well as from the query that is sent.
    QCOMPARE(state->fieldText(), QStringLiteral("budget"));
    QTRY_COMPARE(m_requests, QStringList{"budget"});
    // Gives the first search time to finish, so the second submit is a new question and not one
    // made while the first is under way.
    settle();
    state->submit(QStringLiteral("budget"));
    QTRY_COMPARE(m_requests, QStringList({"budget", "budget"}));
}

void TestSearchScreenState::searchPerformedOncePerQueryUntilReset()
{
    auto state = open();
    // GIVEN a submitted query whose results arrive
    state->submit(QStringLiteral("budget"));
    QTRY_COMPARE(m_events.size(), 1);
    // The event carries the length of the query, 6 for "budget", and not its text.
    const QVariantMap expected{{"name", "search_performed"}, {"query_length", 6}, {"result_count", 2}};
    QCOMPARE(m_events.first(), expected);

    // WHEN the same query is asked again, THEN it is not counted again
    state->retry();
    QTRY_COMPARE(m_requests.size(), 2);
    // The second request is out, but an event would come only with its answer, so that gets time
    // to arrive before the count is checked.
    settle();
    QCOMPARE(m_events.size(), 1);

    // WHEN another query is submitted, THEN it is counted
    state->submit(QStringLiteral("trip"));
    QTRY_COMPARE(m_events.size(), 2);

    // WHEN the field is cleared and the query submitted again, THEN it counts once more
    state->clearField();
    state->submit(QStringLiteral("trip"));
    QTRY_COMPARE(m_events.size(), 3);
    for (const QVariantMap &event : m_events)
        QVERIFY(!event.values().contains(QStringLiteral("trip")));
}

void TestSearchScreenState::reconnectingRetries_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("requestsAfterReconnect");

    // Offline, the first search never reaches the backend, so the one after the reconnect is the
    // only request.
    QTest::newRow("offline outcome retries") << true << false << 1;
    // Here the first search is recorded and then fails, and the retry makes it 2.
    QTest::newRow("unreachable outcome retries") << false << true << 2;
}

void TestSearchScreenState::reconnectingRetries()
{
    QFETCH(bool, offline);
    QFETCH(bool, fail);
    QFETCH(int, requestsAfterReconnect);

    // GIVEN a query whose smart search could not run
    m_failSearch = fail;
    if (offline) {
        m_connectivitySource->goOffline();
        QTRY_VERIFY(!m_online->isOnline());
    }
    auto state = open();
    state->submit(QStringLiteral("budget"));
    // Waits for a finished outcome: a value alone may be there while a search is still loading.
    QTRY_VERIFY(m_results->state().value.has_value() && !m_results->state().isLoading());
    QVERIFY(m_results->state().value->fallback.has_value());
    QTRY_VERIFY(state->rows()->rows().first().kind == SearchRow::Kind::fallbackNotice);

    // WHEN the network comes back
    m_failSearch = false;
    // This case was online all along, so it has to lose the network first for there to be a
    // reconnect.
    if (!offline) {
        m_connectivitySource->goOffline();
        QTRY_VERIFY(!m_online->isOnline());
    }
    m_connectivitySource->setKinds({ConnectionKind::wifi});

    // THEN the smart search is asked again by itself
    QTRY_COMPARE(m_requests.size(), requestsAfterReconnect);
}

void TestSearchScreenState::clearedRecentsComeBackWithUndo()
{
    auto state = open();
    for (const QString &entry : QStringList{"trip", "goals", "budget"})
        state->submit(entry);
    // The newest comes first, the reverse of the order of submitting.
    QTRY_COMPARE(m_recents->items(), QStringList({"budget", "goals", "trip"}));
    // Leaves the submitted results for the idle body, whose rows are checked below.
    state->clearField();

    // The list as it was before clearing is handed to the caller, who must keep it for the undo.
    const QStringList before = state->clearRecents();
    QTRY_COMPARE(m_recents->items(), QStringList());
    QCOMPARE(state->rows()->rows().at(1).text, QStringLiteral("Try asking"));

    state->restoreRecents(before);
    QTRY_COMPARE(m_recents->items(), QStringList({"budget", "goals", "trip"}));
}

void TestSearchScreenState::closingEmptiesTheQuery()
{
    auto state = open();
    state->submit(QStringLiteral("budget"));
    QCOMPARE(m_query->value(), QStringLiteral("budget"));
    state.reset();
    // Waits, so the query may be emptied after the destructor has returned. The recents must
    // outlive the closing.
    QTRY_COMPARE(m_query->value(), QString());
    QTRY_COMPARE(m_recents->items(), QStringList{"budget"});
}

void TestSearchScreenState::openingAResultPushesItsNotePage()
{
    auto state = open();
    state->openNote(QStringLiteral("n1"));
    QCOMPARE(m_pushes, QStringList{"/note/n1"});
}

QTEST_GUILESS_MAIN(TestSearchScreenState)
#include "tst_search_screen_state.moc"
