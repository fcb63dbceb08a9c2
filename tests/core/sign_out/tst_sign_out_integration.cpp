#include "core/sign_out/session_expired_flow.h"
#include "core/sign_out/sign_out.h"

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
