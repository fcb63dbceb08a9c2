/*
 * Checks that overlapping holds on one wake lock reach the desktop as a single inhibit and a
 * single uninhibit. The lock takes ownership of a fake inhibitor that records its calls, and the
 * tests read that record through a raw pointer. Holds come from acquire and are given back by
 * release, by destruction or through the hold they were moved into.
 */
#include "wake_lock/fake_screen_saver_inhibitor.h"
#include "wake_lock/wake_lock.h"

#include <QTest>

using namespace corvella;

class TestWakeLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staysAwakeWhileAnyHolderHolds_data()
    {
        QTest::addColumn<bool>("releaseFirstHolderFirst");
        QTest::newRow("in order") << true;
        QTest::newRow("out of order") << false;
    }
    void staysAwakeWhileAnyHolderHolds()
    {
        QFETCH(bool, releaseFirstHolderFirst);
        auto inhibitor = std::make_unique<FakeScreenSaverInhibitor>();
        // Taken before the move below empties the unique_ptr; usable only while the lock lives.
        FakeScreenSaverInhibitor *desktop = inhibitor.get();
        WakeLock lock(std::move(inhibitor));

        // GIVEN a recording and a transcription holding the lock
        WakeLockHold recording = lock.acquire(QStringLiteral("Recording"));
        WakeLockHold transcription = lock.acquire(QStringLiteral("Transcribing"));
        // The second acquire adds no call, so the desktop keeps showing the first holder's reason.
        QCOMPARE(desktop->calls, QStringList{QStringLiteral("inhibit:Recording")});

        // WHEN one of them lets go THEN the machine stays awake for the other
        (releaseFirstHolderFirst ? recording : transcription).release();
        QVERIFY(desktop->inhibited);
        QVERIFY(lock.isHeld());

        // WHEN the other lets go THEN the desktop is told once
        (releaseFirstHolderFirst ? transcription : recording).release();
        QVERIFY(!desktop->inhibited);
        QCOMPARE(desktop->calls, (QStringList{QStringLiteral("inhibit:Recording"), QStringLiteral("uninhibit")}));
    }

    void aHoldReleasesOnceWhetherReleasedDestroyedOrMoved()
    {
        auto inhibitor = std::make_unique<FakeScreenSaverInhibitor>();
        FakeScreenSaverInhibitor *desktop = inhibitor.get();
        WakeLock lock(std::move(inhibitor));
        {
            WakeLockHold first = lock.acquire(QStringLiteral("a"));
            WakeLockHold moved = std::move(first);
            QVERIFY(!first.isHeld());
            first.release(); // an emptied hold releases nothing
            QVERIFY(desktop->inhibited);
            moved.release();
            moved.release();
        }
        // Three calls to release and two destructors have run by now, yet the desktop was told
        // once.
        QCOMPARE(desktop->calls.count(QStringLiteral("uninhibit")), 1);

        // A new hold has to inhibit again, which shows that the repeated releases did not upset
        // the lock's state.
        WakeLockHold again = lock.acquire(QStringLiteral("b"));
        QVERIFY(desktop->inhibited);
    }

    void aHoldOutlivingItsLockIsHarmless()
    {
        WakeLockHold hold;
        {
            WakeLock lock(std::make_unique<FakeScreenSaverInhibitor>());
            hold = lock.acquire(QStringLiteral("a"));
        }
        // The lock and its inhibitor are already destroyed here, so release can only empty the
        // hold.
        hold.release();
        QVERIFY(!hold.isHeld());
    }
};

QTEST_GUILESS_MAIN(TestWakeLock)
#include "tst_wake_lock.moc"
