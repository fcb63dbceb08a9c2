/*
 * Checks what the app lock settings page shows and what its switch and delay choices do, with a
 * real AppLockController working over an in-memory keychain and a fake device-owner check. A test
 * gets its controller from makeLock, hands it to a page state, then reads the page's properties
 * and its notice signal. The page's changes run asynchronously, so tests wait for a signal or a
 * new value before they compare. Both fakes are made anew in init(), and the controller built over
 * them is dropped in cleanup() before they are replaced.
 */
#include "core/app_lock/app_lock_controller.h"
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/app_lock_screen_state.h"
#include "keychain/in_memory_keychain_store.h"
#include "local_auth/fake_local_authentication.h"

#include "await_task.h"
#include "expected_device_word.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;

class TestAppLockScreenState : public QObject
{
    Q_OBJECT

private:
    // Declared before m_lock: members are destroyed in reverse order, so the controller goes
    // before the two fakes it was built from.
    std::unique_ptr<InMemoryKeychainStore> m_keychain;
    std::unique_ptr<FakeLocalAuthentication> m_auth;
    std::unique_ptr<AppLockController> m_lock;

    // A lock whose stored settings are read (unless `load` is false), on a computer that can or cannot keep
    // a passcode.
    AppLockController &makeLock(bool enabled, bool available, int lockAfterSeconds = 0, bool load = true)
    {
        // Written before load() runs, as the text the controller reads back: "true" or "false" for
        // the switch and decimal seconds for the delay, so 300 is stored as "300".
        m_keychain->setItem(AppLockController::enabledKey(), enabled ? QStringLiteral("true") : QStringLiteral("false"));
        m_keychain->setItem(AppLockController::lockAfterSecondsKey(), QString::number(lockAfterSeconds));
        m_auth->supported = available;
        m_lock = std::make_unique<AppLockController>(*m_keychain, *m_auth, [] { return false; });
        if (load)
            awaitTask(m_lock->load());
        // m_lock keeps ownership; the reference holds until the next makeLock or cleanup().
        return *m_lock;
    }
    static QString screenLockLine()
    {
        return "Set up a screen lock on your " + test::expectedDeviceWord() + " first, then you can turn on App lock.";
    }

private slots:
    void init()
    {
        // The locale outlives a single test, and the Burmese test changes it, so English is set
        // again before each test and each data row.
        setCurrentAppLocale(QStringLiteral("en"));
        m_keychain = std::make_unique<InMemoryKeychainStore>();
        m_auth = std::make_unique<FakeLocalAuthentication>();
    }
    void cleanup() { m_lock.reset(); }

    // Until the settings are loaded the switch is disabled and the page keeps the fingerprint
    // line, even on a computer that cannot keep a passcode. Once loaded, the switch is disabled
    // only when the lock is both unavailable and off.
    void theSwitchAndItsLine_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<bool>("screenLockLine");
        QTest::newRow("not loaded yet") << false << true << true << false << false;
        QTest::newRow("not loaded, unavailable") << false << false << false << false << false;
        QTest::newRow("available, off") << true << true << false << true << false;
        QTest::newRow("available, on") << true << true << true << true << false;
        QTest::newRow("unavailable, off") << true << false << false << false << true;
        QTest::newRow("unavailable, on: can still be turned off") << true << false << true << true << true;
    }
    void theSwitchAndItsLine()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, available);
        QFETCH(bool, enabled);
        AppLockScreenState page;
        page.setController(&makeLock(enabled, available, 0, loaded));
        QTEST(page.switchEnabled(), "switchEnabled");
        // A stored lock does not show as on before it is read: "not loaded yet" stores true and
        // still expects false.
        QCOMPARE(page.lockOn(), loaded && enabled);
        const QString fingerprint = "Ask for your fingerprint, face or " + test::expectedDeviceWord() + " passcode before Corvella opens.";
        QFETCH(bool, screenLockLine);
        QCOMPARE(page.explanation(), screenLockLine ? TestAppLockScreenState::screenLockLine() : fingerprint);
    }

    void theDelayChoicesShowOnlyWhileOn_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        // The delay of 300 is stored here too, but with the lock off the page offers no choices,
        // so the test returns before it looks at the selected column.
        QTest::newRow("off") << false << 300 << -1;
        QTest::newRow("five minutes") << true << 300 << 300;
        QTest::newRow("at once") << true << 0 << 0;
        QTest::newRow("120 s is none of them") << true << 120 << -1;
    }
    void theDelayChoicesShowOnlyWhileOn()
    {
        QFETCH(bool, enabled);
        QFETCH(int, stored);
        QFETCH(int, selected);
        AppLockScreenState page;
        page.setController(&makeLock(enabled, true, stored));
        const QVariantList choices = page.delayChoices();
        if (!enabled) {
            QVERIFY(choices.isEmpty());
            return;
        }
        QStringList labels;
        // Stays -1 when no choice is marked selected, which is what the 120 s row expects, since
        // that delay matches none of the four offered.
        int chosen = -1;
        for (const QVariant &choice : choices) {
            const QVariantMap map = choice.toMap();
            labels.append(map.value("label").toString());
            if (map.value("selected").toBool())
                chosen = map.value("seconds").toInt();
        }
        QCOMPARE(labels, QStringList({"Immediately", "After 1 minute", "After 5 minutes", "After 15 minutes"}));
        QCOMPARE(chosen, selected);
    }

    // What turning the switch came to, and what the page says about it.
    void eachChangeAndItsMessage_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("notice");
        QTest::newRow("saved") << true << true << false << true << "";
        QTest::newRow("cancelled, available: silent") << true << false << false << false << "";
        QTest::newRow("cancelled, unavailable: the screen-lock line") << false << false << false << false << screenLockLine();
        QTest::newRow("save failed") << true << true << true << false << "Couldn't save that setting. Try again.";
        // The failed save has the same notice whether or not the computer can keep a passcode; the
        // screen-lock line belongs to a refused check only.
        QTest::newRow("save failed, unavailable") << false << true << true << false << "Couldn't save that setting. Try again.";
    }
    void eachChangeAndItsMessage()
    {
        QFETCH(bool, available);
        QFETCH(bool, granted);
        QFETCH(bool, writeFails);
        AppLockScreenState page;
        page.setController(&makeLock(false, available));
        // Has to be set before the toggle, whose device-owner check takes this answer.
        m_auth->nextAnswer = granted;
        // Set after makeLock has stored its settings, so that only the write made by the toggle
        // fails.
        if (writeFails)
            m_keychain->failKey(AppLockController::enabledKey(), QStringLiteral("-25308"));
        QSignalSpy notices(&page, &AppLockScreenState::notice);
        // Created after setController, so changes made while the controller is attached are not
        // counted as the toggle's.
        QSignalSpy changes(&page, &AppLockScreenState::stateChanged);
        page.toggle(true);
        QTRY_VERIFY(changes.count() > 0);
        // Gives a notice still queued behind the state change the chance to arrive before the spy
        // is read.
        QCoreApplication::processEvents();
        QTEST(page.lockOn(), "on");
        QFETCH(QString, notice);
        QCOMPARE(notices.isEmpty() ? QString() : notices.last().at(0).toString(), notice);
        QVERIFY(notices.count() <= 1);
        // One check is asked for in each row, also where the computer cannot keep a passcode: the
        // unavailable rows get their notice after asking, not instead of it.
        QCOMPARE(m_auth->reasons, QStringList({QStringLiteral("Unlock Corvella")}));
    }

    // Turning the lock off needs no device-owner check, so it also works where none could succeed;
    // otherwise a user whose screen lock was removed could not switch it off.
    void turningOffAsksNothing()
    {
        AppLockScreenState page;
        page.setController(&makeLock(true, false));
        page.toggle(false);
        QTRY_VERIFY(!page.lockOn());
        QVERIFY(m_auth->reasons.isEmpty());
        // Off on a computer that cannot keep a passcode: nothing more can be changed.
        QVERIFY(!page.switchEnabled());
    }

    // Destroys the page between the question and its answer. The controller belongs to the fixture
    // and outlives the page, so it still carries on with the granted check and a failing save, a
    // result that would give a living page a notice to show.
    void aResultAfterThePageWentIsDropped()
    {
        AppLockController &lock = makeLock(false, true);
        m_auth->holdAnswers();
        m_keychain->failKey(AppLockController::enabledKey(), QStringLiteral("-25308"));
        auto page = std::make_unique<AppLockScreenState>();
        page->setController(&lock);
        page->toggle(true);
        // The check must be waiting before the page goes, or there would be no held question for
        // answer(true) to settle.
        QTRY_COMPARE(m_auth->reasons.size(), 1);
        page.reset();
        m_auth->answer(true);
        QCoreApplication::processEvents();
        // The save failed, so the lock stays off even though the check was granted.
        QVERIFY(!lock.state().settings.enabled);
    }

    void aDelayIsStoredOrSaysItWasNot()
    {
        AppLockScreenState page;
        AppLockController &lock = makeLock(true, true, 0);
        page.setController(&lock);
        QSignalSpy notices(&page, &AppLockScreenState::notice);
        page.chooseDelay(300);
        QTRY_COMPARE(lock.state().settings.lockAfterSeconds, 300);
        QVERIFY(notices.isEmpty());
        // Only the second save fails: 300 is already stored, so the failed choice of 900 must
        // raise one notice and leave the setting at 300.
        m_keychain->failKey(AppLockController::lockAfterSecondsKey(), QStringLiteral("-25308"));
        page.chooseDelay(900);
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Couldn't save that setting. Try again."));
        QCOMPARE(lock.state().settings.lockAfterSeconds, 300);
    }

    void burmeseJoinsTheDeviceWord()
    {
        // Replaces the English set by init() before the page text is read. The device word is
        // joined to the rest of the sentence without a space.
        setCurrentAppLocale(QStringLiteral("my"));
        AppLockScreenState page;
        page.setController(&makeLock(false, false));
        QCOMPARE(page.explanation(), test::expectedDeviceWord(true) + "မှာ screen lock အရင်သတ်မှတ်ပြီးမှ App lock ကို ဖွင့်နိုင်ပါမယ်။");
    }
};

QTEST_MAIN(TestAppLockScreenState)
#include "tst_app_lock_screen_state.moc"
