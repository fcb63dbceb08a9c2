#include "await_task.h"
#include "backend_fixture.h"
#include "signed_in_client.h"

#include "domain/notifications/backend_notification_source.h"
#include "domain/notifications/older_notifications_controller.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace corvella;
using namespace corvella::test;

namespace {

QStringList feedIdsOf(const QList<QJsonObject> &rows)
{
    QStringList ids;
    for (const QJsonObject &row : rows)
        ids.append(row.value("id").toString());
    return ids;
}

// The latest window a follow delivered, waited for until it satisfies the check.
struct WindowWatch
{
    QList<QJsonObject> rows;
    int windows = 0;
    int failures = 0;

    bool waitFor(const std::function<bool(const QList<QJsonObject> &)> &check, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!check(rows) && timer.elapsed() < ms)
            QTest::qWait(10);
        return check(rows);
    }
};

} // namespace

// The feed against the stand-in: the live window follows changes, pages stop at nothing, and no user sees,
// follows or marks another's rows.
class TestNotificationFeedBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void anAddedNotificationReachesTheWindowAndMarksComeBack()
    {
        QString userId;
        auto client = signedInClient(m_backend, QStringLiteral("ada@example.com"), userId);
        BackendNotificationSource source(*client);
        WindowWatch watch;
        auto follow = source.follow(
            userId, [&](const QList<QJsonObject> &rows) { watch.rows = rows; ++watch.windows; },
            [&](std::exception_ptr) { ++watch.failures; });
        QVERIFY(watch.waitFor([&](const auto &) { return watch.windows >= 2; }));

        // WHEN the server writes one THEN the window holds it within a second
        QElapsedTimer timer;
        timer.start();
        const QJsonObject added = m_backend.addNotification(userId, {{"title", "Your note is ready"}, {"link", "/note/n1"}});
        QVERIFY(!added.isEmpty());
        QVERIFY(watch.waitFor([](const auto &rows) { return rows.size() == 1; }, 1000));
        QVERIFY(timer.elapsed() < 1000);
        const QString createdAt = watch.rows.at(0).value("created_at").toString();
        QVERIFY2(createdAt.endsWith("+00:00") && createdAt.size() == 32, qPrintable(createdAt));

        // WHEN it is marked read THEN the window shows its read time; marking again changes nothing
        awaitTask(markNotificationRead(*client, added.value("id").toString()));
        QVERIFY(watch.waitFor([](const auto &rows) { return rows.size() == 1 && rows.at(0).value("read_at").isString(); }));
        const QString readAt = watch.rows.at(0).value("read_at").toString();
        awaitTask(markNotificationRead(*client, added.value("id").toString()));
        awaitTask(markAllNotificationsRead(*client));
        QTest::qWait(100);
        QCOMPARE(watch.rows.at(0).value("read_at").toString(), readAt);
        QCOMPARE(watch.failures, 0);
    }

    void pagesShowEveryRowOnceWhenTimesAreShared()
    {
        // GIVEN 130 rows, three of them sharing the time at the edge of the first older page
        QString userId;
        auto client = signedInClient(m_backend, QStringLiteral("ada@example.com"), userId);
        for (int index = 0; index < 130; ++index) {
            const int second = index >= 48 && index <= 50 ? 48 : index;
            const QString at = QStringLiteral("2026-01-01T00:%1:%2.000000+00:00")
                                   .arg(second / 60, 2, 10, QLatin1Char('0')).arg(second % 60, 2, 10, QLatin1Char('0'));
            QVERIFY(!m_backend.addNotification(userId, {{"title", QString::number(index)}, {"created_at", at}}).isEmpty());
        }
        BackendNotificationSource source(*client);
        WindowWatch watch;
        auto follow = source.follow(userId, [&](const QList<QJsonObject> &rows) { watch.rows = rows; }, {});
        QVERIFY(watch.waitFor([](const auto &rows) { return rows.size() == 100; }));

        // WHEN the older pages are read below the live window (the shared time falls at the page edge)
        OlderNotificationsController older(source, userId);
        const QJsonObject last = watch.rows.last();
        const NotificationCursor below{last.value("created_at").toString(), last.value("id").toString()};
        QStringList ids = feedIdsOf(watch.rows);
        awaitTask(older.loadMore(below));
        QCOMPARE(older.state().items.size(), 30);
        QVERIFY(!older.state().hasMore);
        for (const AppNotification &item : older.state().items)
            ids.append(item.id);

        // THEN all 130 show, each once
        QCOMPARE(ids.size(), 130);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 130);
    }

    void noUserSeesFollowsOrMarksAnothersRows()
    {
        QString adaId;
        QString bobId;
        auto ada = signedInClient(m_backend, QStringLiteral("ada@example.com"), adaId);
        auto bob = signedInClient(m_backend, QStringLiteral("bob@example.com"), bobId);
        const QString adasRow = m_backend.addNotification(adaId, {{"title", "Ada's"}}).value("id").toString();

        // Bob asks for Ada's rows by her id: the window, pages and follow give him nothing of hers.
        BackendNotificationSource bobs(*bob);
        WindowWatch watch;
        auto follow = bobs.follow(adaId, [&](const QList<QJsonObject> &rows) { watch.rows = rows; ++watch.windows; }, {});
        QVERIFY(watch.waitFor([&](const auto &) { return watch.windows >= 1; }));
        m_backend.addNotification(adaId, {{"title", "Ada's second"}});
        QTest::qWait(200);
        QVERIFY(watch.rows.isEmpty());
        const QList<QJsonObject> page = awaitTask(bobs.olderPage(adaId, {QStringLiteral("2999-01-01T00:00:00.000000+00:00"), QString()}, 50));
        QVERIFY(page.isEmpty());

        // Bob marking her row, or all, leaves it unread; nor can he write rows.
        awaitTask(markNotificationRead(*bob, adasRow));
        awaitTask(markAllNotificationsRead(*bob));
        const QJsonArray hers = awaitTask(ada->from("notifications").select().execute()).rows();
        QCOMPARE(hers.size(), 2);
        for (const QJsonValue &row : hers)
            QVERIFY(row.toObject().value("read_at").isNull());
        QVERIFY_THROWS_EXCEPTION(PostgrestError,
                                 awaitTask(bob->from("notifications").insert(QJsonObject{{"title", "forged"}}).execute()));
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestNotificationFeedBackend)
#include "tst_notification_feed_backend.moc"
