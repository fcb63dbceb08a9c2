/*
 * Runs the screen lock watch against a screen saver faked on a private D-Bus daemon, so the
 * machine's real desktop plays no part. The test acts as the desktop on one named connection and
 * gives the watch another, both to the address saved in initTestCase. The fake answers the
 * question about the current state, while announce sends the later changes as signals. Messages
 * arrive through the event loop, hence the waiting checks.
 */
#include "lifecycle/dbus_screen_lock_watch.h"

#include "fake_screen_saver_desktop.h"
#include "private_session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

// The desktop side: a screen saver that answers whether the screen is locked and tells when that changes.
class FakeScreenLockService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Setting this only changes the answer of GetActive; it sends no signal.
    bool active = false;

public Q_SLOTS:
    bool GetActive() { return active; }
};

class TestDBusScreenLockWatch : public QObject
{
    Q_OBJECT

private:
    test::PrivateSessionBus m_bus;
    QString m_address;

    // Sends the change signal alone and leaves the fake's active field as it is. A true result
    // from send only means the message was queued, so callers must wait for its effect.
    static void announce(QDBusConnection &bus, bool active)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                         QStringLiteral("org.freedesktop.ScreenSaver"),
                                                         QStringLiteral("ActiveChanged"));
        signal << active;
        QVERIFY(bus.send(signal));
    }

private Q_SLOTS:
    // A skip here skips every test of the class, since they all need the address.
    void initTestCase()
    {
        if (!test::PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_bus.start());
        m_address = m_bus.address();
    }

    void followsTheDesktopsScreenLock()
    {
        // GIVEN a desktop whose screen is already locked when the watch starts
        QDBusConnection desktopBus = QDBusConnection::connectToBus(m_address, QStringLiteral("desktop"));
        FakeScreenLockService desktop;
        desktop.active = true;
        QVERIFY(test::serveScreenSaver(desktopBus, desktop));
        DBusScreenLockWatch watch(QDBusConnection::connectToBus(m_address, QStringLiteral("app")));
        QSignalSpy changes(&watch, &DBusScreenLockWatch::lockedChanged);
        // THEN the watch reports it locked, and follows each change the desktop announces
        QTRY_VERIFY(watch.locked());
        // desktop.active is still true, so the watch can only learn of the unlocking from the
        // signal's argument.
        announce(desktopBus, false);
        QTRY_VERIFY(!watch.locked());
        announce(desktopBus, true);
        QTRY_VERIFY(watch.locked());
        // One change for the lock found at the start, then one for each of the two announcements.
        QCOMPARE(changes.size(), 3);

        test::leaveScreenSaver(desktopBus);
        // Qt keeps a named connection open until it is disconnected by name.
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
    }

    void noServiceNeverLocks()
    {
        DBusScreenLockWatch watch(QDBusConnection::connectToBus(m_address, QStringLiteral("lonely")));
        // There is no event to wait for when nothing happens, so a fixed pause gives a wrong lock
        // report time to show.
        QTest::qWait(200);
        QVERIFY(!watch.locked());
        QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
    }
};

QTEST_GUILESS_MAIN(TestDBusScreenLockWatch)
#include "tst_dbus_screen_lock_watch.moc"
