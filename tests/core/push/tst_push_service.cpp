/*
 * Runs the push service inside a PushWorld whose backend is started once and reset before each
 * test. A test usually signs a user in, awaits init or unregister, and then reads the token rows
 * back from the backend. Taps reach the service through the fake client, through a direct
 * handleTap call or as local payload text, and their effect is read from the window, the opened
 * taps, the logged events and the message bar. The backend fixture is the only state the tests
 * share; the world and its service are built anew in each.
 */
#include "push_world.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// The type is added only when given. Without it the service has to work it out from the link, as
// the tap test relies on when /note/n1 is logged as note.
RemoteMessage pushMessage(const QString &id, const QString &link, const QString &type = {})
{
    RemoteMessage message;
    message.messageId = id;
    message.notificationTitle = QStringLiteral("A note is ready");
    message.data.insert(QStringLiteral("link"), link);
    if (!type.isEmpty())
        message.data.insert(QStringLiteral("type"), type);
    return message;
}

} // namespace

// The push service over the stand-in backend with a fake messaging client: registration, sign-out, taps and
// tapped local notifications.
class TestPushService : public QObject
{
    Q_OBJECT

private slots:
    // Started once for the whole class; if this fails, Qt Test does not go on to the tests.
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Qt Test calls this before every test and every data row. The tests reuse the same token and
    // expect exactly one row for it, so rows left by an earlier test would break them.
    void init() { QVERIFY(m_backend.reset()); }

    void initRegistersTheTokenWithTheDeviceId()
    {
        PushWorld world(m_backend);
        const QString userId = world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();

        // The sign-in above must come first, since init without a session does nothing.
        awaitTask(push.init());

        const QJsonArray rows = world.tokenRows(QStringLiteral("fake-token"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0)["user_id"].toString(), userId);
        QVERIFY(!rows.at(0)["device_id"].toString().isEmpty());
        QCOMPARE(rows.at(0)["provider"].toString(), QStringLiteral("fcm"));
        // The expected value is wrapped in an optional because QCOMPARE wants the same type on
        // both sides.
        QCOMPARE(push.registeredUserId(), std::optional<QString>(userId));
        // The foreground presentation of the client is off: the app shows its own bar.
        QCOMPARE(world.push->presentations.last(), (ForegroundPresentation{false, false, false}));
        QVERIFY(push.listeners().contains("token") && push.listeners().contains("opened") && push.listeners().contains("foreground"));
    }

    void initWithoutASessionDoesNothing()
    {
        PushWorld world(m_backend);
        PushService &push = world.service();
        awaitTask(push.init());
        QVERIFY(!push.initialized());
        // The client is not even asked for its token: the missing session ends init before that.
        QCOMPARE(world.push->tokenReads, 0);
    }

    void aFailedRegisterIsRetriedWithoutTheDeviceId()
    {
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        // With a count of 1 only the first register call fails with status 500, and the next one
        // goes through.
        QVERIFY(m_backend.injectFault(QJsonObject{{"rpc", "register_device_token"}, {"status", 500}, {"count", 1}}));

        awaitTask(world.service().init());

        const QJsonArray rows = world.tokenRows(QStringLiteral("fake-token"));
        QCOMPARE(rows.size(), 1);
        // The null device id shows that the row was written by the second try, as the first one
        // would have carried the id.
        QVERIFY(rows.at(0)["device_id"].isNull());
    }

    void aPlatformTokenThatNeverComesRegistersNothing()
    {
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        // With -1 the fake never hands out a platform token, so the service runs through all its
        // reads.
        world.push->platformTokenAfterReads = -1;

        awaitTask(push.init());

        // The first read and fifteen more, then it gives up until the next register.
        QCOMPARE(world.push->platformTokenReads, 16);
        QVERIFY(world.tokenRows(QStringLiteral("fake-token")).isEmpty());
        // Running out of reads does not fail init; only the registration is left out.
        QVERIFY(push.initialized());
    }

    void aSecondInitForAnotherUserRegistersForThem()
    {
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        awaitTask(push.init());
        // GIVEN the first user signs out (the token is disabled) and another signs in
        awaitTask(push.unregister());
        // The order matters: the token is disabled while its owner is still signed in. The next
        // test shows that a token still active for one user is refused to another.
        world.signOut();
        const QString bo = world.signIn(QStringLiteral("bo@example.com"));
        awaitTask(push.init());
        // A second init while initialised only registers again for a new user.
        awaitTask(push.init());

        const QJsonArray rows = world.tokenRows(QStringLiteral("fake-token"));
        QCOMPARE(rows.size(), 1);
        // The token keeps a single row, which passes to the new user and is enabled again, rather
        // than gaining one row per user.
        QCOMPARE(rows.at(0)["user_id"].toString(), bo);
        QVERIFY(rows.at(0)["disabled_at"].isNull());
    }

    void aTokenActiveForSomeoneElseIsRefusedOnce()
    {
        PushWorld world(m_backend);
        const QString ada = world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        awaitTask(push.init());
        // GIVEN the first user's session ends without the token being disabled (an offline sign-out)
        world.signOut();
        // Unregister was not called, so the backend still holds the token as active for the first
        // user when this one signs in.
        world.signIn(QStringLiteral("bo@example.com"));

        // WHEN the next user's start registers (the call comes back: no retry loop)
        awaitTask(push.init());

        // THEN the stand-in refused both tries; the row stays the first user's and nothing is kept for the new one
        const QJsonArray rows = world.tokenRows(QStringLiteral("fake-token"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0)["user_id"].toString(), ada);
        // The service goes on naming the first user, so a refused registration is not mistaken for
        // a successful one.
        QCOMPARE(push.registeredUserId(), std::optional<QString>(ada));
    }

    void unregisterDisablesTheTokenAndForgetsTheUser()
    {
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        awaitTask(push.init());

        awaitTask(push.unregister());

        // Disabling stamps the row and leaves it in place, which is why the first row can be read
        // here.
        QVERIFY(!world.tokenRows(QStringLiteral("fake-token")).at(0)["disabled_at"].isNull());
        QVERIFY(!push.initialized());
        QCOMPARE(push.registeredUserId(), std::nullopt);
        // The user is forgotten but the token is kept.
        QCOMPARE(push.registeredToken(), std::optional<QString>(QStringLiteral("fake-token")));
        QCOMPARE(push.listeners().size(), 0);
    }

    void unregisterBeforeAnyRegisterUsesTheCurrentToken()
    {
        // GIVEN a token registered earlier (another run of the app) and a service that has registered nothing
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        world.service();
        // Registering through the backend client goes round the service, which therefore remembers
        // no token and must ask for the current one. The call is awaited so that the row exists
        // before unregister runs.
        awaitTask(world.backendClient->rpc("register_device_token", QJsonObject{{"p_token", "fake-token"}}).execute());
        PushService &push = world.service();

        awaitTask(push.unregister());

        QVERIFY(!world.tokenRows(QStringLiteral("fake-token")).at(0)["disabled_at"].isNull());
    }

    void aTapIsRoutedOnceWithItsType()
    {
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        // Init attaches the listener for opened messages; without it the fake client's open would
        // reach nobody.
        awaitTask(push.init());

        world.push->open(pushMessage("m1", "/note/n1"));
        world.push->open(pushMessage("m1", "/note/n1"));

        // The window is raised once for two taps, so the repeated id is dropped before anything
        // happens, not just before routing.
        QCOMPARE(world.window->shown, 1);
        QCOMPARE(world.taps->opened.size(), 1);
        QCOMPARE(world.taps->opened.at(0).link, QStringLiteral("/note/n1"));
        QCOMPARE(world.openedEvents(), QStringList{"note"});
    }

    void aTapWhileSignedOutOnlyRaisesTheWindow()
    {
        PushWorld world(m_backend);
        PushService &push = world.service();

        // The tap is handed over directly because without a session init would attach no listeners
        // to carry it.
        push.handleTap(pushMessage("m2", "/note/n1"));

        QCOMPARE(world.window->shown, 1);
        QVERIFY(world.taps->opened.isEmpty());
        QVERIFY(world.openedEvents().isEmpty());
    }

    void localPayloads_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("events");
        // An empty list means that no tap was opened, whereas a list holding an empty string means
        // that one was opened without a link.
        QTest::addColumn<QStringList>("links");
        QTest::newRow("empty") << QString() << QStringList{} << QStringList{};
        QTest::newRow("not JSON") << "{link" << QStringList{} << QStringList{};
        // This is valid JSON but not an object, so it is ignored like broken text.
        QTest::newRow("a JSON list") << "[1]" << QStringList{} << QStringList{};
        QTest::newRow("a push-style payload") << R"({"id":"n1","link":"/note/n2"})" << QStringList{"note"} << QStringList{"/note/n2"};
        // With no link to derive a type from, the event falls back to notifications and the tap is
        // still passed on.
        QTest::newRow("no link, no type") << R"({"id":"n1"})" << QStringList{"notifications"} << QStringList{""};
        // The reminder is logged but not passed on as a tap. On the shell there is nothing to pop,
        // so it goes home without asking.
        QTest::newRow("a reminder on the shell") << R"({"link":"/","type":"recording_reminder"})"
                                                 << QStringList{"recording_reminder"} << QStringList{};
    }

    void localPayloads()
    {
        QFETCH(QString, payload);
        QFETCH(QStringList, events);
        QFETCH(QStringList, links);
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();

        // Init is not awaited here: local payloads are handled without a registered token.
        push.onLocalPayload(payload);

        QCOMPARE(world.openedEvents(), events);
        QStringList opened;
        for (const PushTap &tap : world.taps->opened)
            opened.append(tap.link);
        QCOMPARE(opened, links);
        // No row ends with a bar, the reminder included, because the router is on the shell.
        QVERIFY(!world.messenger.showing());
    }

    void aReminderAboveAPageOffersHome()
    {
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        Router &router = world.scope.read(appRouterProvider).router();
        // Pushing, unlike going, leaves the shell underneath. That makes canPop true, which turns
        // the reminder from going home into offering it.
        router.push(QStringLiteral("/search"));
        QVERIFY(router.canPop());

        push.onLocalPayload(R"({"link":"/","type":"recording_reminder"})");

        // THEN a bar offers Home and stays until its action is used
        QVERIFY(world.messenger.showing());
        QVERIFY(world.messenger.current()->persistent);
        QCOMPARE(world.messenger.current()->actionLabel, QStringLiteral("Go to Home"));
        world.messenger.checkExpiry();
        QVERIFY(world.messenger.showing());
        world.messenger.tapAction();
        // Using the action does both things: it moves the router to the root and closes the bar.
        QCOMPARE(router.location(), QStringLiteral("/"));
        QVERIFY(!world.messenger.showing());
    }

    void aReminderWhileSignedOutDoesNothing()
    {
        PushWorld world(m_backend);
        world.service().onLocalPayload(R"({"link":"/","type":"recording_reminder"})");
        // The same payload is logged when a user is signed in, so the missing session alone stops
        // it here.
        QVERIFY(world.openedEvents().isEmpty());
        QVERIFY(!world.messenger.showing());
    }

    void aForegroundMessageShowsABarThatOpensIt_data()
    {
        QTest::addColumn<QVariantMap>("notification");
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<QString>("shown");
        // The title wins when both texts are present.
        QTest::newRow("title and body") << QVariantMap{{"title", "T"}, {"body", "B"}} << QVariantMap{} << "T";
        QTest::newRow("body only") << QVariantMap{{"body", "B"}} << QVariantMap{} << "B";
        // Texts in the data are used when the notification itself has none.
        QTest::newRow("data texts") << QVariantMap{} << QVariantMap{{"title", "DT"}} << "DT";
        // An empty expected text stands for no bar at all; the link that the test adds to each
        // message is not enough to show one.
        QTest::newRow("nothing to show") << QVariantMap{} << QVariantMap{} << QString();
    }

    void aForegroundMessageShowsABarThatOpensIt()
    {
        QFETCH(QVariantMap, notification);
        QFETCH(QVariantMap, data);
        QFETCH(QString, shown);
        PushWorld world(m_backend);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();
        // Init attaches the foreground listener that the arriving message goes through.
        awaitTask(push.init());
        RemoteMessage message;
        message.messageId = QStringLiteral("m3");
        // The texts are set only when the row has them, so a missing title stays an unset optional
        // and does not become an empty string.
        if (notification.contains("title"))
            message.notificationTitle = notification.value("title").toString();
        if (notification.contains("body"))
            message.notificationBody = notification.value("body").toString();
        for (auto it = data.cbegin(); it != data.cend(); ++it)
            message.data.insert(it.key(), it.value().toString());
        message.data.insert(QStringLiteral("link"), QStringLiteral("/note/n3"));

        world.push->arriveInFront(message);

        QCOMPARE(world.messenger.showing(), !shown.isEmpty());
        // Without a bar there is no current message to look at, so the row ends here.
        if (shown.isEmpty())
            return;
        QCOMPARE(world.messenger.current()->message, shown);
        QCOMPARE(world.messenger.current()->actionLabel, QStringLiteral("Open"));
        // Past its six seconds it is still there.
        world.messenger.setClock([] { return qint64(1) << 40; });
        // Expiry is checked by hand against the replaced clock, so the test does not have to wait
        // for real seconds to pass.
        world.messenger.checkExpiry();
        QVERIFY(world.messenger.showing());
        world.messenger.tapAction();
        QCOMPARE(world.taps->opened.size(), 1);
        QCOMPARE(world.taps->opened.at(0).link, QStringLiteral("/note/n3"));
    }

    void theDefaultTapOpensTheLink()
    {
        // Passing false leaves the default tap handling in place, so the tap moves the router
        // instead of being recorded by the world.
        PushWorld world(m_backend, false);
        world.signIn(QStringLiteral("ada@example.com"));
        PushService &push = world.service();

        push.onLocalPayload(R"({"link":"/search"})");

        QCOMPARE(world.scope.read(appRouterProvider).router().location(), QStringLiteral("/search"));
        // The default handling also returns a display text unchanged, underscore included.
        QCOMPARE(world.scope.read(pushTapSeamProvider).displayText(QStringLiteral("a_b")), QStringLiteral("a_b"));
    }

private:
    BackendFixture m_backend;
};

QTEST_MAIN(TestPushService)
#include "tst_push_service.moc"
