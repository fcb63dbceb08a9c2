#include "await_task.h"
#include "domain/notes/state/folder_window_loader.h"
#include "domain/notes/state/notes_notifier.h"

#include "fake_notes_list_source.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace notes_test;

// The folder windows over the one notes list: their first loads and paging, their view states, and how they
// meet the notifier's start over.
class TestFolderWindowLoader : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(notifier.folderWindows().visibleIn(QStringLiteral("f1"), notifier.notes()).size(), 0);
        for (int i = 0; i < 5; ++i)
            source.cache.append(nth(1000 + i, QStringLiteral("f1")));
        const QString key = QStringLiteral("f1");
        QCOMPARE(notifier.folderWindows().view(key), FolderViewState{});

        source.offline = failure == QLatin1String("offline");
        source.broken = failure == QLatin1String("broken");
        QList<FolderViewState> seen;
        connect(&notifier.folderWindows(), &FolderWindowLoader::viewChanged, this, [&](const QString &k) {
            if (k == key)
                seen.append(notifier.folderWindows().view(key));
        });
        // A second load of the same window while the first runs returns at once.
        source.duringFetch = [&] { awaitTask(notifier.folderWindows().load(key)); };
        awaitTask(notifier.folderWindows().load(key));
        QCOMPARE(source.limits.size(), 2);
        QVERIFY(seen.first().loading);
        const FolderViewState state = notifier.folderWindows().view(key);
        QVERIFY(state.loaded);
        QVERIFY(!state.loading);
        QCOMPARE(state.fromCache, fromCache);
        QCOMPARE(state.failed, failed);
        QCOMPARE(state.hasMore, hasMore);
        QCOMPARE(state.totalOrMinusOne(), total);
        QCOMPARE(notifier.folderWindows().visibleIn(key, notifier.notes()).size(), shown);
        QVERIFY(notifier.folderWindows().cursor(key)->opened);
        QVERIFY(!notifier.folderWindows().cursor(key)->busy);

        if (!hasMore) {
            QVERIFY(!awaitTask(notifier.folderWindows().loadMore(key)));
            return;
        }
        QVERIFY(awaitTask(notifier.folderWindows().loadMore(key)));
        QCOMPARE(notifier.folderWindows().visibleIn(key, notifier.notes()).size(), 70);
        QVERIFY(!notifier.folderWindows().view(key).hasMore);
        QVERIFY(!notifier.folderWindows().view(key).loading);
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
        awaitTask(notifier.folderWindows().load(kUnfiledFolderKey));
        QCOMPARE(notifier.folderWindows().view(kUnfiledFolderKey).total, std::optional<qint64>(5));
        QCOMPARE(notifier.folderWindows().visibleIn(kUnfiledFolderKey, notifier.notes()).size(), 5);
    }

    void aStartOverClosesEveryWindow()
    {
        // GIVEN an opened folder window
        FakeSource source;
        source.server = {nth(0, QStringLiteral("f1")), nth(1)};
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        awaitTask(notifier.folderWindows().load(QStringLiteral("f1")));
        QVERIFY(notifier.folderWindows().view(QStringLiteral("f1")).loaded);
        QSignalSpy changed(&notifier.folderWindows(), &FolderWindowLoader::viewChanged);
        // WHEN the list starts over for another user
        awaitTask(notifier.start(QStringLiteral("u2")));
        // THEN the window is forgotten, and its view says so
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("f1")), FolderViewState{});
        QVERIFY(!notifier.folderWindows().cursor(QStringLiteral("f1")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("f1"));
    }

    void aLoadOvertakenByAStartOverLeavesTheNewListAlone()
    {
        // GIVEN a folder whose notes are all older than the all-notes window's first page
        FakeSource source;
        for (int i = 0; i < 50; ++i)
            source.server.append(nth(i));
        for (int i = 0; i < 5; ++i)
            source.server.append(nth(100 + i, QStringLiteral("f1")));
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        // WHEN the list starts over while the folder's page is being fetched
        source.duringFetch = [&] { awaitTask(notifier.start(QStringLiteral("u2"))); };
        awaitTask(notifier.folderWindows().load(QStringLiteral("f1")));
        // THEN the page is not merged into the new list and the window stays closed
        QCOMPARE(notifier.count(), 50);
        QVERIFY(!listed(notifier, nth(100).id()));
        QVERIFY(!notifier.folderWindows().view(QStringLiteral("f1")).loaded);
        QVERIFY(!notifier.folderWindows().cursor(QStringLiteral("f1")).value_or(FolderCursor{}).opened);
    }
};

QTEST_GUILESS_MAIN(TestFolderWindowLoader)
#include "tst_folder_window_loader.moc"
