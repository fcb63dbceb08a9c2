#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"

#include "await_task.h"
#include "offline_session.h"

#include <QTest>

using namespace corvella;

// The tracker starts its owner over for another user or for nobody, and only then.
class TestSignedInUserTracker : public QObject
{
    Q_OBJECT

private slots:
    void startsOverOnlyWhenTheUserChanges()
    {
        // GIVEN a client with a stored session that it has not restored yet, so nobody is signed in
        auto client = test::offlineClient(test::storedSession(QStringLiteral("user-7")));
        AuthStateNotifier authState(client->auth());
        CurrentUserNotifier user(authState);
        QList<std::optional<QString>> startedFor;
        SignedInUserTracker tracker(user, [&](const std::optional<QString> &userId) {
            startedFor.append(userId);
            QCOMPARE(tracker.signedInUser(), userId);
        });
        QVERIFY(tracker.userId().isEmpty());
        QVERIFY(startedFor.isEmpty());

        // WHEN the session is restored THEN the owner starts over for its user
        awaitTask(client->initialize());
        QCOMPARE(startedFor, (QList<std::optional<QString>>{QStringLiteral("user-7")}));
        QCOMPARE(tracker.userId(), QStringLiteral("user-7"));

        // WHEN the user notifier reports a change that keeps the same user THEN nothing starts over
        emit user.userChanged();
        QCOMPARE(startedFor.size(), 1);

        // WHEN the user signs out THEN the owner starts over for nobody
        awaitTask(client->auth().signOut());
        QCOMPARE(startedFor, (QList<std::optional<QString>>{QStringLiteral("user-7"), std::nullopt}));
        QVERIFY(!tracker.signedInUser());
    }

    void aTrackerMadeLaterStartsFromTheCurrentUser()
    {
        auto client = test::offlineClient(test::storedSession(QStringLiteral("user-1")));
        AuthStateNotifier authState(client->auth());
        CurrentUserNotifier user(authState);
        awaitTask(client->initialize());

        int startOvers = 0;
        SignedInUserTracker tracker(user, [&](const std::optional<QString> &) { ++startOvers; });
        // The owner starts for this user itself; the tracker reports only later changes.
        QCOMPARE(tracker.signedInUser(), std::optional<QString>(QStringLiteral("user-1")));
        QCOMPARE(startOvers, 0);
    }
};

QTEST_GUILESS_MAIN(TestSignedInUserTracker)
#include "tst_signed_in_user_tracker.moc"
