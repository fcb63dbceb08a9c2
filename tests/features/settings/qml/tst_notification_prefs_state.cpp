/*
 * Exercises the notification switches over two stores: one that talks to a local backend, and
 * HeldPrefsStore, whose writes stay suspended until a test emits settled(). A page is attached to
 * a store and to the current user and then loads, so each test waits for loading() to turn false
 * before it relies on a switch. From then on setValue() shows the new value at once and writes it
 * in the background, and saved or saveFailed tells how that ended. The backend is started once for
 * the class and reset before each test.
 */
#include "backend_client/backend_client.h"
#include "core/session/session_providers.h"
#include "features/settings/qml/notification_prefs_state.h"
#include "features/settings/qml/notification_prefs_store.h"

#include "backend_fixture.h"
#include "signed_in_scope.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace corvella::test;

namespace {

// A store whose writes wait until the test settles them, one by one, in any order.
class HeldPrefsStore final : public QObject, public NotificationPrefsStore
{
    Q_OBJECT
public:
    // One recorded call. Its position in writes is the index that settled() must carry to end it.
    struct Write
    {
        QString column;
        bool value = false;
    };

    // What load() answers. Left empty, it stands for a user who has no row yet.
    std::optional<QJsonObject> row;
    QList<Write> writes;

    QCoro::Task<std::optional<QJsonObject>> load(QString) override { co_return row; }
    QCoro::Task<> write(QString, QString column, bool value) override
    {
        // Taken before the append, so the first write gets 0 and the second 1. The coroutine keeps
        // its own number while later writes lengthen the list.
        const int index = int(writes.size());
        writes.append({column, value});
        // One settled() signal wakes every waiting write, hence the loop. With writes 0 and 1
        // waiting, settled(1, false) wakes both: write 0 sees a foreign index and waits again,
        // write 1 throws. A signal sent while nobody waits is lost, so the tests check the size of
        // writes before they emit.
        for (;;) {
            const auto [settled, ok] = co_await qCoro(this, &HeldPrefsStore::settled);
            if (settled != index)
                continue;
            // Throwing is how a store reports a failed write; a normal return means the value was
            // stored.
            if (!ok)
                throw std::runtime_error("offline");
            co_return;
        }
    }

signals:
    void settled(int index, bool ok);
};

} // namespace

// The notification switches over the stand-in and over a store the test holds.
class TestNotificationPrefsState : public QObject
{
    Q_OBJECT

private slots:
    // When this fails, Qt Test skips the test functions, so none of them runs against a backend
    // that did not start.
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void withoutARowEverySwitchIsOnAndTheFirstChangeMakesTheRow()
    {
        // GIVEN a user without a notification_prefs row
        ProviderScope scope;
        // Filled in by provideSignedInClient(); the REST queries below need it to find the row of
        // this user.
        QString userId;
        BackendClient *client = provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        NotificationPrefsState page;
        // The page is given a pointer into scope and a store built on a client from it. Scope is
        // declared first and therefore destroyed after the page.
        page.attach(std::make_shared<BackendNotificationPrefsStore>(*client), &scope.read(currentUserProvider), nullptr);
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.loadFailed());
        for (const QString &column : NotificationPrefsState::columns())
            QVERIFY2(page.value(column), qPrintable(column));
        // WHEN "Offers & tips" is turned off
        QSignalSpy saved(&page, &NotificationPrefsState::saved);
        page.setValue(QStringLiteral("push_marketing"), false);
        // Read before the event loop has run, so this proves the switch moves without waiting for
        // the server.
        QVERIFY(!page.value(QStringLiteral("push_marketing")));
        QTRY_COMPARE(saved.size(), 1);
        // THEN the row holds that column off and the others on
        const QJsonArray rows = m_backend.request("GET", "/rest/v1/notification_prefs?user_id=eq." + userId, {},
                                                  m_backend.serviceKey()).array();
        // The row is fetched over REST and not through the page, so these checks see what was
        // really stored.
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        // Comparing with a QJsonValue also rules out a missing or null column: neither equals true
        // or false.
        QCOMPARE(row.value("push_marketing"), QJsonValue(false));
        QCOMPARE(row.value("push_social"), QJsonValue(true));
        QCOMPARE(row.value("email_marketing"), QJsonValue(true));
        // AND a second change merges into the row
        page.setValue(QStringLiteral("push_social"), false);
        QTRY_COMPARE(saved.size(), 2);
        const QJsonObject merged = m_backend.request("GET", "/rest/v1/notification_prefs?user_id=eq." + userId, {},
                                                     m_backend.serviceKey()).array().first().toObject();
        // This column was not part of the second change. Still finding it off shows that the write
        // left the rest of the row alone.
        QCOMPARE(merged.value("push_marketing"), QJsonValue(false));
        QCOMPARE(merged.value("push_social"), QJsonValue(false));
        // AND the next visit reads them back
        NotificationPrefsState again;
        // A new page object holds nothing from the first one, so the values can only come from the
        // store.
        again.attach(std::make_shared<BackendNotificationPrefsStore>(*client), &scope.read(currentUserProvider), nullptr);
        QTRY_VERIFY(!again.loading());
        QVERIFY(!again.value(QStringLiteral("push_marketing")));
        QVERIFY(again.value(QStringLiteral("push_announcements")));
    }

    void aNullValueShowsOn()
    {
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        auto store = std::make_shared<HeldPrefsStore>();
        // The other columns are off on purpose. If the row were ignored, every switch would show
        // on and the null column would pass for the wrong reason.
        store->row = QJsonObject{{"push_social", false}, {"push_announcements", false}, {"push_marketing", QJsonValue::Null},
                                 {"email_marketing", false}};
        NotificationPrefsState page;
        page.attach(store, &scope.read(currentUserProvider), nullptr);
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.value(QStringLiteral("push_marketing")));
        QVERIFY(!page.value(QStringLiteral("push_social")));
        QVERIFY(!page.value(QStringLiteral("email_marketing")));
    }

    void aFailedWriteOverTheNetworkMovesTheSwitchBack()
    {
        // GIVEN a client whose server does not answer
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        BackendClientOptions options;
        // Only the store's client points at this dead address. The user was signed in on the
        // working backend, so the page still has a user id and gets as far as loading and writing.
        options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
        options.publicKey = QStringLiteral("anon");
        BackendClient unreachable(options);
        NotificationPrefsState page;
        page.attach(std::make_shared<BackendNotificationPrefsStore>(unreachable), &scope.read(currentUserProvider), nullptr);
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.loadFailed());
        // WHEN a switch is turned off
        QSignalSpy failed(&page, &NotificationPrefsState::saveFailed);
        page.setValue(QStringLiteral("push_marketing"), false);
        // A failed load does not lock the switches: the change is accepted and shown until its
        // write fails.
        QVERIFY(!page.value(QStringLiteral("push_marketing")));
        // THEN it moves back with the error
        QTRY_COMPARE(failed.size(), 1);
        // The switch returns to what it showed before the change, which is on, since no row was
        // ever read.
        QVERIFY(page.value(QStringLiteral("push_marketing")));
    }

    void twoColumnsFailIndependently()
    {
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        auto store = std::make_shared<HeldPrefsStore>();
        NotificationPrefsState page;
        page.attach(store, &scope.read(currentUserProvider), nullptr);
        QTRY_VERIFY(!page.loading());
        QSignalSpy failed(&page, &NotificationPrefsState::saveFailed);
        QSignalSpy saved(&page, &NotificationPrefsState::saved);
        // Writes for different columns do not wait for each other. Both reach the store at once,
        // push_social as index 0 and email_marketing as index 1.
        page.setValue(QStringLiteral("push_social"), false);
        page.setValue(QStringLiteral("email_marketing"), false);
        QCOMPARE(store->writes.size(), 2);
        // The second fails first, then the first succeeds.
        emit store->settled(1, false);
        QTRY_COMPARE(failed.size(), 1);
        // Only the column whose write failed moves back; the other still shows the value that is
        // on its way.
        QVERIFY(page.value(QStringLiteral("email_marketing")));
        QVERIFY(!page.value(QStringLiteral("push_social")));
        emit store->settled(0, true);
        QTRY_COMPARE(saved.size(), 1);
        QVERIFY(!page.value(QStringLiteral("push_social")));
        // The later success of write 0 must not disturb the column that was already moved back.
        QVERIFY(page.value(QStringLiteral("email_marketing")));
    }

    // The switch goes off, then on, with the first write still waiting. The expected value is
    // whatever the server holds at the end. If off lands and on fails, the server holds off, so
    // the switch shows off with one error. If both fail, nothing was stored and the switch is back
    // at on, again with one error, because the failure of a value already replaced is not
    // reported.
    void aChangeMadeDuringAWriteFollowsIt_data()
    {
        QTest::addColumn<bool>("firstOk");
        QTest::addColumn<bool>("secondOk");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("errors");
        QTest::newRow("the first fails, the second lands") << false << true << true << 0;
        QTest::newRow("both land") << true << true << true << 0;
        QTest::newRow("the first lands, the second fails") << true << false << false << 1;
        QTest::newRow("both fail") << false << false << true << 1;
    }
    void aChangeMadeDuringAWriteFollowsIt()
    {
        QFETCH(bool, firstOk);
        QFETCH(bool, secondOk);
        QFETCH(bool, shown);
        QFETCH(int, errors);
        // GIVEN a switch turned off and on again while its first write waits
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        auto store = std::make_shared<HeldPrefsStore>();
        NotificationPrefsState page;
        page.attach(store, &scope.read(currentUserProvider), nullptr);
        QTRY_VERIFY(!page.loading());
        QSignalSpy failed(&page, &NotificationPrefsState::saveFailed);
        const QString column = QStringLiteral("push_announcements");
        page.setValue(column, false);
        // A write for this column is already running, so the new value is only remembered.
        // Starting a second write beside it could let the older value land last.
        page.setValue(column, true);
        QCOMPARE(store->writes.size(), 1);
        QVERIFY(page.value(column));
        // WHEN the first write ends, the latest value is written after it
        emit store->settled(0, firstOk);
        QTRY_COMPARE(store->writes.size(), 2);
        // The follow-up write carries the latest value. It is sent whether the first one succeeded
        // or failed.
        QCOMPARE(store->writes.at(1).value, true);
        QVERIFY(page.value(column));
        emit store->settled(1, secondOk);
        // THEN the switch shows what the server holds last
        QTRY_COMPARE(failed.size(), errors);
        QCOMPARE(page.value(column), shown);
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestNotificationPrefsState)
#include "tst_notification_prefs_state.moc"
