/*
 * Checks when a note's suggestions come from the cache, when the server is asked, and when the
 * shown list is rebuilt. Each notifier gets its clock, switch, cache, fetch function and timeout
 * through deps(), so the tests steer it by changing the fixture's members. A fake server counts
 * its calls and can answer, refuse or stay silent. The usual order is to fill the cache, set an
 * earlier fetch time, set the server's answer, and only then create the notifier, which starts
 * reading on its own.
 */
#include "await_task.h"
#include "core/db/local_cache_db.h"
#include "features/notes/providers/note_suggestions_provider.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <QCoroTimer>

using namespace corvella;

namespace {

// Each label is derived from its key, so two lists with the same keys in the same order are equal
// in content. The "same items" row relies on this.
NoteSuggestions suggestionsWith(const QStringList &keys)
{
    NoteSuggestions suggestions;
    for (const QString &key : keys) {
        NoteSuggestion item;
        item.key = key;
        item.label = key.toUpper();
        suggestions.items << item;
    }
    return suggestions;
}

// No suggestions and an empty list both come out as an empty key list. Tests that must tell them
// apart look at the optional itself.
QStringList keysOf(const std::optional<NoteSuggestions> &suggestions)
{
    QStringList keys;
    if (suggestions) {
        for (const NoteSuggestion &item : suggestions->items)
            keys << item.key;
    }
    return keys;
}

// The server side: answers with what the test set, or refuses (none, as a 403 reads), or never answers.
struct FakeServer
{
    enum class Answer { items, refused, silent };
    Answer answer = Answer::items;
    QStringList items;
    int calls = 0;

    NoteSuggestionsNotifier::Fetch fetch()
    {
        // The captured pointer lives in the lambda object, so that object and this server must
        // outlive a running call. The call is counted before the first wait, while the answer and
        // items are read only after the delay.
        return [this](QString) -> QCoro::Task<std::optional<NoteSuggestions>> {
            ++calls;
            QTimer delay;
            // A short delay makes the answer arrive through the event loop, as a real reply would,
            // and not inside the call.
            delay.start(10);
            co_await delay;
            if (answer == Answer::silent) {
                QTimer never;
                // 60 s is far beyond the 200 ms fetch timeout set in deps(), so to the notifier
                // this answer never comes.
                never.start(60'000);
                co_await never;
            }
            if (answer == Answer::refused)
                co_return std::nullopt;
            co_return suggestionsWith(items);
        };
    }
};

// The cache folder lasts for the whole run, and so does the record of earlier fetches, which a new
// notifier for the same note still sees. A fresh id keeps the tests from affecting each other.
QString newNoteId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TestNoteSuggestionsProvider : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    // The clock in milliseconds, moved only by hand. It starts high enough that going back 700 s
    // still gives a positive time.
    qint64 m_now = 1'000'000'000;
    bool m_enabled = true;
    FakeServer m_server;

    // The switch and the clock are read through lambdas, so later changes to the members take
    // effect. The cache is a plain pointer: a notifier must be gone before cleanup() closes the
    // database, which holds as long as notifiers are locals of the tests.
    NoteSuggestionsNotifier::Dependencies deps()
    {
        NoteSuggestionsNotifier::Dependencies deps;
        deps.fetch = m_server.fetch();
        deps.cache = m_cache.get();
        deps.enabled = [this] { return m_enabled; };
        deps.nowMs = [this] { return m_now; };
        deps.fetchTimeout = std::chrono::milliseconds(200);
        return deps;
    }

    // Writes only the stored entry and no fetch time, so by itself it leaves the note in the "not
    // fetched in this run" state.
    void cache(const QString &noteId, const QStringList &keys)
    {
        awaitTask(m_cache->putEntry(notesuggestions::cacheKey(noteId), suggestionsWith(keys).toJson()));
    }

    // Fetches once at the current fake time, as an earlier read in this run would have.
    void fetchedAt(const QString &noteId, qint64 time)
    {
        const qint64 now = m_now;
        m_now = time;
        // The server refuses during this fetch: a refusal counts as fetched but brings no items,
        // so the cached list stays as the test stored it. The answer and the clock are then
        // restored, and the call is taken off the count.
        const FakeServer::Answer answer = m_server.answer;
        m_server.answer = FakeServer::Answer::refused;
        awaitTask(notesuggestions::fetch(noteId, deps()));
        m_server.answer = answer;
        m_now = now;
        m_server.calls = 0;
    }

    // Waits until the notifier has shown data and its background work is over.
    static void settle(NoteSuggestionsNotifier &notifier)
    {
        QTRY_VERIFY(!notifier.state().isLoading());
        // With a cached list the first wait ends at once, while a refresh may still be running. 80
        // ms leaves room for the server's 10 ms delay, and the last wait covers a rebuild that the
        // refresh set off.
        QTest::qWait(80);
        QTRY_VERIFY(!notifier.state().isLoading());
    }

private Q_SLOTS:
    void init()
    {
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        // Assigning a new value keeps the object's address, which the fetch lambda holds.
        m_server = FakeServer();
        m_enabled = true;
    }
    void cleanup() { m_cache.reset(); }

    // A fetch stays fresh for 600 s inclusive, and 601 s is the first stale age. When stale, the
    // server is asked once, but the list is rebuilt only if the answer has items and differs from
    // the cached ones.
    void servesTheCacheAndRefreshesWhenStale_data()
    {
        QTest::addColumn<qint64>("fetchedSecondsAgo"); // -1: not fetched in this run
        QTest::addColumn<QStringList>("serverItems");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("rebuilds");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("fresh: the cache, no call") << qint64(100) << QStringList{"x"} << 0 << 0 << QStringList{"a", "b"};
        QTest::newRow("600 s is still fresh") << qint64(600) << QStringList{"x"} << 0 << 0 << QStringList{"a", "b"};
        QTest::newRow("stale, same items: no rebuild")
            << qint64(601) << QStringList{"a", "b"} << 1 << 0 << QStringList{"a", "b"};
        QTest::newRow("not fetched in this run") << qint64(-1) << QStringList{"a", "b"} << 1 << 0 << QStringList{"a", "b"};
        // The same two keys in another order count as a change, because the order is what the user
        // sees.
        QTest::newRow("stale, another order: rebuilt")
            << qint64(700) << QStringList{"b", "a"} << 1 << 1 << QStringList{"b", "a"};
        // An empty answer does not wipe the cached suggestions, though it still costs the one
        // call.
        QTest::newRow("stale, the server has none: kept")
            << qint64(700) << QStringList{} << 1 << 0 << QStringList{"a", "b"};
    }
    void servesTheCacheAndRefreshesWhenStale()
    {
        QFETCH(qint64, fetchedSecondsAgo);
        QFETCH(QStringList, serverItems);
        QFETCH(int, calls);
        QFETCH(int, rebuilds);
        QFETCH(QStringList, shown);

        // GIVEN two cached suggestions, fetched some time ago in this run (or not)
        const QString noteId = newNoteId();
        cache(noteId, {"a", "b"});
        // For an age of 601 s the fake fetch happens at m_now − 601,000 ms. The row with -1 skips
        // this step, so no fetch time exists for the note.
        if (fetchedSecondsAgo >= 0)
            fetchedAt(noteId, m_now - fetchedSecondsAgo * 1000);
        m_server.items = serverItems;

        // WHEN the suggestions are read
        NoteSuggestionsNotifier notifier(noteId, deps(), ProviderClaim());
        // Records the loading flag at every change signalled after the connect, so each true in
        // the list marks one rebuild.
        QList<bool> loading;
        connect(&notifier, &NoteSuggestionsNotifier::changed, this,
                [&] { loading << notifier.state().isLoading(); });
        settle(notifier);

        // THEN the cache shows at once, and the server is asked only when stale
        QCOMPARE(keysOf(notifier.state().value.value_or(std::nullopt)), shown);
        QCOMPARE(m_server.calls, calls);
        QCOMPARE(int(loading.count(true)), rebuilds);
    }

    // With no cached list to show, the notifier stays loading until the server has answered. The
    // answer must then also be found under the note's cache key.
    void withNothingCachedTheFetchIsAwaitedAndCached()
    {
        const QString noteId = newNoteId();
        m_server.items = {"q"};
        NoteSuggestionsNotifier notifier(noteId, deps(), ProviderClaim());
        settle(notifier);
        QCOMPARE(keysOf(*notifier.state().value), QStringList{"q"});
        const std::optional<QJsonValue> stored = awaitTask(m_cache->getEntry(notesuggestions::cacheKey(noteId)));
        QVERIFY(stored && stored->isObject());
    }

    // A refusal is an answer, so a second read within the fresh period does not ask again. A
    // timeout is not an answer, so the next read has to try once more.
    void aRefusalCountsAsFetchedButATimeOutDoesNot_data()
    {
        // The enum travels as an int, which spares it a metatype registration, and is cast back in
        // the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("callsOnSecondRead");
        QTest::newRow("refused (403)") << int(FakeServer::Answer::refused) << 0;
        QTest::newRow("timed out") << int(FakeServer::Answer::silent) << 1;
    }
    void aRefusalCountsAsFetchedButATimeOutDoesNot()
    {
        QFETCH(int, answer);
        QFETCH(int, callsOnSecondRead);
        const QString noteId = newNoteId();
        cache(noteId, {"a"});
        m_server.answer = FakeServer::Answer(answer);
        {
            NoteSuggestionsNotifier first(noteId, deps(), ProviderClaim());
            QTRY_COMPARE(m_server.calls, 1);
            // Twice the 200 ms timeout, so the silent fetch has been given up before the first
            // notifier goes out of scope. The cached list must still be shown then.
            QTest::qWait(400);
            QCOMPARE(keysOf(*first.state().value), QStringList{"a"});
        }
        m_server.calls = 0;
        NoteSuggestionsNotifier second(noteId, deps(), ProviderClaim());
        settle(second);
        // settle() can finish before the timeout does, so this leaves time for the fetch to end
        // and for any extra call to be counted.
        QTest::qWait(300);
        QCOMPARE(m_server.calls, callsOnSecondRead);
    }

    // The value is an optional within an optional. The outer one is set, since loading has
    // finished, and the inner one is empty, since there are no suggestions; the timeout must not
    // leave the notifier loading.
    void aTimedOutFetchWithNothingCachedGivesNone()
    {
        m_server.answer = FakeServer::Answer::silent;
        NoteSuggestionsNotifier notifier(newNoteId(), deps(), ProviderClaim());
        QTRY_VERIFY(!notifier.state().isLoading());
        QVERIFY(notifier.state().hasValue());
        QVERIFY(!*notifier.state().value);
    }

    void forgettingFetchesAgainInTheBackground()
    {
        const QString noteId = newNoteId();
        cache(noteId, {"a"});
        // Without the forget call below, this fetch at the current time would count as fresh and
        // the expected number of calls would be 0.
        fetchedAt(noteId, m_now);
        forgetNoteSuggestions(noteId);
        m_server.items = {"a"};
        NoteSuggestionsNotifier notifier(noteId, deps(), ProviderClaim());
        settle(notifier);
        QCOMPARE(m_server.calls, 1);
    }

    void switchedOffMeansNoneAndNoCall()
    {
        // Must be set before the notifier is created, since it starts its read by itself. The
        // cached "a" shows that the switch also holds back stored suggestions, and not only the
        // call.
        m_enabled = false;
        const QString noteId = newNoteId();
        cache(noteId, {"a"});
        NoteSuggestionsNotifier notifier(noteId, deps(), ProviderClaim());
        // A call would be counted as soon as it started, so a short wait is enough to notice one.
        QTest::qWait(50);
        QVERIFY(notifier.state().hasValue());
        QVERIFY(!*notifier.state().value);
        QCOMPARE(m_server.calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestNoteSuggestionsProvider)
#include "tst_note_suggestions_provider.moc"
