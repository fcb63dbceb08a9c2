/*
 * Drives a NotesNotifier against FakeSource and checks what the list shows after cached starts,
 * refreshes, older pages, folder loads and failures. A test fills source.cache or source.server,
 * starts the notifier for a user, then compares count(), cursor(), state() and visibleAll() with
 * what it expects. Setting source.offline or source.broken picks the kind of failure, while
 * source.limits and source.fetchOneCalls tell which requests went out. start() has to come before
 * the loading calls, because it sets whose notes are listed. The last tests count the notes of the
 * local calendar month.
 */
#include "await_task.h"
#include "core/errors/error_kinds.h"
#include "domain/notes/state/notes_notifier.h"

#include "fake_notes_list_source.h"

#include <QSet>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace notes_test;


// Has no fields: a test builds its own source and notifier, so the tests do not depend on the
// order they run in. Where both are needed the source is declared first, so that it outlives the
// notifier that reads from it.
class TestNotesNotifier : public QObject
{
    Q_OBJECT

private slots:
    // A page is 50 notes. A cache that fills it sets the cursor at the 50th note, and 80 cached
    // notes still show only 50. With 49 there is no cursor, yet hasMore() must stay true, since a
    // short cache does not prove that the server has no more.
    void cachedNotesShowAtOnce_data()
    {
        QTest::addColumn<int>("cached");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("hasCursor");
        QTest::newRow("exactly a page") << 50 << 50 << true;
        QTest::newRow("more than a page") << 80 << 50 << true;
        QTest::newRow("less than a page") << 49 << 49 << false;
    }
    void cachedNotesShowAtOnce()
    {
        QFETCH(int, cached);
        QFETCH(int, shown);
        QFETCH(bool, hasCursor);
        FakeSource source;
        source.offline = true;
        for (int i = 0; i < cached; ++i)
            source.cache.append(nth(i));
        NotesNotifier notifier(source);
        // With notes in the cache, start() finishes as soon as they are listed and leaves the
        // refresh for a later turn of the event loop. The checks that follow must therefore not
        // let the loop run before they have read the limits.
        awaitTask(notifier.start(QStringLiteral("u1")));
        // Before the refresh had a chance to run: no fetch yet.
        QVERIFY(source.limits.isEmpty());
        QCOMPARE(notifier.count(), shown);
        QVERIFY(notifier.hasMore());
        QCOMPARE(notifier.cursor().has_value(), hasCursor);
        if (hasCursor)
            QCOMPARE(*notifier.cursor(), nth(49).createdAt());
        // The refresh that follows fails offline and keeps the cached list.
        QTRY_COMPARE(source.limits.size(), 1);
        // The failed refresh must not turn the status into an error while there are cached notes
        // to show.
        QCOMPARE(notifier.count(), shown);
        QCOMPARE(notifier.state().status, LoadStatus::data);
    }

    void signedOutNothingIsFetched()
    {
        // GIVEN a list started for nobody, with notes on the server that belong to someone
        FakeSource source;
        // Notes are put on the server so that a fetch made by mistake would show up in count() as
        // well as in the recorded limits.
        source.server = {nth(0), nth(1)};
        NotesNotifier notifier(source);
        awaitTask(notifier.start(std::nullopt));
        QVERIFY(notifier.signedOut());

        // WHEN anything asks for notes
        QCOMPARE(awaitTask(notifier.refreshNotes(true)), false);
        notifier.refresh();
        notifier.requestMore();
        awaitTask(notifier.folderWindows().load(QStringLiteral("f1")));
        // refresh() and requestMore() return no task to wait for, so the event loop gets 20 ms in
        // which a wrongly queued fetch could still run.
        QTest::qWait(20);

        // THEN nothing is fetched and the list stays empty, with a value
        QVERIFY(source.limits.isEmpty());
        QCOMPARE(source.fetchOneCalls, 0);
        QCOMPARE(notifier.count(), 0);
        QCOMPARE(notifier.state().status, LoadStatus::data);
        QVERIFY(!notifier.loadingMore());

        // AND a sign-in fetches again
        awaitTask(notifier.start(QStringLiteral("u1")));
        QVERIFY(!notifier.signedOut());
        QCOMPARE(notifier.count(), 2);
    }

    // With nothing cached and a broken source there is no list to fall back on, so the status
    // becomes error. A later refreshNotes() that succeeds must clear it without another start().
    void firstLoadFailureIsAnError()
    {
        FakeSource source;
        source.broken = true;
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        QCOMPARE(notifier.state().status, LoadStatus::error);
        source.broken = false;
        source.server = {nth(0)};
        QVERIFY(awaitTask(notifier.refreshNotes()));
        QCOMPARE(notifier.state().status, LoadStatus::data);
        QCOMPARE(notifier.count(), 1);
    }

    // What a refresh (or a folder load) does with a listed note the fetched page does not hold.
    void mergeKeepsOrDrops_data()
    {
        QTest::addColumn<double>("position"); // in the library's order: 10.5 lies between the 10th and 11th
        QTest::addColumn<QString>("how"); // "listed", "held", "during fetch", "folder"
        QTest::addColumn<bool>("stillOnServer"); // fetchOne finds it
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("fetchOneCalls");

        // The fetched page covers minutes 0 to 49. A note at 10.5 that is missing from it is known
        // to be gone, so it is dropped without asking for it singly.
        QTest::newRow("vanished inside the page") << 10.5 << "listed" << false << false << 0;
        // A held note is not dropped on the page's word alone: one fetchOne call decides. It goes
        // if the server no longer has it and stays if it does.
        QTest::newRow("vanished, held, gone") << 10.5 << "held" << false << false << 1;
        QTest::newRow("vanished, held, still there") << 10.5 << "held" << true << true << 1;
        // The page ends at minute 49, so it says nothing about a note at 60.5, which has to stay.
        QTest::newRow("older than the page") << 60.5 << "listed" << false << true << 0;
        // A page can be cut off in the middle of notes sharing its oldest instant, so a note
        // missing at exactly that time proves nothing and is kept.
        QTest::newRow("at the page's oldest time") << 49.0 << "listed" << false << true << 0;
        QTest::newRow("unknown id: inserted during the fetch") << 10.5 << "during fetch" << false << true << 0;
        // A note missing from a folder's page may only have moved to another folder, so it is
        // looked up singly even though nobody holds it.
        QTest::newRow("folder window, moved away") << 2.5 << "folder" << true << true << 1;
        QTest::newRow("folder window, gone") << 2.5 << "folder" << false << false << 1;
    }
    void mergeKeepsOrDrops()
    {
        QFETCH(double, position);
        QFETCH(QString, how);
        QFETCH(bool, stillOnServer);
        QFETCH(bool, kept);
        QFETCH(int, fetchOneCalls);

        const bool folder = how == QLatin1String("folder");
        const std::optional<QString> folderId = folder ? std::optional<QString>(QStringLiteral("f1")) : std::nullopt;
        FakeSource source;
        for (int i = 0; i < 100; ++i)
            source.server.append(nth(i, folderId));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        // With an empty cache start() waits for the first fetch, so one page of the 100 notes is
        // already listed here.
        QCOMPARE(notifier.count(), 50);

        // Times are in microseconds and 60'000'000 is one minute: position 10.5 gives 630'000'000
        // before kBase, between nth(10) and nth(11).
        const Note probe = makeNote(QStringLiteral("probe"), kBase - qint64(position * 60'000'000), folderId);
        if (stillOnServer)
            source.hidden.append(probe);
        if (how == QLatin1String("during fetch")) {
            // Set only after start(), so the insertion falls into the refresh under test and not
            // into the first load. The note is then unknown when the refresh begins, which is what
            // keeps it listed.
            source.duringFetch = [&] { notifier.edits().insertLocal(probe); };
        } else {
            notifier.edits().insertLocal(probe);
            if (how == QLatin1String("held"))
                QCOMPARE(notifier.retain(probe.id()), 1);
        }
        if (folder)
            awaitTask(notifier.folderWindows().load(QStringLiteral("f1")));
        else
            QVERIFY(awaitTask(notifier.refreshNotes()));
        // The single lookups may finish after the load itself has returned, hence the retrying
        // comparison.
        QTRY_COMPARE(source.fetchOneCalls, fetchOneCalls);
        QCOMPARE(listed(notifier, probe.id()), kept);
        // Whatever the merge decided, an id may appear in the list only once.
        const QStringList ids = idsOf(notifier.notes());
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    }

    void knownNoteThatMovedInTimeDuringTheFetchIsDropped()
    {
        FakeSource source;
        for (int i = 0; i < 100; ++i)
            source.server.append(nth(i));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));

        // Listed below the page's range when the refresh starts; while the page is fetched it comes back with
        // a creation time inside that range, where the page does not have it.
        notifier.edits().insertLocal(makeNote(QStringLiteral("probe"), kBase - qint64(60.5 * 60'000'000)));
        // 10'500'000 * 60 is again 10.5 minutes in microseconds. The replacement keeps the id, so
        // only the creation time moves into the page's range.
        source.duringFetch = [&] { notifier.edits().replaceLocal(makeNote(QStringLiteral("probe"), kBase - 10'500'000 * 60)); };
        QVERIFY(awaitTask(notifier.refreshNotes()));

        // It was listed when the refresh began, so it counts as vanished.
        QVERIFY(!listed(notifier, QStringLiteral("probe")));
        // The 50 notes of the page are left, which shows that dropping the probe took nothing else
        // with it.
        QCOMPARE(notifier.count(), 50);
    }

    void atMostTwentyRevalidations()
    {
        FakeSource source;
        for (int i = 0; i < 60; ++i)
            source.server.append(nth(i, QStringLiteral("f1")));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        // All 30 lie just past nth(3), one microsecond apart, in the same folder and absent from
        // the server. Each would need its own lookup, but one load makes no more than 20.
        for (int i = 0; i < 30; ++i)
            notifier.edits().insertLocal(makeNote(QStringLiteral("gone%1").arg(i), kBase - 60'000'000 * 3 - i, QStringLiteral("f1")));
        awaitTask(notifier.folderWindows().load(QStringLiteral("f1")));
        QTRY_COMPARE(source.fetchOneCalls, 20);
        // The retry above stops the moment 20 is reached, so this wait gives a 21st call time to
        // show itself.
        QTest::qWait(20);
        QCOMPARE(source.fetchOneCalls, 20);
    }

    // Notes sharing one creation instant across a page bound: the bound is inclusive, so each older page asks
    // for 50 plus the notes already listed at that instant, and every note arrives once.
    void pagesBackThroughTies_data()
    {
        QTest::addColumn<int>("firstTie");
        QTest::addColumn<int>("tieCount");
        QTest::addColumn<int>("secondLimit");
        // Notes 45 to 64 share one instant. The first page ends at note 49 and so holds five of
        // them, which makes the next limit 50 + 5 = 55.
        QTest::newRow("a few ties at the bound") << 45 << 20 << 55;
        // Notes 30 to 99 share one instant and the first page holds 20 of them, so the limit is
        // 70. A fixed limit of 50 could return the same tied notes again and never get past them.
        QTest::newRow("more ties than a page") << 30 << 70 << 70;
        // Even without ties the inclusive bound returns the cursor's own note once more, so the
        // limit is 51.
        QTest::newRow("no ties") << 0 << 0 << 51;
    }
    void pagesBackThroughTies()
    {
        QFETCH(int, firstTie);
        QFETCH(int, tieCount);
        QFETCH(int, secondLimit);
        FakeSource source;
        const qint64 tieTime = kBase - qint64(firstTie) * 60'000'000;
        for (int i = 0; i < 200; ++i) {
            // A tied note keeps the id of nth(i) and changes only its time, so all 200 ids stay
            // distinct.
            const Note plain = nth(i);
            source.server.append(i >= firstTie && i < firstTie + tieCount ? makeNote(plain.id(), tieTime) : plain);
        }
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        int rounds = 0;
        // The cap on rounds makes paging that gets stuck fail the checks below instead of hanging
        // the test.
        while (notifier.hasMore() && rounds < 20) {
            awaitTask(notifier.loadMore());
            ++rounds;
        }
        QVERIFY(!notifier.hasMore());
        // limits.at(0) belongs to the first load in start(), and at(1) to the first loadMore().
        QCOMPARE(source.limits.at(1), secondLimit);
        const QStringList ids = idsOf(notifier.notes());
        QCOMPARE(ids.size(), 200);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 200);
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 200);
    }

    void offlineLoadMoreServesTheCache()
    {
        FakeSource source;
        for (int i = 0; i < 80; ++i)
            source.cache.append(nth(i));
        source.offline = true;
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        QTRY_COMPARE(source.limits.size(), 1); // the refresh after the cached list failed
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 50);

        // Offline, the older page is taken from the cache: the remaining 30 notes bring the list
        // to 80 and move the cursor to nth(79). As fewer than 50 were left, the cache now counts
        // as exhausted.
        QVERIFY(awaitTask(notifier.loadMore()));
        QCOMPARE(notifier.count(), 80);
        QCOMPARE(*notifier.cursor(), nth(79).createdAt());
        QVERIFY(notifier.cacheExhausted());
        QVERIFY(!notifier.loadingMore());
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 80);

        // With the cache used up and the source still offline there is nothing left to serve, so
        // the timeout reaches the caller. The loading flag must be cleared on this path too, and
        // the list stays as it was.
        QVERIFY_THROWS_EXCEPTION(TimeoutError, awaitTask(notifier.loadMore()));
        QVERIFY(notifier.cacheExhausted());
        QVERIFY(!notifier.loadingMore());
        QCOMPARE(notifier.count(), 80);

        // Back online, the next page comes from the backend again.
        source.offline = false;
        // The server holds the 80 notes already listed and 40 older ones, so the page after
        // nth(79) adds 40 and the count becomes 120.
        for (int i = 0; i < 120; ++i)
            source.server.append(nth(i));
        QVERIFY(awaitTask(notifier.loadMore()));
        QVERIFY(!notifier.cacheExhausted());
        QCOMPARE(notifier.count(), 120);
    }

    // Unlike being offline, a broken source is no reason to turn to the cache: the error goes to
    // the caller, cacheExhausted() stays false and the first page remains listed.
    void permanentLoadMoreFailureIsRaised()
    {
        FakeSource source;
        for (int i = 0; i < 80; ++i)
            source.server.append(nth(i));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        source.broken = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(notifier.loadMore()));
        QVERIFY(!notifier.loadingMore());
        QVERIFY(!notifier.cacheExhausted());
        QCOMPARE(notifier.count(), 50);
    }

    void refreshKeepsShownNotesVisible_data()
    {
        QTest::addColumn<bool>("deep");
        QTest::addColumn<int>("visibleAfter");
        QTest::addColumn<int>("pagesFetched");
        // 60 new notes arrive above 100 shown ones.
        QTest::newRow("plain refresh hides the older ones") << false << 50 << 1;
        // The old cursor stood at note 159. Pages ending at 49, 99, 149 and 199 are needed to pass
        // it, which makes four fetches and 200 visible notes.
        QTest::newRow("deep refresh pages back to the old cursor") << true << 200 << 4;
    }
    void refreshKeepsShownNotesVisible()
    {
        QFETCH(bool, deep);
        QFETCH(int, visibleAfter);
        QFETCH(int, pagesFetched);
        FakeSource source;
        for (int i = 60; i < 300; ++i)
            source.server.append(nth(i));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        QVERIFY(awaitTask(notifier.loadMore()));
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 100);
        for (int i = 0; i < 60; ++i)
            source.server.append(nth(i));
        // Forgets the fetches made by start() and loadMore(), so that only those of the refresh
        // are counted.
        source.limits.clear();
        QVERIFY(awaitTask(notifier.refreshNotes(deep)));
        QCOMPARE(source.limits.size(), pagesFetched);
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), visibleAfter);
        QVERIFY(notifier.hasMore());
    }

    void exhaustedWindowStaysExhausted()
    {
        FakeSource source;
        for (int i = 0; i < 70; ++i)
            source.server.append(nth(i));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        awaitTask(notifier.loadMore());
        QVERIFY(!notifier.hasMore());
        // nth(-1) is one minute newer than kBase. The refresh then gets a full page of 50 again,
        // which must not be taken as a sign of older notes still to load: 70 known notes and the
        // new one make 71.
        source.server.append(nth(-1));
        QVERIFY(awaitTask(notifier.refreshNotes()));
        QVERIFY(!notifier.hasMore());
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 71);
    }

    void holdersCount()
    {
        FakeSource source;
        NotesNotifier notifier(source);
        // Releasing an id that nobody holds must leave the count at 0. If it fell to -1, the next
        // retain() would return 0 and the hold would be lost.
        notifier.release(QStringLiteral("x"));
        QCOMPARE(notifier.holdCount(QStringLiteral("x")), 0);
        QCOMPARE(notifier.retain(QStringLiteral("x")), 1);
        QCOMPARE(notifier.retain(QStringLiteral("x")), 2);
        notifier.release(QStringLiteral("x"));
        notifier.release(QStringLiteral("x"));
        QCOMPARE(notifier.holdCount(QStringLiteral("x")), 0);
    }

    // The month is judged in local time. East of Greenwich, 00:10 on 1 March still falls on 28
    // February in UTC, yet it has to count for March.
    void monthCountAcrossAMonthEnd_data()
    {
        QTest::addColumn<QDateTime>("created"); // local time
        QTest::addColumn<int>("counted");
        const QDateTime now(QDate(2026, 3, 1), QTime(0, 30), Qt::LocalTime);
        QTest::newRow("23:30 on the last day of last month") << QDateTime(QDate(2026, 2, 28), QTime(23, 30), Qt::LocalTime) << 0;
        QTest::newRow("00:10 on the first day") << QDateTime(QDate(2026, 3, 1), QTime(0, 10), Qt::LocalTime) << 1;
        // Guards against comparing the month number alone, without the year.
        QTest::newRow("same month last year") << QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::LocalTime) << 0;
    }
    void monthCountAcrossAMonthEnd()
    {
        QFETCH(QDateTime, created);
        QFETCH(int, counted);
        const QDateTime now(QDate(2026, 3, 1), QTime(0, 30), Qt::LocalTime);
        const Note note = makeNote(QStringLiteral("m"), Timestamp::fromDateTime(created).usecsSinceEpoch());
        QCOMPARE(countNotesInMonth({note}, now), counted);
    }

    void monthCountOfAListInOrderReadsItsBounds()
    {
        // GIVEN notes every six hours from ten days ahead to forty days back, and at this month's bounds to the
        // microsecond, all loaded
        const QDateTime now = QDateTime::currentDateTime();
        const QDate today = now.date();
        // startOfDay() gives the first valid moment of the local day, which is not midnight where
        // a clock change skips it.
        const qint64 monthStart = Timestamp::fromDateTime(QDate(today.year(), today.month(), 1).startOfDay()).usecsSinceEpoch();
        const qint64 monthEnd
            = Timestamp::fromDateTime(QDate(today.year(), today.month(), 1).addMonths(1).startOfDay()).usecsSinceEpoch();
        FakeSource source;
        const qint64 nowUsecs = Timestamp::fromDateTime(now).usecsSinceEpoch();
        // Steps of six hours: -40 is ten days ahead and 159 is almost forty days back, 200 notes
        // in all. Adding 1000 keeps the numbers in the ids positive.
        for (int i = -40; i < 160; ++i)
            source.server.append(makeNote(QStringLiteral("m%1").arg(i + 1000), nowUsecs - qint64(i) * 6 * 3600 * 1'000'000));
        // The month includes its first microsecond and excludes the first of the next month, so
        // monthStart and monthEnd - 1 count while the other two do not.
        for (const qint64 usecs : {monthStart, monthStart - 1, monthEnd, monthEnd - 1})
            source.server.append(makeNote(QStringLiteral("b%1").arg(usecs), usecs));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        for (int round = 0; round < 20 && notifier.hasMore(); ++round)
            awaitTask(notifier.loadMore());
        // 200 spaced notes and four at the bounds. They must all be loaded, or the two counts
        // could agree on a partial list.
        QCOMPARE(notifier.count(), 204);
        // THEN the count found by the month's bounds is the one found by reading every note's local date
        const int counted = notifier.monthlyNoteCount();
        // monthlyNoteCount() is given no date, so the clock is read again after it to notice a
        // month that ended in between.
        const QDateTime after = QDateTime::currentDateTime();
        if (after.date().month() != today.month())
            QSKIP("the month ended while the test ran");
        QCOMPARE(counted, countNotesInMonth(notifier.notes(), after));
        // At least monthStart and monthEnd - 1 lie in the month, so two equal counts of zero
        // cannot pass.
        QVERIFY(counted >= 2);
    }
};

// Runs the tests with a QCoreApplication and no GUI, which gives the waits and queued work an
// event loop. The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestNotesNotifier)
#include "tst_notes_notifier.moc"
