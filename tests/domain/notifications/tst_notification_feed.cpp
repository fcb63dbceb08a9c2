/*
 * Runs the notification feed, the pending read marks and the unread count together over one
 * NotificationWorld. A window pushed through the fake source is sorted, shown as the live value,
 * counted less the pending marks, and written to the cache under keys that end in the user's id.
 * Before the first window, or after a failed follow, the cached count stands in. FeedParts waits
 * for the saved state while it is being built, so the tests can compare cached values straight
 * away. Cache writes and read marks finish later and need settle() or awaitTask.
 */
#include "notification_test_world.h"

#include "core/state/latch.h"
#include "domain/notifications/feed_unread_count.h"
#include "domain/notifications/notification_feed.h"
#include "domain/notifications/pending_reads_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using corvella::test::NotificationWorld;
using corvella::test::notificationRow;

namespace {

// The feed, the read marks and the count over one world, as the app's providers wire them.
struct FeedParts
{
    // Needs a world that outlives it, since the parts keep working on that world's user, source
    // and cache. Entries meant to be found at start must be put in the cache before this runs.
    explicit FeedParts(NotificationWorld &world, Latch *followFrom = nullptr)
    {
        test::FakeNotificationSource *source = &world.source;
        // The pointer is captured by value because marks are sent long after this constructor has
        // returned, when a reference to the local variable would dangle.
        auto send = [source](QString id) -> QCoro::Task<> { co_await source->markRead(std::optional<QString>(id)); };
        pending = std::make_unique<PendingReadsController>(world.user, send, NotificationCache(world.cache.get()));
        feed = std::make_unique<NotificationFeed>(world.user, world.source, NotificationCache(world.cache.get()),
                                                  followFrom);
        // Built last, as it is computed from the other two, and declared last so that it is also
        // destroyed before them.
        count = std::make_unique<FeedUnreadCount>(*feed, *pending);
        // Marks kept from an earlier run are loaded first; settle() then gives the cached rows and
        // count time to arrive.
        awaitTask(pending->restored());
        NotificationWorld::settle();
    }
    // Before the first window there is no live value, and the list is simply empty.
    QStringList liveIds() const
    {
        QStringList ids;
        for (const AppNotification &notification : feed->live().value.value_or(QList<AppNotification>()))
            ids.append(notification.id);
        return ids;
    }
    std::unique_ptr<PendingReadsController> pending;
    std::unique_ptr<NotificationFeed> feed;
    std::unique_ptr<FeedUnreadCount> count;
};

} // namespace

// The live window, its cached copy and the unread count the bells and the host's badge show.
class TestNotificationFeed : public QObject
{
    Q_OBJECT

private slots:
    void eachWindowIsSortedCountedAndCached()
    {
        NotificationWorld world;
        FeedParts parts(world);
        QCOMPARE(world.source.followedUser, QStringLiteral("user-a"));
        QVERIFY(parts.feed->live().isLoading());

        world.source.deliver({notificationRow("old", "2026-03-01T08:00:00.000000+00:00"),
                              notificationRow("new", "2026-03-02T08:00:00.000000+00:00"),
                              notificationRow("read", "2026-03-01T09:00:00.000000+00:00", true)});
        QCOMPARE(parts.liveIds(), (QStringList{"new", "read", "old"}));
        // Three rows arrive and one has a read time, which leaves 2 unread.
        QCOMPARE(parts.count->value(), 2);
        NotificationWorld::settle();
        const std::optional<QJsonValue> cached = world.entry("notifications_feed_user-a");
        QVERIFY(cached && cached->isArray());
        // The rows are cached in sorted order: "new" was delivered second but is stored first.
        QCOMPARE(cached->toArray().at(0).toObject().value("id").toString(), QStringLiteral("new"));
        QCOMPARE(world.entry("unread_count_user-a"), std::optional(QJsonValue(2)));
    }

    void aPendingMarkLowersTheCountAtOnce()
    {
        NotificationWorld world;
        // Sending will fail, so the lower count can only come from the local mark, not from the
        // server.
        world.source.failAll = true;
        FeedParts parts(world);
        world.source.deliver({notificationRow("a", "2026-03-02T08:00:00.000000+00:00"),
                              notificationRow("b", "2026-03-01T08:00:00.000000+00:00")});
        QSignalSpy changes(parts.count.get(), &UnreadCount::changed);
        QCoro::Task<> marking = parts.pending->markRead(QStringLiteral("a"));
        // Compared before the event loop runs again: the mark counts as soon as markRead() is
        // called, while the send is still to finish.
        QCOMPARE(parts.count->value(), 1);
        QCOMPARE(changes.count(), 1);
        // Waits for the send to end before the parts and the world are destroyed. Its failure is
        // not passed on to the caller.
        awaitTask(std::move(marking));
    }

    void onlyTheFirstFiftyRowsAreCached()
    {
        NotificationWorld world;
        FeedParts parts(world);
        QList<QJsonObject> rows;
        // The seconds repeat after 59, so index 65 gets 08:00:05, the same time as index 5. The
        // test checks how many rows are kept, not which.
        for (int index = 0; index < 100; ++index)
            rows.append(notificationRow(QString::number(index), QStringLiteral("2026-03-01T08:00:%1.000000+00:00").arg(index % 60, 2, 10, QLatin1Char('0'))));
        world.source.deliver(rows);
        NotificationWorld::settle();
        QCOMPARE(world.entry("notifications_feed_user-a")->toArray().size(), 50);
    }

    void beforeTheFirstWindowTheCachedCountAndRowsStandIn_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("a count") << QJsonValue(4) << 4;
        // The text "4" is not converted; anything but a whole number counts as 0.
        QTest::newRow("not a whole number") << QJsonValue(QStringLiteral("4")) << 0;
        QTest::newRow("a fraction") << QJsonValue(2.5) << 0;
    }

    void beforeTheFirstWindowTheCachedCountAndRowsStandIn()
    {
        QFETCH(QJsonValue, stored);
        NotificationWorld world;
        world.putEntry(QStringLiteral("unread_count_user-a"), stored);
        world.putEntry(QStringLiteral("notifications_feed_user-a"),
                       QJsonArray{notificationRow("c1", "2026-03-01T08:00:00.000000+00:00")});
        FeedParts parts(world);
        QTEST(parts.count->value(), "expected");
        QVERIFY(parts.feed->cached());
        QCOMPARE(parts.feed->cached()->at(0).id, QStringLiteral("c1"));

        // A failing follow keeps the cached count standing in.
        world.source.fail();
        // The live value now holds an error, and the count falls back to the cached one as it did
        // while loading.
        QVERIFY(parts.feed->live().hasError());
        QTEST(parts.count->value(), "expected");
    }

    void aWindowSendsTheUnsentMarks()
    {
        // GIVEN a mark made while offline, kept from the last run
        NotificationWorld world;
        world.putEntry(QStringLiteral("notifications_pending_read_user-a"), QJsonArray{"n1"});
        FeedParts parts(world);
        // FeedParts does not join these two, so the test does. The Task is dropped when the lambda
        // ends, but QCoro lets the coroutine run on, and settle() below gives it time to finish.
        QObject::connect(parts.feed.get(), &NotificationFeed::windowDelivered, parts.pending.get(),
                         [&parts] { QCoro::Task<> replaying = parts.pending->replay(); });
        // THEN it shows read before the feed delivers
        world.source.deliver({notificationRow("n1", "2026-03-01T08:00:00.000000+00:00")});
        // The server still sends "n1" as unread; the restored mark takes it out of the count
        // before anything has been sent.
        QCOMPARE(parts.count->value(), 0);
        NotificationWorld::settle();
        QCOMPARE(world.source.sent, QStringList{"n1"});
        // A mark leaves the unsent set once its send has succeeded.
        QVERIFY(parts.pending->unsent().isEmpty());
    }

    void signedOutTheFeedIsEmptyAndNothingIsCached()
    {
        NotificationWorld world;
        // Must come before the parts are built, so that they start with nobody signed in.
        world.switchTo(QString());
        FeedParts parts(world);
        // Signed out is a finished state with an empty list, not a loading one.
        QVERIFY(parts.feed->live().hasValue() && parts.feed->live().value->isEmpty());
        QVERIFY(!parts.feed->cached());
        QCOMPARE(parts.count->value(), 0);
        QVERIFY(world.source.followedUser.isEmpty());
        NotificationWorld::settle();
        // With nobody signed in the user part of the key would be empty; no entry may be written
        // under such a key.
        QCOMPARE(world.entry("unread_count_"), std::nullopt);
        QCOMPARE(world.entry("notifications_feed_"), std::nullopt);
    }

    void untilTheLatchOpensOnlyTheCacheIsRead()
    {
        // GIVEN a feed held back until the first screen is drawn, with a count cached from the last run
        NotificationWorld world;
        world.putEntry(QStringLiteral("unread_count_user-a"), QJsonValue(3));
        Latch firstScreen;
        FeedParts parts(world, &firstScreen);
        // THEN the cached count shows and nothing is followed, also across a change of user
        QCOMPARE(parts.count->value(), 3);
        QCOMPARE(world.source.follows, 0);
        // The feed must remember the change without acting on it: "user-a" is never followed, and
        // "user-b" only once the latch opens.
        world.switchTo(QStringLiteral("user-b"));
        NotificationWorld::settle();
        QCOMPARE(world.source.follows, 0);
        // WHEN the latch opens THEN the user signed in by then is followed, once
        firstScreen.open();
        // No event loop runs in between, so opening the latch starts the follow directly.
        QCOMPARE(world.source.follows, 1);
        QCOMPARE(world.source.followedUser, QStringLiteral("user-b"));
    }

    void anotherUserStartsFromTheirOwnFeed()
    {
        NotificationWorld world;
        FeedParts parts(world);
        world.source.deliver({notificationRow("a1", "2026-03-01T08:00:00.000000+00:00")});
        world.switchTo(QStringLiteral("user-b"));
        QCOMPARE(world.source.followedUser, QStringLiteral("user-b"));
        // The old user's rows must not linger as a previous value while the new feed is loading.
        QVERIFY(parts.feed->live().isLoading() && !parts.feed->live().hasValue());
        // The row "a1" was unread for "user-a"; "user-b" has neither a window nor a cached count,
        // so the count is 0.
        QCOMPARE(parts.count->value(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNotificationFeed)
#include "tst_notification_feed.moc"
