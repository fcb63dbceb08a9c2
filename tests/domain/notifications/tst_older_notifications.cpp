/*
 * Drives the controller for older notifications against a fake source that hands out prepared
 * pages and records each request. Every test builds its own source and controller, calls loadMore,
 * then reads the outcome from state() and from the recorded requests. What a request asks for
 * depends on the rows the controller already holds, so the order of the loadMore calls matters
 * within a test.
 */
#include "notification_test_world.h"

#include "domain/notifications/older_notifications_controller.h"

#include <QTest>

using namespace corvella;
using corvella::test::FakeNotificationSource;
using corvella::test::notificationRow;

namespace {

// Builds rows newest first: ids count up while the microseconds count down. From 0 with a count of
// 50 it gives o000 at .999999 down to o049 at .999950, and a call from 50 carries on with o050 at
// .999949, so consecutive pages join without a gap or a shared time.
QList<QJsonObject> olderPageRows(int from, int count)
{
    QList<QJsonObject> rows;
    for (int index = from; index < from + count; ++index)
        rows.append(notificationRow(QStringLiteral("o%1").arg(index, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("2026-01-01T00:00:00.%1+00:00").arg(999999 - index, 6, 10, QLatin1Char('0'))));
    return rows;
}

} // namespace

// Older pages: where each continues, when they end, and what a failure leaves.
class TestOlderNotifications : public QObject
{
    Q_OBJECT

private slots:
    void aFullPageKeepsGoingAndAShortOneEnds()
    {
        FakeNotificationSource source;
        // The controller asks for 50 rows a page, so the first answer is full and leaves hasMore
        // true, while the second, with 20, is short and ends the feed.
        source.pages = {olderPageRows(0, 50), olderPageRows(50, 20)};
        OlderNotificationsController older(source, QStringLiteral("user-a"));
        const NotificationCursor shown{QStringLiteral("2026-02-01T00:00:00.000000+00:00"), QStringLiteral("last")};

        awaitTask(older.loadMore(shown));
        QCOMPARE(older.state().items.size(), 50);
        QVERIFY(older.state().hasMore);
        // The first page continues below the last row shown.
        QCOMPARE(source.pageRequests.at(0), (QStringList{"user-a", shown.createdAt, "last", "50"}));

        // The same cursor is passed again on purpose: it sets the starting point only while no
        // older rows are held.
        awaitTask(older.loadMore(shown));
        QCOMPARE(older.state().items.size(), 70);
        QVERIFY(!older.state().hasMore);
        // The next continues below the last row held, with its time as the server wrote it.
        QCOMPARE(source.pageRequests.at(1).mid(1, 2), (QStringList{older.state().items.at(49).createdAtText, "o049"}));

        // After the last page nothing more is asked for.
        awaitTask(older.loadMore(shown));
        QCOMPARE(source.pageRequests.size(), 2);
    }

    void rowsAlreadyHeldAreNotAddedTwice()
    {
        FakeNotificationSource source;
        QList<QJsonObject> again = olderPageRows(0, 50);
        // The second answer has 51 rows and no new id: o000 to o049 are held from the first page,
        // and o000 also comes twice within this one.
        again.append(olderPageRows(0, 1));
        source.pages = {olderPageRows(0, 50), again};
        OlderNotificationsController older(source, QStringLiteral("user-a"));
        awaitTask(older.loadMore({}));
        awaitTask(older.loadMore({}));
        QCOMPARE(older.state().items.size(), 50);
        // Counted before the repeats were dropped: the page was full, so more may exist.
        QVERIFY(older.state().hasMore);
    }

    void aFailureEndsLoadingAndReachesTheCaller()
    {
        FakeNotificationSource source;
        source.failPages = true;
        OlderNotificationsController older(source, QStringLiteral("user-a"));
        // A QCoro task starts running when it is called, so loading is already true before the
        // event loop turns. Holding the task unawaited keeps this first load open for the
        // overlapping call below.
        QCoro::Task<> loading = older.loadMore({});
        QVERIFY(older.state().loading);
        // A second ask while one loads does nothing.
        awaitTask(older.loadMore({}));
        QCOMPARE(source.pageRequests.size(), 1);
        // The error is rethrown to whoever awaits the first task, which has to be moved in because
        // a QCoro task cannot be copied.
        QVERIFY_THROWS_EXCEPTION(RetryableFetchError, awaitTask(std::move(loading)));
        QVERIFY(!older.state().loading);
        // A failed page says nothing about where the feed ends, so hasMore stays true and a later
        // call can ask again.
        QVERIFY(older.state().hasMore);
        QVERIFY(older.state().items.isEmpty());
    }

    void markAllReadDatesOnlyTheUnread()
    {
        FakeNotificationSource source;
        QList<QJsonObject> page = olderPageRows(0, 2);
        // The third argument gives this row a read time. Its created time is older than that of
        // o001 after it, yet the checks below find it at index 0, because items keep the order the
        // source delivered.
        page[0] = notificationRow(QStringLiteral("read"), QStringLiteral("2026-01-01T00:00:00.000000+00:00"), true);
        source.pages = {page};
        OlderNotificationsController older(source, QStringLiteral("user-a"));
        awaitTask(older.loadMore({}));
        const QDateTime before = *older.state().items.at(0).readAt;
        const QDateTime now = QDateTime::currentDateTime();
        // The caller supplies the moment, so the unread row can be compared with exactly that
        // value, while the row read earlier keeps its own date.
        older.markAllRead(now);
        QCOMPARE(*older.state().items.at(0).readAt, before);
        QCOMPARE(*older.state().items.at(1).readAt, now);
    }

    // An empty user id means signed out: the controller settles the page itself, without a request
    // to the source, and clears hasMore so that nobody keeps asking.
    void signedOutEveryPageIsEmpty()
    {
        FakeNotificationSource source;
        OlderNotificationsController older(source, QString());
        awaitTask(older.loadMore({}));
        QVERIFY(source.pageRequests.isEmpty());
        QVERIFY(!older.state().hasMore);
    }
};

QTEST_GUILESS_MAIN(TestOlderNotifications)
#include "tst_older_notifications.moc"
