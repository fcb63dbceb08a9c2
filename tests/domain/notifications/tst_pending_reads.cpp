#include "notification_test_world.h"

#include "domain/notifications/pending_reads_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using corvella::test::NotificationWorld;

namespace {

std::unique_ptr<PendingReadsController> pendingFor(NotificationWorld &world)
{
    test::FakeNotificationSource *source = &world.source;
    auto send = [source](QString id) -> QCoro::Task<> { co_await source->markRead(std::optional<QString>(id)); };
    auto controller = std::make_unique<PendingReadsController>(world.user, send, NotificationCache(world.cache.get()));
    awaitTask(controller->restored());
    return controller;
}

QJsonValue idList(const QStringList &ids)
{
    return QJsonArray::fromStringList(ids);
}

} // namespace

// Read marks show at once, survive failed sends and restarts, go out again in order, and stay with their user.
class TestPendingReads : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyOrRepeatedIdIsSentOnce()
    {
        NotificationWorld world;
        auto pending = pendingFor(world);
        QSignalSpy changes(pending.get(), &PendingReadsController::stateChanged);

        awaitTask(pending->markRead(QString()));
        QVERIFY(world.source.sent.isEmpty());
        QCOMPARE(changes.count(), 0);

        awaitTask(pending->markRead(QStringLiteral("n1")));
        awaitTask(pending->markRead(QStringLiteral("n1")));
        QCOMPARE(world.source.sent, QStringList{"n1"});
        QCOMPARE(pending->state(), QSet<QString>{"n1"});
        QVERIFY(pending->unsent().isEmpty());
        QCOMPARE(world.entry("notifications_pending_read_user-a"), std::optional(idList({})));
    }

    void aFailedSendStaysReadAndIsKept()
    {
        // GIVEN the network is down
        NotificationWorld world;
        world.source.failAll = true;
        auto pending = pendingFor(world);

        // WHEN a notification is marked read THEN it shows read at once and the mark is kept for later
        QCoro::Task<> marking = pending->markRead(QStringLiteral("n1"));
        QVERIFY(pending->state().contains("n1"));
        awaitTask(std::move(marking));
        QCOMPARE(pending->unsent(), QStringList{"n1"});
        QCOMPARE(world.entry("notifications_pending_read_user-a"), std::optional(idList({"n1"})));
    }

    void aRestartRestoresTheUnsentMarks()
    {
        NotificationWorld world;
        world.putEntry(QStringLiteral("notifications_pending_read_user-a"), QJsonArray{"n1", 42, "n2"});
        auto pending = pendingFor(world);
        QCOMPARE(pending->state(), (QSet<QString>{"n1", "42", "n2"}));
        QCOMPARE(pending->unsent(), (QStringList{"n1", "42", "n2"}));

        // An entry that is not a list restores nothing.
        world.putEntry(QStringLiteral("notifications_pending_read_user-a"), QJsonObject{{"n1", true}});
        QVERIFY(pendingFor(world)->state().isEmpty());
    }

    void replayStopsAtTheFirstFailure()
    {
        NotificationWorld world;
        world.putEntry(QStringLiteral("notifications_pending_read_user-a"), QJsonArray{"n1", "n2", "n3"});
        world.source.failingIds = {QStringLiteral("n2")};
        auto pending = pendingFor(world);

        awaitTask(pending->replay());
        QCOMPARE(world.source.sent, (QStringList{"n1", "n2"}));
        QCOMPARE(pending->unsent(), (QStringList{"n2", "n3"}));
        QCOMPARE(world.entry("notifications_pending_read_user-a"), std::optional(idList({"n2", "n3"})));
        // Both stay read on screen.
        QVERIFY(pending->state().contains("n2") && pending->state().contains("n3"));

        // WHEN the server takes them again THEN the next replay empties the list
        world.source.failingIds.clear();
        awaitTask(pending->replay());
        QVERIFY(pending->unsent().isEmpty());
        QCOMPARE(world.entry("notifications_pending_read_user-a"), std::optional(idList({})));
    }

    void replaysNeverOverlap()
    {
        NotificationWorld world;
        world.putEntry(QStringLiteral("notifications_pending_read_user-a"), QJsonArray{"n1", "n2"});
        auto pending = pendingFor(world);

        QCoro::Task<> first = pending->replay();
        QCoro::Task<> second = pending->replay();
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QCOMPARE(world.source.sent, (QStringList{"n1", "n2"}));
        QCOMPARE(world.source.maxInFlight, 1);
    }

    void anotherUserNeitherKeepsNorSendsTheMarks()
    {
        // GIVEN user A's mark could not be sent
        NotificationWorld world;
        world.source.failAll = true;
        auto pending = pendingFor(world);
        awaitTask(pending->markRead(QStringLiteral("a1")));
        QCOMPARE(pending->unsent(), QStringList{"a1"});

        // WHEN user B signs in THEN B starts with no marks and a replay sends nothing of A's
        world.switchTo(QStringLiteral("user-b"));
        awaitTask(pending->restored());
        QVERIFY(pending->state().isEmpty());
        world.source.failAll = false;
        world.source.sent.clear();
        awaitTask(pending->replay());
        QVERIFY(world.source.sent.isEmpty());
        QCOMPARE(world.entry("notifications_pending_read_user-b"), std::nullopt);

        // AND A's mark is still kept for A, and comes back when A signs in again
        QCOMPARE(world.entry("notifications_pending_read_user-a"), std::optional(idList({"a1"})));
        world.switchTo(QStringLiteral("user-a"));
        awaitTask(pending->restored());
        QCOMPARE(pending->state(), QSet<QString>{"a1"});
    }

    void aMarkInFlightWhenTheUserChangesLeavesTheNewUserAlone()
    {
        NotificationWorld world;
        world.source.failAll = true;
        auto pending = pendingFor(world);
        QCoro::Task<> marking = pending->markRead(QStringLiteral("a1"));
        world.switchTo(QStringLiteral("user-b"));
        awaitTask(std::move(marking));
        QVERIFY(pending->unsent().isEmpty());
        QCOMPARE(world.entry("notifications_pending_read_user-b"), std::nullopt);
    }

    void signedOutNothingIsStored()
    {
        NotificationWorld world;
        world.switchTo(QString());
        auto pending = pendingFor(world);
        world.source.failAll = true;
        awaitTask(pending->markRead(QStringLiteral("n1")));
        QCOMPARE(world.entry("notifications_pending_read_"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPendingReads)
#include "tst_pending_reads.moc"
