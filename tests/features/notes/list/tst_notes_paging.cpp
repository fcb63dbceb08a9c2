// Paging of the notes list against a fake note store: one load at a time, a failed load not retried until
// something clears it, and one offline toast per offline period.
#include "await_task.h"
#include "core/errors/error_kinds.h"
#include "features/notes/list/notes_paging.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace corvella;

namespace {

// The tests steer this port through its public fields, and each override just returns the current
// value. Paging sees changes made after it was built, such as going offline halfway through a
// test. Declare the port before the NotesPaging that uses it, so that it is destroyed last.
class FakePagingPort final : public NotesPagingPort
{
public:
    bool online = true;
    bool more = true;
    bool storeLoading = false;
    bool exhausted = false;
    // One window serves whatever folder key is asked for, so a test can't give two folders
    // different states.
    FolderViewState window;
    int loads = 0;
    int folderLoads = 0;
    // Raised by the next loads while set.
    std::function<void()> fail;

    bool isOnline() const override { return online; }
    bool hasMore() const override { return more; }
    bool loadingMore() const override { return storeLoading; }
    bool cacheExhausted() const override { return exhausted; }
    FolderViewState folderView(const QString &) const override { return window; }
    // The count goes up before the failure is raised, so a failed load counts as an attempt.
    // Nothing in the body suspends, so the load has ended by the time the caller continues, and
    // the tests can check results without running an event loop. A throw is kept in the task and
    // reaches whoever awaits it.
    QCoro::Task<> loadMore() override
    {
        ++loads;
        if (fail)
            fail();
        co_return;
    }
    // Counted apart from loadMore, so a test can tell whether paging took the folder path or the
    // all-notes path.
    QCoro::Task<> loadMoreFolder(QString) override
    {
        ++folderLoads;
        if (fail)
            fail();
        co_return;
    }
};

// Loaded, not loading and with more to come: nothing in the window itself stops a load, which
// leaves the network as the deciding condition.
FolderViewState loadedWindow()
{
    FolderViewState window;
    window.loaded = true;
    window.hasMore = true;
    return window;
}

void failWith(FakePagingPort &port, bool transient)
{
    // The flag is captured by value because the lambda is stored in the port and runs after this
    // function has returned. The type thrown matters: paging treats a TransportError as a network
    // problem and a FormatError as a real failure while online.
    port.fail = [transient] {
        if (transient)
            throw TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
        throw FormatError(QStringLiteral("bad page"));
    };
}

} // namespace

class TestNotesPaging : public QObject
{
    Q_OBJECT

private slots:
    void loadsNearTheEndOnly_data()
    {
        QTest::addColumn<bool>("nearEnd");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("loads");

        QTest::newRow("near the end") << true << false << 1;
        QTest::newRow("far from the end") << false << false << 0;
        // Blocked wins over being near the end: the same position loads once in the first row and
        // not at all here.
        QTest::newRow("search open or bulk delete") << true << true << 0;
    }

    void loadsNearTheEndOnly()
    {
        QFETCH(bool, nearEnd);
        QFETCH(bool, blocked);
        QFETCH(int, loads);
        FakePagingPort port;
        NotesPaging paging(port);
        // The port's defaults are online with more to load, so the two arguments alone decide the
        // outcome.
        paging.maybeLoadMore(nearEnd, blocked);
        QCOMPARE(port.loads, loads);
    }

    void failedLoadIsNotRetriedByFrames()
    {
        // GIVEN a load that fails for a reason other than the network, online
        FakePagingPort port;
        failWith(port, false);
        NotesPaging paging(port);
        QSignalSpy failed(&paging, &NotesPaging::failed);
        paging.maybeLoadMore(true, false);
        QCOMPARE(port.loads, 1);
        QVERIFY(paging.loadMoreFailed());
        QCOMPARE(failed.size(), 1);
        // The loading flag must come down after a throw as well as after a success, or paging
        // would look busy for good.
        QVERIFY(!paging.loadingMore());
        // WHEN later frames ask again
        paging.maybeLoadMore(true, false);
        // The direct call is held back by the failure too, not just the call that checks the
        // position. Awaiting the task makes sure it has finished before the loads are counted.
        awaitTask(paging.loadNextPage());
        // THEN nothing is loaded again
        QCOMPARE(port.loads, 1);
    }

    void clearingTheFailure_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("scroll") << "scroll";
        QTest::newRow("refresh or folder change") << "clear";
        QTest::newRow("network back") << "online";
    }

    void clearingTheFailure()
    {
        QFETCH(QString, how);
        FakePagingPort port;
        failWith(port, false);
        NotesPaging paging(port);
        paging.maybeLoadMore(true, false);
        QVERIFY(paging.loadMoreFailed());
        // The cause is removed before the retry, so the second load succeeds. If the failure flag
        // were still up at the end, it could only be left over from the first load.
        port.fail = nullptr;

        // A scroll clears the failure and loads again in one call. The other two ways only clear
        // it and leave the load to the next trigger, which is why that branch needs one more call.
        if (how == "scroll") {
            // The scroll itself retries when near the end.
            paging.scrolled(true, false);
        } else {
            if (how == "clear")
                paging.clearFailure();
            else
                paging.cameOnline();
            QVERIFY(!paging.loadMoreFailed());
            // Loading resumes with the next trigger.
            paging.maybeLoadMore(true, false);
        }
        // One failed load plus one retry makes two. A count of 1 would mean the failure still
        // blocked, and 3 that something loaded twice.
        QCOMPARE(port.loads, 2);
        QVERIFY(!paging.loadMoreFailed());
    }

    void offlineToastOncePerOfflinePeriod()
    {
        // GIVEN a folder at the end of its first page, offline
        FakePagingPort port;
        port.online = false;
        port.window = loadedWindow();
        NotesPaging paging(port);
        // With a folder key set, paging reads that folder's window and calls loadMoreFolder, so
        // folderLoads is the counter to watch here.
        paging.setFolderKey(QStringLiteral("f1"));
        QSignalSpy offline(&paging, &NotesPaging::offline);
        // WHEN the list asks repeatedly
        paging.maybeLoadMore(true, false);
        // A scroll lifts an ordinary failure, but it must not bring the offline toast back within
        // the same offline period.
        paging.scrolled(true, false);
        // THEN offline folders never page, and the user is told once
        QCOMPARE(port.folderLoads, 0);
        QCOMPARE(offline.size(), 1);
        // WHEN the network returns, the next page loads; a new offline period tells again
        port.online = true;
        // Coming back online ends the offline period, which allows one more toast later. The count
        // goes 1 while offline, stays at 1 through the successful load, and reaches 2 when the
        // list asks offline again.
        paging.cameOnline();
        paging.scrolled(true, false);
        QCOMPARE(port.folderLoads, 1);
        port.online = false;
        paging.scrolled(true, false);
        QCOMPARE(offline.size(), 2);
    }

    void allNotesOffline_data()
    {
        QTest::addColumn<bool>("exhausted");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("toasts");

        // The store serves older notes from its cache until that has nothing older.
        QTest::newRow("cache has more") << false << 1 << 0;
        // This is where all notes differ from a folder: a folder never pages offline, while all
        // notes stop, and tell the user, only once the cache has run out.
        QTest::newRow("cache exhausted") << true << 0 << 1;
    }

    void allNotesOffline()
    {
        QFETCH(bool, exhausted);
        QFETCH(int, loads);
        QFETCH(int, toasts);
        FakePagingPort port;
        port.online = false;
        port.exhausted = exhausted;
        // No folder key is set, so paging takes the all-notes path and cacheExhausted decides
        // whether it may load offline.
        NotesPaging paging(port);
        QSignalSpy offline(&paging, &NotesPaging::offline);
        paging.maybeLoadMore(true, false);
        QCOMPARE(port.loads, loads);
        QCOMPARE(offline.size(), toasts);
    }

    void failureTells_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<bool>("onlineAfter");
        QTest::addColumn<int>("offlineToasts");
        QTest::addColumn<int>("errorToasts");

        // A transport error gives the offline toast even though the port still reports being
        // online. For other errors the connection decides, as the next two rows show.
        QTest::newRow("transient error") << true << true << 1 << 0;
        QTest::newRow("other error online") << false << true << 0 << 1;
        QTest::newRow("other error, went offline") << false << false << 1 << 0;
    }

    void failureTells()
    {
        QFETCH(bool, transient);
        QFETCH(bool, onlineAfter);
        QFETCH(int, offlineToasts);
        QFETCH(int, errorToasts);
        FakePagingPort port;
        port.fail = [&port, transient, onlineAfter] {
            // The connection changes inside the load, before the throw. In the last row paging
            // starts online and fails offline, so it has to check the connection after the failure
            // and not rely on the answer from before the load.
            port.online = onlineAfter;
            if (transient)
                throw TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
            throw FormatError(QStringLiteral("bad page"));
        };
        NotesPaging paging(port);
        QSignalSpy offline(&paging, &NotesPaging::offline);
        QSignalSpy failed(&paging, &NotesPaging::failed);
        paging.maybeLoadMore(true, false);
        QCOMPARE(offline.size(), offlineToasts);
        QCOMPARE(failed.size(), errorToasts);
    }

    void nothingToLoad_data()
    {
        QTest::addColumn<QString>("folder"); // empty: all notes
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("storeLoading");
        QTest::addColumn<bool>("windowLoaded");
        QTest::addColumn<bool>("windowLoading");

        QTest::newRow("all notes at the end") << "" << false << false << true << false;
        QTest::newRow("store already loading") << "" << true << true << true << false;
        QTest::newRow("folder at the end") << "f1" << false << false << true << false;
        // More notes are promised, but the folder's first page is not there yet, so there is
        // nothing to continue from.
        QTest::newRow("folder not loaded") << "f1" << true << false << false << false;
        QTest::newRow("folder loading") << "f1" << true << false << true << true;
    }

    void nothingToLoad()
    {
        QFETCH(QString, folder);
        QFETCH(bool, more);
        QFETCH(bool, storeLoading);
        QFETCH(bool, windowLoaded);
        QFETCH(bool, windowLoading);
        FakePagingPort port;
        port.more = more;
        port.storeLoading = storeLoading;
        port.window.loaded = windowLoaded;
        // The same value feeds the store and the folder window, so a row's "more" holds for
        // whichever of the two paths it takes.
        port.window.hasMore = more;
        port.window.loading = windowLoading;
        NotesPaging paging(port);
        if (!folder.isEmpty())
            paging.setFolderKey(folder);
        paging.maybeLoadMore(true, false);
        // The sum covers both paths, so a load sent down the wrong one fails the row as well.
        QCOMPARE(port.loads + port.folderLoads, 0);
    }
};

QTEST_GUILESS_MAIN(TestNotesPaging)
#include "tst_notes_paging.moc"
