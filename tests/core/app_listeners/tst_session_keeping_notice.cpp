#include "core/app_listeners/session_keeping_notice.h"
#include "core/auth/session_keeping.h"
#include "core/router/auth_session_source.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvella;

// The notice follows what the person lives through: sign-ins and sign-outs, and whether the keychain took
// the session at each store. Steps, space-separated:
//   refused  the keychain refused the latest store of the session
//   stored   the keychain took it
//   in       the person signs in (or, while signed in, an authentication event such as a refresh)
//   out      the person signs out
class TestSessionKeepingNotice : public QObject
{
    Q_OBJECT
private slots:
    void toldOnceWhenASignInCannotBeKept_data()
    {
        QTest::addColumn<bool>("startSignedIn");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("notices");
        QTest::newRow("sign-in whose session was refused") << false << "refused in" << 1;
        QTest::newRow("sign-in whose session was stored") << false << "stored in" << 0;
        QTest::newRow("once a run, however often it happens") << false << "refused in out refused in" << 1;
        QTest::newRow("a refresh refused while signed in is no sign-in") << false << "stored in refused in" << 0;
        QTest::newRow("a session restored at start") << true << "refused in" << 0;
        QTest::newRow("the keyring came back before the sign-in") << false << "refused stored in" << 0;
        QTest::newRow("a sign-out with a refused keychain") << false << "stored in refused out" << 0;
    }
    void toldOnceWhenASignInCannotBeKept()
    {
        QFETCH(bool, startSignedIn);
        QFETCH(QString, steps);
        QFETCH(int, notices);
        ManualAuthSessionSource session(startSignedIn);
        SessionKeepingNotifier keeping;
        SessionKeepingNotice notice(session, keeping);
        QSignalSpy told(&notice, &SessionKeepingNotice::noticeRequested);

        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("refused"))
                keeping.report(false);
            else if (step == QLatin1String("stored"))
                keeping.report(true);
            else if (step == QLatin1String("in"))
                session.setSignedIn(true);
            else if (step == QLatin1String("out"))
                session.setSignedIn(false);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        QCOMPARE(told.count(), notices);
    }

    void toldOnceWhenALockedKeyringHidesTheSignIn_data()
    {
        QTest::addColumn<bool>("lockedBeforeTheNotice");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("notices");
        QTest::newRow("read at the start, before the notice") << true << false << 1;
        QTest::newRow("read while the notice listens") << false << false << 1;
        QTest::newRow("signed in meanwhile") << false << true << 0;
    }
    void toldOnceWhenALockedKeyringHidesTheSignIn()
    {
        QFETCH(bool, lockedBeforeTheNotice);
        QFETCH(bool, signedIn);
        QFETCH(int, notices);
        ManualAuthSessionSource session(signedIn);
        SessionKeepingNotifier keeping;
        if (lockedBeforeTheNotice)
            keeping.reportLockedRead(true);
        SessionKeepingNotice notice(session, keeping);
        QSignalSpy told(&notice, &SessionKeepingNotice::noticeRequested);
        notice.catchUp();
        keeping.reportLockedRead(true);
        // a later read of the locked keyring tells nothing new
        keeping.reportLockedRead(false);
        keeping.reportLockedRead(true);
        QCOMPARE(told.count(), notices);
        if (notices > 0)
            QCOMPARE(told.first().first().toString(), SessionKeepingNotice::lockedText());
    }
};

QTEST_GUILESS_MAIN(TestSessionKeepingNotice)
#include "tst_session_keeping_notice.moc"
