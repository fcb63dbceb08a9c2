/*
 * Drives an AppLockController through loading, lifecycle changes, prompts and setting changes,
 * with an in-memory keychain, a fake device check and a clock moved by hand. init() makes new
 * fakes before a test or data row runs. makeLock() builds a controller on them, loadedLock() also
 * loads it, switched on but not yet locked, and play() feeds it timed lifecycle steps. The
 * controller asks for the sign-in and the time through callbacks, so a test can change m_signedIn
 * or m_now while the lock exists. Settings have to be in the keychain before load() reads them.
 */
#include "core/app_lock/app_lock_controller.h"
#include "core/app_lock/outside_app_lock.h"
#include "keychain/in_memory_keychain_store.h"
#include "local_auth/fake_local_authentication.h"
#include "logging/log.h"
#include "await_task.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace std::chrono_literals;
using L = AppLifecycleState;

namespace {

// One step of a lifecycle sequence: a change of the app (or none), after the clock moved on by `after`.
struct Step
{
    L state;
    // Time spent in the previous state, not in this one: {L::hidden}, {L::inactive, 61s} means 61
    // s hidden.
    std::chrono::milliseconds after{0};
};

} // namespace

// The data tables carry both types as columns, which goes through Qt's meta-type system. The macro
// specialises a Qt template, so it stands outside any namespace.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(corvella::AppLockChange)

class TestAppLockController : public QObject
{
    Q_OBJECT

private:
    // The fakes are owned here and handed to the controller by reference. Tests keep their lock in
    // a local variable, so it is gone before the next init() replaces them.
    std::unique_ptr<InMemoryKeychainStore> m_keychain;
    std::unique_ptr<FakeLocalAuthentication> m_auth;
    bool m_signedIn = true;
    // init() does not reset the clock, so it runs on from test to test. Expected results depend on
    // time differences, not on this start value.
    std::chrono::milliseconds m_now{5000000};
    QStringList m_logged;

    std::unique_ptr<AppLockController> makeLock()
    {
        // Both lambdas capture `this` and read the members when called, so later changes to them
        // reach a lock that already exists.
        return std::make_unique<AppLockController>(*m_keychain, *m_auth, [this] { return m_signedIn; },
                                                   [this] { return m_now; });
    }
    // A loaded lock that is on with the delay, not locked yet.
    std::unique_ptr<AppLockController> loadedLock(int lockAfterSeconds)
    {
        m_keychain->setItem(AppLockController::enabledKey(), QStringLiteral("true"));
        m_keychain->setItem(AppLockController::lockAfterSecondsKey(), QString::number(lockAfterSeconds));
        // Loading an enabled lock while someone is signed in opens it locked (see loading_data),
        // so the load runs signed out. The old value is put back afterwards, and the lock is then
        // on but still open.
        const bool signedIn = std::exchange(m_signedIn, false);
        auto lock = makeLock();
        awaitTask(lock->load());
        m_signedIn = signedIn;
        return lock;
    }
    void play(AppLockController &lock, const QList<Step> &steps)
    {
        for (const Step &step : steps) {
            // The clock moves first, so the controller sees the new time when it handles the
            // change.
            m_now += step.after;
            lock.onLifecycle(step.state);
        }
    }

private slots:
    // QtTest calls this before each data row as well, so rows share no keychain items, prompt
    // counts or log lines.
    void init()
    {
        m_keychain = std::make_unique<InMemoryKeychainStore>();
        m_auth = std::make_unique<FakeLocalAuthentication>();
        m_signedIn = true;
        m_logged.clear();
        setLogSink([this](const QString &line) { m_logged.append(line); });
    }
    // The sink captured `this`; it must not stay installed once the test object is gone.
    void cleanup() { setLogSink({}); }

    // The limits are inclusive: 59.9 s stays open against 60 s, and exactly 60 s locks. After an
    // outside action the limit is the longer of 300 s and the chosen delay, so delay 0 holds until
    // 300 s while delay 900 is still open at 300 s.
    void shouldLockOnReturn_data()
    {
        QTest::addColumn<qint64>("awayMs");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("lockAfter");
        QTest::addColumn<bool>("locks");
        QTest::newRow("59.9 s against 60 s") << qint64(59900) << false << 60 << false;
        QTest::newRow("60 s against 60 s") << qint64(60000) << false << 60 << true;
        QTest::newRow("299 s after an outside action, delay 0") << qint64(299000) << true << 0 << false;
        QTest::newRow("300 s after an outside action, delay 0") << qint64(300000) << true << 0 << true;
        QTest::newRow("300 s after an outside action, delay 900") << qint64(300000) << true << 900 << false;
        QTest::newRow("delay 0 without one") << qint64(0) << false << 0 << true;
    }
    void shouldLockOnReturn()
    {
        QFETCH(qint64, awayMs);
        QFETCH(bool, outside);
        QFETCH(int, lockAfter);
        QFETCH(bool, locks);
        QCOMPARE(AppLockController::shouldLockOnReturn(std::chrono::milliseconds(awayMs), outside, lockAfter), locks);
    }

    void lifecycleSequences_data()
    {
        QTest::addColumn<int>("lockAfter");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("obscured");
        QTest::newRow("another app in front: cover only") << 0 << QList<Step>{{L::inactive}} << false << true;
        // Time spent inactive does not count as away: even 600 s with a delay of 0 must not lock,
        // because the app was not hidden.
        QTest::newRow("inactive then resumed: cover down, no lock")
            << 0 << QList<Step>{{L::inactive}, {L::resumed, 600s}} << false << false;
        // The away time starts at hidden and is 59 s by the resume; the inactive step on the way
        // back adds none.
        QTest::newRow("minimised for 59 s of 60: no lock")
            << 60 << QList<Step>{{L::inactive}, {L::hidden}, {L::inactive, 59s}, {L::resumed}} << false << false;
        QTest::newRow("minimised for 61 s of 60: locked")
            << 60 << QList<Step>{{L::inactive}, {L::hidden}, {L::inactive, 61s}, {L::resumed}} << true << false;
        // The first hidden is at 0 s, paused at 30 s, the second hidden at 31 s and the resume at
        // 61 s. Counting from the first gives 61 s and locks; restarting the count at the second
        // would give 30 s and stay open.
        QTest::newRow("the first away time counts")
            << 60 << QList<Step>{{L::hidden}, {L::paused, 30s}, {L::hidden, 1s}, {L::resumed, 30s}} << true << false;
        // No time passes here, and 0 s away already reaches a delay of 0.
        QTest::newRow("delay 0: hidden and back locks")
            << 0 << QList<Step>{{L::hidden}, {L::resumed}} << true << false;
        QTest::newRow("detached changes nothing") << 0 << QList<Step>{{L::detached}} << false << false;
    }
    void lifecycleSequences()
    {
        QFETCH(int, lockAfter);
        QFETCH(QList<Step>, steps);
        QFETCH(bool, locked);
        QFETCH(bool, obscured);
        auto lock = loadedLock(lockAfter);
        play(*lock, steps);
        QCOMPARE(lock->state().locked, locked);
        // The cover and the lock are separate flags: after a resume the cover is down even where
        // the lock is on.
        QCOMPARE(lock->state().obscured, obscured);
    }

    void nobodySignedInNeverLocksOrCovers()
    {
        auto lock = loadedLock(0);
        // Signing out after the load shows that the sign-in is asked for again at lifecycle
        // changes. With a delay of 0 these steps would otherwise lock.
        m_signedIn = false;
        play(*lock, {{L::inactive}, {L::hidden}, {L::resumed, 1000s}});
        QVERIFY(!lock->state().locked);
        QVERIFY(!lock->state().obscured);
    }

    void changesWhilePromptingAreIgnored()
    {
        // GIVEN a locked app whose prompt is up
        auto lock = loadedLock(0);
        play(*lock, {{L::hidden}, {L::resumed}});
        // Without this the fake would answer by itself; held back, the check stays pending while
        // the lifecycle changes play.
        m_auth->holdAnswers();
        // The task is kept instead of awaited, since awaiting it here would wait for an answer
        // given further down.
        auto asking = lock->authenticate(QStringLiteral("Unlock Corvella"));
        QVERIFY(lock->state().authenticating);
        // WHEN the prompt takes the focus and gives it back
        play(*lock, {{L::inactive}, {L::hidden}, {L::resumed, 10s}});
        // THEN nothing changed; and a second prompt is refused at once
        QVERIFY(!lock->state().obscured);
        // The refusal comes back as false without reaching the device check, so the fake still has
        // one reason recorded.
        QVERIFY(!awaitTask(lock->authenticate(QStringLiteral("Unlock Corvella"))));
        QCOMPARE(m_auth->reasons.size(), 1);
        m_auth->answer(true);
        QVERIFY(awaitTask(std::move(asking)));
        QVERIFY(!lock->state().locked);
        QVERIFY(!lock->state().authenticating);
    }

    void outsideActionsHoldTheLockBack()
    {
        // GIVEN a delay of 0 and a picker running inside another outside action
        auto lock = loadedLock(0);
        {
            // Holds nest by count, and both last until the end of this block.
            const OutsideAppLockHold outer;
            const OutsideAppLockHold inner;
            QCOMPARE(outsideAppLockDepth(), 2);
            // WHEN the window is hidden and shown while they run, THEN there is no cover and no lock
            play(*lock, {{L::inactive}, {L::hidden}, {L::resumed, 299s}});
            // 299 s is under the 300 s limit for outside actions, although the delay of 0 alone
            // would have locked.
            QVERIFY(!lock->state().obscured);
            QVERIFY(!lock->state().locked);
            // WHEN it stays away for 300 s, THEN it locks all the same
            play(*lock, {{L::hidden}, {L::resumed, 300s}});
            QVERIFY(lock->state().locked);
        }
        // The depth is shared by the whole process, so a hold left over here would also hold back
        // locks in later tests.
        QCOMPARE(outsideAppLockDepth(), 0);
    }

    void runOutsideAppLockPassesResultAndFailure()
    {
        auto succeed = []() -> QCoro::Task<int> {
            co_return outsideAppLockDepth();
        };
        // QCoro tasks start at the call. succeed() is evaluated as the innermost argument, so its
        // body reads the depth before either wrapper has begun, and the result passed through both
        // is 0.
        QCOMPARE(awaitTask(runOutsideAppLock(runOutsideAppLock(succeed()))), 0);
        auto fail = []() -> QCoro::Task<int> {
            throw std::runtime_error("picker broke");
            // Not reached, but the co_return makes this lambda a coroutine. The exception is then
            // stored in the task and thrown on awaiting, not out of the call to fail().
            co_return 0;
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(runOutsideAppLock(fail())));
        // The hold must end on the failure path too.
        QCOMPARE(outsideAppLockDepth(), 0);
    }

    void notAvailableNeverEngages()
    {
        // GIVEN a stored setting that says on, on a device without the check
        m_auth->supported = false;
        m_keychain->setItem(AppLockController::enabledKey(), QStringLiteral("true"));
        auto lock = makeLock();
        // Someone is signed in during this load, so with the check available the lock would open
        // locked.
        awaitTask(lock->load());
        // THEN it opens unlocked and never covers or locks
        QVERIFY(lock->state().loaded);
        // The stored choice is still reported as on; the missing check keeps the lock from
        // engaging without rewriting the setting.
        QVERIFY(lock->state().settings.enabled);
        QVERIFY(!lock->state().available);
        QVERIFY(!lock->state().locked);
        play(*lock, {{L::inactive}, {L::hidden}, {L::resumed, 1000s}});
        QVERIFY(!lock->state().locked);
        QVERIFY(!lock->state().obscured);
    }

    void loading_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<bool>("probeFails");
        QTest::addColumn<bool>("expectEnabled");
        QTest::addColumn<int>("expectAfter");
        QTest::addColumn<bool>("expectLocked");
        // Start of the one expected log line; empty means nothing may be logged.
        QTest::addColumn<QString>("logged");
        QTest::newRow("on, 300 s: a cold start opens locked") << "true" << "300" << false << false << true << 300 << true << "";
        // The comparison is case-sensitive, so "TRUE" counts as off, while the delay of 60 is
        // still read.
        QTest::newRow("not exactly true") << "TRUE" << "60" << false << false << false << 60 << false << "";
        // Text that is no number falls back to 0, the strictest delay, and the lock still opens
        // locked.
        QTest::newRow("delay not a number") << "true" << "soon" << false << false << true << 0 << true << "";
        // One failing key drops both settings: the stored delay of 60 is reported as 0 and the
        // lock is off.
        QTest::newRow("keychain read fails") << "true" << "60" << true << false << false << 0 << false
                                             << "[AppLock] settings read failed: ";
        // A probe that fails counts as not available. The settings are kept, but the app opens
        // unlocked, so nobody faces a lock that the device cannot lift.
        QTest::newRow("probe fails") << "true" << "60" << false << true << true << 60 << false
                                     << "[AppLock] availability probe failed: no keyring";
    }
    void loading()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, after);
        QFETCH(bool, readFails);
        QFETCH(bool, probeFails);
        QFETCH(bool, expectEnabled);
        QFETCH(int, expectAfter);
        QFETCH(bool, expectLocked);
        QFETCH(QString, logged);
        m_keychain->setItem(AppLockController::enabledKey(), enabled);
        m_keychain->setItem(AppLockController::lockAfterSecondsKey(), after);
        if (readFails)
            m_keychain->failKey(AppLockController::enabledKey(), QStringLiteral("locked"));
        if (probeFails)
            m_auth->probeFailure = QStringLiteral("no keyring");
        auto lock = makeLock();
        QVERIFY(!lock->state().loaded);
        awaitTask(lock->load());
        QVERIFY(lock->state().loaded);
        QCOMPARE(lock->state().settings.enabled, expectEnabled);
        QCOMPARE(lock->state().settings.lockAfterSeconds, expectAfter);
        QCOMPARE(lock->state().locked, expectLocked);
        QCOMPARE(lock->state().available, !probeFails);
        if (logged.isEmpty())
            QVERIFY2(m_logged.isEmpty(), qPrintable(m_logged.join('\n')));
        else
            QVERIFY2(m_logged.size() == 1 && m_logged.front().startsWith(logged), qPrintable(m_logged.join('\n')));
    }

    void setEnabled_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<AppLockChange>("change");
        QTest::addColumn<bool>("enabledAfter");
        // How often the stored passcode is forgotten during the change.
        QTest::addColumn<int>("forgets");
        QTest::newRow("on, check passed") << true << true << false << AppLockChange::saved << true << 0;
        QTest::newRow("on, check cancelled") << true << false << false << AppLockChange::cancelled << false << 0;
        // The check passed but the setting could not be saved, so the lock stays off and the
        // passcode is forgotten again.
        QTest::newRow("on, write fails") << true << true << true << AppLockChange::saveFailed << false << 1;
        QTest::newRow("off forgets the passcode") << false << false << false << AppLockChange::saved << false << 1;
        // The passcode is forgotten once "off" is saved; when the write fails it is kept.
        QTest::newRow("off, write fails") << false << false << true << AppLockChange::saveFailed << false << 0;
    }
    void setEnabled()
    {
        QFETCH(bool, enable);
        QFETCH(bool, granted);
        QFETCH(bool, writeFails);
        QFETCH(AppLockChange, change);
        QFETCH(bool, enabledAfter);
        QFETCH(int, forgets);
        auto lock = makeLock();
        awaitTask(lock->load());
        m_auth->nextAnswer = granted;
        // Set after load(), because a failing key makes the read fail as well, as loading() shows.
        if (writeFails)
            m_keychain->failKey(AppLockController::enabledKey(), QStringLiteral("locked"));
        QCOMPARE(awaitTask(lock->setEnabled(enable, QStringLiteral("Unlock Corvella"))), change);
        QCOMPARE(lock->state().settings.enabled, enabledAfter);
        QVERIFY(!lock->state().locked);
        QCOMPARE(m_auth->forgets, forgets);
        // Turning the lock on asks for the check once; turning it off does not ask.
        QCOMPARE(m_auth->reasons.size(), enable ? 1 : 0);
        if (!writeFails && change == AppLockChange::saved)
            QCOMPARE(m_keychain->items().value(AppLockController::enabledKey()), enable ? "true" : "false");
        if (writeFails)
            QVERIFY(m_logged.join('\n').contains(QStringLiteral("[AppLock] settings write failed: ")));
    }

    void setLockAfterSeconds()
    {
        auto lock = makeLock();
        awaitTask(lock->load());
        QVERIFY(awaitTask(lock->setLockAfterSeconds(900)));
        QCOMPARE(lock->state().settings.lockAfterSeconds, 900);
        QCOMPARE(m_keychain->items().value(AppLockController::lockAfterSecondsKey()), QStringLiteral("900"));
        // After a failed write the state must keep the last saved delay, 900, and not show the 60
        // that was refused.
        m_keychain->failKey(AppLockController::lockAfterSecondsKey(), QStringLiteral("locked"));
        QVERIFY(!awaitTask(lock->setLockAfterSeconds(60)));
        QCOMPARE(lock->state().settings.lockAfterSeconds, 900);
    }

    void failedCheckStaysLocked()
    {
        auto lock = loadedLock(0);
        play(*lock, {{L::hidden}, {L::resumed}});
        // A check that breaks must end like a refused one: false to the caller, still locked, and
        // authenticating cleared, since a leftover flag would turn away the next attempt.
        m_auth->authenticateFailure = QStringLiteral("prompt could not open");
        QVERIFY(!awaitTask(lock->authenticate(QStringLiteral("Unlock Corvella"))));
        QVERIFY(lock->state().locked);
        QVERIFY(!lock->state().authenticating);
        QCOMPARE(m_logged.last(), QStringLiteral("[AppLock] authenticate failed: prompt could not open"));
    }
};

QTEST_GUILESS_MAIN(TestAppLockController)
#include "tst_app_lock_controller.moc"
