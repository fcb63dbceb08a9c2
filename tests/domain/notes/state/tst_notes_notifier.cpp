#include "await_task.h"
#include "core/errors/error_kinds.h"
#include "domain/notes/state/notes_notifier.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace corvella;

namespace {

const qint64 kBase = 1'780'000'000'000'000; // microseconds

Note makeNote(const QString &id, qint64 usecs, std::optional<QString> folder = std::nullopt)
{
    return Note(NoteFields{.id = id, .userId = QStringLiteral("u1"), .title = id, .folderId = folder,
                           .createdAt = Timestamp::fromUsecsSinceEpoch(usecs)});
}

// The i-th note of a library, one minute older than the one before; ids sort with age so ties stay ordered.
Note nth(int i, std::optional<QString> folder = std::nullopt)
{
    return makeNote(QStringLiteral("n%1").arg(100000 - i), kBase - qint64(i) * 60'000'000, folder);
}

// An in-memory backend and cache with the paging rules of the real one: newest first, inclusive bound.
class FakeSource : public NotesListSource
{
public:
    QList<Note> server;
    QList<Note> cache;
    // Notes a page never returns but fetchOne finds (moved away from the window meanwhile).
    QList<Note> hidden;
    bool offline = false;
    bool broken = false;
    std::function<void()> duringFetch;
    QList<int> limits;
    int fetchOneCalls = 0;

    void fail()
    {
        if (offline)
            throw TimeoutError(QStringLiteral("no connection"));
        if (broken)
            throw std::runtime_error("permission denied");
    }

    QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope) override
    {
        limits.append(limit);
        if (duringFetch) {
            auto hook = std::move(duringFetch);
            duringFetch = {};
            hook();
        }
        fail();
        QList<Note> rows;
        for (const Note &note : std::as_const(server)) {
            if (before && note.createdAt() > *before)
                continue;
            if (scope.unfiled ? note.folderId().has_value() : (scope.folderId && note.folderId() != scope.folderId))
                continue;
            rows.append(note);
        }
        std::sort(rows.begin(), rows.end(), notesNewerFirst);
        NotesPage page;
        page.notes = rows.mid(0, limit);
        page.reachedEnd = page.notes.size() < limit;
        if (!page.notes.isEmpty())
            page.oldestCreatedAt = page.notes.last().createdAt();
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString id) override
    {
        ++fetchOneCalls;
        fail();
        for (const Note &note : server + hidden)
            if (note.id() == id)
                co_return note;
        co_return std::nullopt;
    }
    QCoro::Task<QList<Note>> hydrate() override
    {
        QList<Note> rows = cache;
        std::sort(rows.begin(), rows.end(), notesNewerFirst);
        co_return rows;
    }
    QCoro::Task<qint64> countNotes(NotesScope scope) override
    {
        fail();
        qint64 n = 0;
        for (const Note &note : std::as_const(server))
            n += (scope.unfiled ? !note.folderId() : note.folderId() == scope.folderId) ? 1 : 0;
        co_return n;
    }
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("not used"); }
    QCoro::Task<Note> updateFull(Note note) override { co_return note; }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

QStringList idsOf(const QList<Note> &notes)
{
    QStringList ids;
    for (const Note &note : notes)
        ids.append(note.id());
    return ids;
}

bool listed(const NotesNotifier &notifier, const QString &id) { return idsOf(notifier.notes()).contains(id); }

} // namespace

class TestNotesNotifier : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(notifier.count(), shown);
        QCOMPARE(notifier.state().status, LoadStatus::data);
    }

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

        QTest::newRow("vanished inside the page") << 10.5 << "listed" << false << false << 0;
        QTest::newRow("vanished, held, gone") << 10.5 << "held" << false << false << 1;
        QTest::newRow("vanished, held, still there") << 10.5 << "held" << true << true << 1;
        QTest::newRow("older than the page") << 60.5 << "listed" << false << true << 0;
        QTest::newRow("at the page's oldest time") << 49.0 << "listed" << false << true << 0;
        QTest::newRow("unknown id: inserted during the fetch") << 10.5 << "during fetch" << false << true << 0;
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
        QCOMPARE(notifier.count(), 50);

        const Note probe = makeNote(QStringLiteral("probe"), kBase - qint64(position * 60'000'000), folderId);
        if (stillOnServer)
            source.hidden.append(probe);
        if (how == QLatin1String("during fetch")) {
            source.duringFetch = [&] { notifier.insertLocal(probe); };
        } else {
            notifier.insertLocal(probe);
            if (how == QLatin1String("held"))
                QCOMPARE(notifier.retain(probe.id()), 1);
        }
        if (folder)
            awaitTask(notifier.loadFolder(QStringLiteral("f1")));
        else
            QVERIFY(awaitTask(notifier.refreshNotes()));
        QTRY_COMPARE(source.fetchOneCalls, fetchOneCalls);
        QCOMPARE(listed(notifier, probe.id()), kept);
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
        notifier.insertLocal(makeNote(QStringLiteral("probe"), kBase - qint64(60.5 * 60'000'000)));
        source.duringFetch = [&] { notifier.replaceLocal(makeNote(QStringLiteral("probe"), kBase - 10'500'000 * 60)); };
        QVERIFY(awaitTask(notifier.refreshNotes()));

        // It was listed when the refresh began, so it counts as vanished.
        QVERIFY(!listed(notifier, QStringLiteral("probe")));
        QCOMPARE(notifier.count(), 50);
    }

    void atMostTwentyRevalidations()
    {
        FakeSource source;
        for (int i = 0; i < 60; ++i)
            source.server.append(nth(i, QStringLiteral("f1")));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        for (int i = 0; i < 30; ++i)
            notifier.insertLocal(makeNote(QStringLiteral("gone%1").arg(i), kBase - 60'000'000 * 3 - i, QStringLiteral("f1")));
        awaitTask(notifier.loadFolder(QStringLiteral("f1")));
        QTRY_COMPARE(source.fetchOneCalls, 20);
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
        QTest::newRow("a few ties at the bound") << 45 << 20 << 55;
        QTest::newRow("more ties than a page") << 30 << 70 << 70;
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
            const Note plain = nth(i);
            source.server.append(i >= firstTie && i < firstTie + tieCount ? makeNote(plain.id(), tieTime) : plain);
        }
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        int rounds = 0;
        while (notifier.hasMore() && rounds < 20) {
            awaitTask(notifier.loadMore());
            ++rounds;
        }
        QVERIFY(!notifier.hasMore());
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

        QVERIFY(awaitTask(notifier.loadMore()));
        QCOMPARE(notifier.count(), 80);
        QCOMPARE(*notifier.cursor(), nth(79).createdAt());
        QVERIFY(notifier.cacheExhausted());
        QVERIFY(!notifier.loadingMore());
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 80);

        QVERIFY_THROWS_EXCEPTION(TimeoutError, awaitTask(notifier.loadMore()));
        QVERIFY(notifier.cacheExhausted());
        QVERIFY(!notifier.loadingMore());
        QCOMPARE(notifier.count(), 80);

        // Back online, the next page comes from the backend again.
        source.offline = false;
        for (int i = 0; i < 120; ++i)
            source.server.append(nth(i));
        QVERIFY(awaitTask(notifier.loadMore()));
        QVERIFY(!notifier.cacheExhausted());
        QCOMPARE(notifier.count(), 120);
    }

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
        source.server.append(nth(-1));
        QVERIFY(awaitTask(notifier.refreshNotes()));
        QVERIFY(!notifier.hasMore());
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 71);
    }

    // The folder window's published state after each kind of first load, then after paging back.
    void folderWindowTransitions_data()
    {
        QTest::addColumn<QString>("failure"); // "", "offline", "broken"
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<int>("total"); // -1: unknown
        QTest::addColumn<int>("shown");
        QTest::newRow("from the backend") << "" << false << false << true << 70 << 50;
        QTest::newRow("offline: from the cache") << "offline" << true << false << false << -1 << 5;
        QTest::newRow("refused") << "broken" << false << true << false << -1 << 0;
    }
    void folderWindowTransitions()
    {
        QFETCH(QString, failure);
        QFETCH(bool, fromCache);
        QFETCH(bool, failed);
        QFETCH(bool, hasMore);
        QFETCH(int, total);
        QFETCH(int, shown);
        FakeSource source;
        for (int i = 0; i < 70; ++i)
            source.server.append(nth(1000 + i, QStringLiteral("f1")));
        for (int i = 0; i < 60; ++i)
            source.server.append(nth(i));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        QCOMPARE(source.limits.size(), 1);
        QCOMPARE(notifier.visibleInFolder(QStringLiteral("f1"), notifier.notes()).size(), 0);
        for (int i = 0; i < 5; ++i)
            source.cache.append(nth(1000 + i, QStringLiteral("f1")));
        const QString key = QStringLiteral("f1");
        QCOMPARE(notifier.folderView(key), FolderViewState{});

        source.offline = failure == QLatin1String("offline");
        source.broken = failure == QLatin1String("broken");
        QList<FolderViewState> seen;
        connect(&notifier, &NotesNotifier::folderViewChanged, this, [&](const QString &k) {
            if (k == key)
                seen.append(notifier.folderView(key));
        });
        // A second load of the same window while the first runs returns at once.
        source.duringFetch = [&] { awaitTask(notifier.loadFolder(key)); };
        awaitTask(notifier.loadFolder(key));
        QCOMPARE(source.limits.size(), 2);
        QVERIFY(seen.first().loading);
        const FolderViewState state = notifier.folderView(key);
        QVERIFY(state.loaded);
        QVERIFY(!state.loading);
        QCOMPARE(state.fromCache, fromCache);
        QCOMPARE(state.failed, failed);
        QCOMPARE(state.hasMore, hasMore);
        QCOMPARE(state.totalOrMinusOne(), total);
        QCOMPARE(notifier.visibleInFolder(key, notifier.notes()).size(), shown);
        QVERIFY(notifier.folderCursor(key)->opened);
        QVERIFY(!notifier.folderCursor(key)->busy);

        if (!hasMore) {
            QVERIFY(!awaitTask(notifier.loadMoreFolder(key)));
            return;
        }
        QVERIFY(awaitTask(notifier.loadMoreFolder(key)));
        QCOMPARE(notifier.visibleInFolder(key, notifier.notes()).size(), 70);
        QVERIFY(!notifier.folderView(key).hasMore);
        QVERIFY(!notifier.folderView(key).loading);
        // The all-notes window is untouched by the folder's older notes.
        QCOMPARE(notifier.visibleAll(notifier.notes()).size(), 50);
    }

    void unfiledWindowCountsOnlyUnfiled()
    {
        FakeSource source;
        for (int i = 0; i < 10; ++i)
            source.server.append(nth(i, i % 2 ? std::optional<QString>(QStringLiteral("f1")) : std::nullopt));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        awaitTask(notifier.loadFolder(kUnfiledFolderKey));
        QCOMPARE(notifier.folderView(kUnfiledFolderKey).total, std::optional<qint64>(5));
        QCOMPARE(notifier.visibleInFolder(kUnfiledFolderKey, notifier.notes()).size(), 5);
    }

    void localEditsMoveTotals()
    {
        FakeSource source;
        source.server = {nth(0, QStringLiteral("a")), nth(1, QStringLiteral("b"))};
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        awaitTask(notifier.loadFolder(QStringLiteral("a")));
        awaitTask(notifier.loadFolder(QStringLiteral("b")));
        source.server.clear();
        awaitTask(notifier.loadFolder(QStringLiteral("c")));
        QCOMPARE(notifier.folderView(QStringLiteral("c")).total, std::optional<qint64>(0));

        // A moves to B.
        notifier.replaceLocal(nth(0, QStringLiteral("b")));
        QCOMPARE(notifier.folderView(QStringLiteral("a")).total, std::optional<qint64>(0));
        QCOMPARE(notifier.folderView(QStringLiteral("b")).total, std::optional<qint64>(2));
        // B's note moves to C and back: C goes 0 → 1 → 0; lowering 0 stays 0.
        notifier.replaceLocal(nth(1, QStringLiteral("a")));
        notifier.removeLocal(nth(1).id());
        notifier.removeLocal(nth(1).id());
        QCOMPARE(notifier.folderView(QStringLiteral("a")).total, std::optional<qint64>(0));
        // Not listed: nothing changes.
        notifier.removeLocal(QStringLiteral("unknown"));
        QCOMPARE(notifier.folderView(QStringLiteral("b")).total, std::optional<qint64>(1));
        // Inserting a new note raises its folder's total once; re-inserting it does not.
        notifier.insertLocal(nth(5, QStringLiteral("b")));
        notifier.insertLocal(nth(5, QStringLiteral("b")));
        QCOMPARE(notifier.folderView(QStringLiteral("b")).total, std::optional<qint64>(2));
        QCOMPARE(notifier.notes().first().id(), nth(5).id());
    }

    void manyReplacementsAreOneChange()
    {
        // GIVEN three notes in A, one in B, and the windows of A, B and the unfiled notes open
        FakeSource source;
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        source.server = {nth(0, a), nth(1, a), nth(2, a), nth(3, b)};
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        for (const QString &key : {a, b, kUnfiledFolderKey})
            awaitTask(notifier.loadFolder(key));
        QSignalSpy changed(&notifier, &NotesNotifier::stateChanged);

        // WHEN one note moves to B, one leaves its folder, one stays, and an unlisted one is given too
        notifier.replaceManyLocal({nth(0, b), nth(1), nth(2, a), nth(9, b)});

        // THEN the list changed once, the totals moved as one replaceLocal each would move them, and the
        // unlisted note was not added
        QCOMPARE(changed.size(), 1);
        QCOMPARE(notifier.folderView(a).total, std::optional<qint64>(1));
        QCOMPARE(notifier.folderView(b).total, std::optional<qint64>(2));
        QCOMPARE(notifier.folderView(kUnfiledFolderKey).total, std::optional<qint64>(1));
        QCOMPARE(notifier.notes().size(), 4);
        QVERIFY(!listed(notifier, nth(9).id()));
        QCOMPARE(notifier.notes().at(0).folderId(), std::optional<QString>(b));
        QCOMPARE(notifier.notes().at(1).folderId(), std::optional<QString>());

        // and nothing given, or nothing listed, is no change at all
        notifier.replaceManyLocal({});
        notifier.replaceManyLocal({nth(9, a)});
        QCOMPARE(changed.size(), 1);
    }

    void holdersCount()
    {
        FakeSource source;
        NotesNotifier notifier(source);
        notifier.release(QStringLiteral("x"));
        QCOMPARE(notifier.holdCount(QStringLiteral("x")), 0);
        QCOMPARE(notifier.retain(QStringLiteral("x")), 1);
        QCOMPARE(notifier.retain(QStringLiteral("x")), 2);
        notifier.release(QStringLiteral("x"));
        notifier.release(QStringLiteral("x"));
        QCOMPARE(notifier.holdCount(QStringLiteral("x")), 0);
    }

    void monthCountAcrossAMonthEnd_data()
    {
        QTest::addColumn<QDateTime>("created"); // local time
        QTest::addColumn<int>("counted");
        const QDateTime now(QDate(2026, 3, 1), QTime(0, 30), Qt::LocalTime);
        QTest::newRow("23:30 on the last day of last month") << QDateTime(QDate(2026, 2, 28), QTime(23, 30), Qt::LocalTime) << 0;
        QTest::newRow("00:10 on the first day") << QDateTime(QDate(2026, 3, 1), QTime(0, 10), Qt::LocalTime) << 1;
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
};

QTEST_GUILESS_MAIN(TestNotesNotifier)
#include "tst_notes_notifier.moc"
