/*
 * Checks when NoteSyncTriggers runs its two callbacks, by counting the calls. A test builds the
 * triggers with a starting user, network verdict and app state, feeds them changes and compares
 * the counters that actions() wired in. The counters belong to the test object and are shared by
 * its tests, so init() zeroes them. Calling start() already adds one catch-up, which the
 * table-driven tests subtract before comparing.
 */
#include "domain/notes/sync/note_sync_triggers.h"

#include <QTest>

using namespace corvella;

// When the app asks the note sync to catch up, and when it tells it about another user.
class TestNoteSyncTriggers : public QObject
{
    Q_OBJECT

private:
    int m_catchUps = 0;
    int m_userChanges = 0;

    NoteSyncTriggers::Actions actions()
    {
        return {.catchUp = [this] { ++m_catchUps; }, .userChanged = [this] { ++m_userChanges; }};
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no count
    // carries over from one row to the next.
    void init()
    {
        m_catchUps = 0;
        m_userChanges = 0;
    }

    void catchesUpOnceAtStart()
    {
        NoteSyncTriggers triggers(actions(), "u1", NetworkStatus::online, AppLifecycleState::resumed);
        QCOMPARE(m_catchUps, 0);
        triggers.start();
        // The second start() adds nothing, so the count stays at 1.
        triggers.start();
        QCOMPARE(m_catchUps, 1);
    }

    void catchesUpWhenTheNetworkComesBack_data()
    {
        QTest::addColumn<QList<NetworkStatus>>("verdicts");
        QTest::addColumn<int>("catchUps");
        QTest::newRow("offline then online") << QList<NetworkStatus>{NetworkStatus::offline, NetworkStatus::online} << 1;
        QTest::newRow("blocked then online") << QList<NetworkStatus>{NetworkStatus::blocked, NetworkStatus::online} << 1;
        // The triggers are built online, so two more online verdicts are no return.
        QTest::newRow("online again") << QList<NetworkStatus>{NetworkStatus::online, NetworkStatus::online} << 0;
        QTest::newRow("offline only") << QList<NetworkStatus>{NetworkStatus::offline, NetworkStatus::blocked} << 0;
        // Two returns make 3 catch-ups in all; less the one from start(), that is the expected 2.
        QTest::newRow("twice back")
            << QList<NetworkStatus>{NetworkStatus::offline, NetworkStatus::online, NetworkStatus::offline, NetworkStatus::online} << 2;
    }

    void catchesUpWhenTheNetworkComesBack()
    {
        QFETCH(QList<NetworkStatus>, verdicts);
        QFETCH(int, catchUps);
        NoteSyncTriggers triggers(actions(), "u1", NetworkStatus::online, AppLifecycleState::resumed);
        triggers.start();
        for (NetworkStatus verdict : verdicts)
            triggers.networkChanged(verdict);
        QCOMPARE(m_catchUps - 1, catchUps);
    }

    void catchesUpWhenTheAppComesToTheFront_data()
    {
        QTest::addColumn<QList<AppLifecycleState>>("states");
        QTest::addColumn<int>("catchUps");
        // Six states pass, but only the last step, into resumed, asks for a catch-up.
        QTest::newRow("back from the background")
            << QList<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::hidden, AppLifecycleState::paused,
                                        AppLifecycleState::hidden, AppLifecycleState::inactive, AppLifecycleState::resumed}
            << 1;
        QTest::newRow("focus back") << QList<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::resumed} << 1;
        QTest::newRow("still in front") << QList<AppLifecycleState>{AppLifecycleState::resumed} << 0;
        QTest::newRow("going away") << QList<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::hidden} << 0;
    }

    void catchesUpWhenTheAppComesToTheFront()
    {
        QFETCH(QList<AppLifecycleState>, states);
        QFETCH(int, catchUps);
        NoteSyncTriggers triggers(actions(), "u1", NetworkStatus::online, AppLifecycleState::resumed);
        triggers.start();
        for (AppLifecycleState state : states)
            triggers.lifecycleChanged(state);
        QCOMPARE(m_catchUps - 1, catchUps);
    }

    void nothingBeforeStart()
    {
        // Starting offline and inactive makes both calls below real returns, which would count if
        // start() had run.
        NoteSyncTriggers triggers(actions(), "u1", NetworkStatus::offline, AppLifecycleState::inactive);
        triggers.networkChanged(NetworkStatus::online);
        triggers.lifecycleChanged(AppLifecycleState::resumed);
        QCOMPARE(m_catchUps, 0);
    }

    void tellsOnlyRealUserChanges()
    {
        NoteSyncTriggers triggers(actions(), "u1", NetworkStatus::online, AppLifecycleState::resumed);
        triggers.userChanged("u1");
        QCOMPARE(m_userChanges, 0);
        triggers.userChanged("");
        // Repeating the same value is no change, so these two calls add 1 together; "u2" and "u3"
        // then bring the total to 3.
        triggers.userChanged("");
        QCOMPARE(m_userChanges, 1);
        triggers.userChanged("u2");
        triggers.userChanged("u3");
        QCOMPARE(m_userChanges, 3);
        // User changes are told without start() having run, and they ask for no catch-up of their
        // own.
        QCOMPARE(m_catchUps, 0);
    }
};

QTEST_GUILESS_MAIN(TestNoteSyncTriggers)
#include "tst_note_sync_triggers.moc"
