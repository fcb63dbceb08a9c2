#include "core/sign_out/session_expired_flow.h"

#include "sign_out_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>


using namespace corvella;
using namespace corvella::test;

namespace {

struct FlowWorld : SignOutWorld
{
    FakeHost host;
    QStringList locations;
    std::unique_ptr<SessionExpiredFlow> flow;

    explicit FlowWorld(std::optional<QString> user)
        : SignOutWorld(user)
    {
        flow = std::make_unique<SessionExpiredFlow>(scope, host, [this](const QString &l) { locations << l; });
        flow->setRetryDelay(std::chrono::milliseconds(1));
    }

    SessionExpiredNotifier &expired() { return scope.read(sessionExpiredProvider); }

    // Raises the flag and waits for the flow to end.
    bool expireAndWait()
    {
        QSignalSpy ended(flow.get(), &SessionExpiredFlow::flowEnded);
        expired().set(true);
        return ended.wait(5000);
    }
};

} // namespace

class TestSessionExpiredFlow : public QObject
{
    Q_OBJECT

private slots:
    void nothingUnsentSignsOutWithoutKeeping()
    {
        FlowWorld world(userA);

        QVERIFY(world.expireAndWait());

        QCOMPARE(world.host.shown, QList<bool>{false});
        QCOMPARE(world.hooks.calls, (QStringList{"push", "reminders", "audio"}));
        QCOMPARE(world.keptUid(), std::nullopt);
        QCOMPARE(world.locations, QStringList{"/auth/login"});
        QVERIFY(!world.client().auth().currentSession());
        QVERIFY(!world.expired().value());
        QVERIFY(!world.flow->showing());
    }

    void aKeptRecordingShowsTheNoteAndIsKept()
    {
        // GIVEN one recording in the audio store, even one already uploaded
        FlowWorld world(userA);
        world.hooks.audioBytes = 2048;

        QVERIFY(world.expireAndWait());

        QCOMPARE(world.host.shown, QList<bool>{true});
        QCOMPARE(world.hooks.calls, (QStringList{"push", "reminders"}));
        QCOMPARE(world.keptUid(), std::optional<QString>(userA));
        QCOMPARE(world.locations, QStringList{"/auth/login"});
    }

    void aDialogThatWentAwayIsShownAgain()
    {
        FlowWorld world(userA);
        world.host.answers = {false, false, true};

        QVERIFY(world.expireAndWait());

        QCOMPARE(world.host.shown.size(), 3);
        QCOMPARE(world.locations, QStringList{"/auth/login"});
    }

    void noDialogWhenTheSessionIsAlreadyGone()
    {
        FlowWorld world(userA);
        awaitTask(world.client().auth().signOut());
        world.hooks.calls.clear();

        QVERIFY(world.expireAndWait());

        QVERIFY(world.host.shown.isEmpty());
        QVERIFY(world.hooks.calls.isEmpty());
        QVERIFY(world.locations.isEmpty());
        QVERIFY(!world.expired().value());
    }

    void withoutAnOverlayTheFlagStaysRaised()
    {
        FlowWorld world(userA);
        world.host.overlay = false;

        QVERIFY(world.expireAndWait());

        QVERIFY(world.host.shown.isEmpty());
        QVERIFY(world.expired().value());
        QVERIFY(!world.flow->showing());
        QVERIFY(world.client().auth().currentSession());
    }

    void raisingTheFlagTwiceShowsOneDialog()
    {
        FlowWorld world(userA);
        world.host.answers = {false};
        QSignalSpy ended(world.flow.get(), &SessionExpiredFlow::flowEnded);

        world.expired().set(true);
        world.expired().set(true);
        QVERIFY(ended.wait(5000));
        QTest::qWait(20);

        QCOMPARE(world.host.shown.size(), 2); // the first one went away and came back; no second flow
        QCOMPARE(ended.size(), 1);
    }

    void aFailedServerSignOutStillEndsTheFlowAndAllowsTheNextOne()
    {
        // GIVEN the server cannot be reached, so telling it about the sign-out fails
        FlowWorld world(userA);
        QVERIFY(world.expireAndWait());
        QCOMPARE(world.locations, QStringList{"/auth/login"});
        QVERIFY(!world.expired().value());

        // WHEN the user is back with a session and it expires again
        awaitTask(world.sessionStorage->persistSession(storedSession(userA)));
        awaitTask(world.client().auth().initialize());
        QVERIFY(world.client().auth().currentSession());
        QVERIFY(world.expireAndWait());

        // THEN the dialog is shown again
        QCOMPARE(world.host.shown.size(), 2);
        QCOMPARE(world.locations.size(), 2);
    }

    void anExpiryDuringARecordingWaitsAndKeepsIt()
    {
        // GIVEN a recording running, with nothing else unsent
        FlowWorld world(userA);
        world.recording->setBusy(true);
        writeFile(world.temporary() + "/rec_1.m4a");
        writeFile(world.temporary() + "/chunks_1/part0.m4a");
        QSignalSpy ended(world.flow.get(), &SessionExpiredFlow::flowEnded);

        // WHEN the session expires THEN nothing is shown or deleted while it records
        world.expired().set(true);
        QTest::qWait(50);
        QVERIFY(world.host.shown.isEmpty());
        QVERIFY(world.hooks.calls.isEmpty());
        QVERIFY(world.flow->showing());

        // WHEN the recording has been saved THEN the dialog comes, and the sign-out keeps the recording
        world.recording->setBusy(false);
        QVERIFY(ended.wait(5000));
        QCOMPARE(world.host.shown, QList<bool>{true});
        QCOMPARE(world.keptUid(), std::optional<QString>(userA));
        QVERIFY(QFileInfo::exists(world.temporary() + "/rec_1.m4a"));
        QVERIFY(QFileInfo::exists(world.temporary() + "/chunks_1/part0.m4a"));
    }

    void aRecordingStartedWhileTheDialogIsUpIsWaitedFor()
    {
        FlowWorld world(userA);
        QSignalSpy ended(world.flow.get(), &SessionExpiredFlow::flowEnded);
        world.host.answers = {true};
        // The recording starts from outside the window while the dialog is shown.
        world.host.whileShown = [&] { world.recording->setBusy(true); };

        world.expired().set(true);
        QTRY_COMPARE(world.host.shown.size(), 1);
        QTest::qWait(50);
        QVERIFY(world.hooks.calls.isEmpty());

        world.recording->setBusy(false);
        QVERIFY(ended.wait(5000));
        QCOMPARE(world.keptUid(), std::optional<QString>(userA));
    }
};

QTEST_GUILESS_MAIN(TestSessionExpiredFlow)
#include "tst_session_expired_flow.moc"
