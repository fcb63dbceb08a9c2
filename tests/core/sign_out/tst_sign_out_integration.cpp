#include "core/sign_out/session_expired_flow.h"
#include "core/sign_out/sign_out.h"

#include "backend_client/access_token.h"

#include "backend_fixture.h"
#include "sign_out_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Signs the world's client in through an e-mailed code, as the sign-in page does; a new account each time,
// since codes to one address are rate-limited.
void signIn(SignOutWorld &world, BackendFixture &backend)
{
    static int accounts = 0;
    const QString email = QStringLiteral("user%1@example.com").arg(++accounts);
    awaitTask(world.client().auth().signInWithOtp(email));
    awaitTask(world.client().auth().verifyOtp(email, backend.latestCode(email), OtpType::email));
}

// The session the stand-in gave at a sign-in, as a run stored it, with its access token damaged and its
// refresh token as given.
QString damagedStoredSession(QJsonObject session)
{
    session.insert("access_token", "not-a-jwt");
    return QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact));
}

QList<AuthChangeEvent> authEventsOf(const QSignalSpy &spy)
{
    QList<AuthChangeEvent> events;
    for (const auto &args : spy)
        events.append(args.at(0).value<AuthState>().event);
    return events;
}

} // namespace

class TestSignOutIntegration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void signOutRevokesTheSessionOnTheServer()
    {
        SignOutWorld world(std::nullopt, m_backend.url(), m_backend.anonKey());
        signIn(world, m_backend);
        const QString token = world.client().auth().currentSession()->accessToken;
        const QString userId = world.client().auth().currentUser()->id;
        world.addUnsentWork(userId);

        awaitTask(signOutAndClearAll(world.scope));

        QVERIFY(!world.client().auth().currentSession());
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userId)), 0);
        QVERIFY(!QFileInfo::exists(world.temporary() + "/rec_1.m4a"));
        QCOMPARE(m_backend.request("GET", "/auth/v1/user", {}, token).status, 403);
    }

    void aServerThatFailsTheSignOutIsReportedAfterTheLocalWipe()
    {
        SignOutWorld world(std::nullopt, m_backend.url(), m_backend.anonKey());
        signIn(world, m_backend);
        world.addUnsentWork(world.client().auth().currentUser()->id);
        QVERIFY(m_backend.injectFault({{"path", "/auth/v1/logout"}, {"status", 500}, {"count", 1}}));

        QVERIFY_THROWS_EXCEPTION(BackendSignOutError, awaitTask(signOutAndClearAll(world.scope)));

        QVERIFY(!world.client().auth().currentSession());
        QVERIFY(!world.sessionStorage->stored());
        QVERIFY(!QFileInfo::exists(world.documents() + "/voice_memos/memo.m4a"));
    }

    void aFailedServerSignOutStillOpensSignInAndTheNextExpiryShowsTheDialog()
    {
        // GIVEN a signed-in user and a server that fails the sign-out once
        SignOutWorld world(std::nullopt, m_backend.url(), m_backend.anonKey());
        FakeHost host;
        QStringList locations;
        SessionExpiredFlow flow(world.scope, host, [&](const QString &l) { locations << l; });
        signIn(world, m_backend);
        QVERIFY(m_backend.injectFault({{"path", "/auth/v1/logout"}, {"status", 500}, {"count", 1}}));

        // WHEN the session expires and the user acknowledges
        QSignalSpy ended(&flow, &SessionExpiredFlow::flowEnded);
        world.scope.read(sessionExpiredProvider).set(true);
        QVERIFY(ended.wait(10000));

        // THEN the sign-in page is open, the session is gone here and the flow is ready for the next one
        QCOMPARE(locations, QStringList{"/auth/login"});
        QVERIFY(!world.client().auth().currentSession());
        QVERIFY(!world.scope.read(sessionExpiredProvider).value());

        // WHEN the user signs in again and that session expires too THEN the dialog is shown again
        signIn(world, m_backend);
        world.scope.read(sessionExpiredProvider).set(true);
        QVERIFY(ended.wait(10000));
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(locations.size(), 2);
    }

    void anUnreadableStoredTokenWithAGoodRefreshTokenRestoresAfterOneRefresh()
    {
        // GIVEN a stored session whose access token is damaged but whose refresh token the server knows
        const QJsonObject session = m_backend.signInSession(QStringLiteral("restore-good@example.com"));
        QVERIFY(!session.isEmpty());
        SignOutWorld world(SignOutWorld::StoredAtStart{damagedStoredSession(session)}, m_backend.url(), m_backend.anonKey());
        FakeHost host;
        QStringList locations;
        SessionExpiredFlow flow(world.scope, host, [&](const QString &l) { locations << l; });
        QSignalSpy states(&world.client().auth(), &AuthClient::authStateChanged);

        // WHEN the app starts
        awaitTask(initializeBackendClient(world.scope));

        // THEN one refresh gives a token the server takes, and the person stays signed in
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(authEventsOf(states), (QList<AuthChangeEvent>{AuthChangeEvent::initialSession, AuthChangeEvent::tokenRefreshed}));
        const QString token = world.client().auth().currentSession()->accessToken;
        QVERIFY(readAccessToken(token));
        QCOMPARE(m_backend.request("GET", "/auth/v1/user", {}, token).status, 200);
        QVERIFY(world.sessionStorage->stored()->contains(token));
        QVERIFY(!world.scope.read(sessionExpiredProvider).value());
        QVERIFY(host.shown.isEmpty());
        QVERIFY(locations.isEmpty());
    }

    void anUnreadableStoredTokenWithARefusedRefreshShowsSignInAndKeepsTheOutbox()
    {
        // GIVEN a stored session whose access token is damaged and whose refresh token the server revoked
        const QJsonObject session = m_backend.signInSession(QStringLiteral("restore-refused@example.com"));
        const QString userId = BackendFixture::userIdOf(session);
        QVERIFY(!userId.isEmpty());
        QCOMPARE(m_backend.request("POST", "/auth/v1/logout?scope=global", "{}", session.value("access_token").toString()).status, 204);
        SignOutWorld world(SignOutWorld::StoredAtStart{damagedStoredSession(session)}, m_backend.url(), m_backend.anonKey());
        world.addUnsentWork(userId);
        FakeHost host;
        QStringList locations;
        SessionExpiredFlow flow(world.scope, host, [&](const QString &l) { locations << l; });
        QSignalSpy ended(&flow, &SessionExpiredFlow::flowEnded);

        // WHEN the app starts
        awaitTask(initializeBackendClient(world.scope));

        // THEN the expired-session notice is shown (about the unsent work), then the sign-in page
        QVERIFY(ended.wait(10000));
        QCOMPARE(host.shown, QList<bool>{true});
        QCOMPARE(locations, QStringList{"/auth/login"});
        QVERIFY(!world.client().auth().currentSession());
        QVERIFY(!world.sessionStorage->stored());
        // AND what waited to be sent stays for that user
        QCOMPARE(world.keptUid(), std::optional<QString>(userId));
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userId)), 1);
    }

    void signingInAsAnotherAccountDeletesTheKeptWork()
    {
        // GIVEN work kept on this device for another account
        SignOutWorld world(std::nullopt, m_backend.url(), m_backend.anonKey());
        FakeHost host;
        SessionExpiredFlow flow(world.scope, host, {});
        world.addUnsentWork(userB);
        world.keychain->setItem("auth_kept_work_uid", userB);
        QSignalSpy settled(&flow, &SessionExpiredFlow::settlementEnded);

        // WHEN someone else signs in
        signIn(world, m_backend);
        QVERIFY(settled.wait(10000));

        // THEN the kept work is gone
        QCOMPARE(world.keptUid(), std::nullopt);
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userB)), 0);
        QCOMPARE(world.boxCount(backgroundUploadsBoxName), 0);
        QVERIFY(!QFileInfo::exists(world.temporary() + "/rec_1.m4a"));
        QVERIFY(!QFileInfo::exists(world.documents() + "/voice_memos/memo.m4a"));
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestSignOutIntegration)
#include "tst_sign_out_integration.moc"
