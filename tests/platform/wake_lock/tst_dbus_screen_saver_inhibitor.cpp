/*
 * Runs the D-Bus inhibitor against a fake screen saver service on a private session bus, with the
 * app and the desktop on separate connections. initTestCase starts the bus once and keeps its
 * address, from which the tests open their own named connections. Replies and log lines arrive
 * through the event loop, so the tests poll for them instead of looking at once.
 */
#include "wake_lock/dbus_screen_saver_inhibitor.h"

#include "logging/log.h"
#include "fake_screen_saver_desktop.h"
#include "private_session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

using namespace corvella;

// The desktop side: a screen saver service that hands out cookies and remembers which are live.
class FakeScreenSaverService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<uint> live;
    // Never shrinks, so its size counts the Inhibit calls received.
    QStringList reasons;

public Q_SLOTS:
    uint Inhibit(const QString &applicationName, const QString &reason)
    {
        reasons << applicationName + QLatin1Char('/') + reason;
        live << next;
        return next++;
    }
    // A cookie that is not in the list changes nothing, so the list empties only when the right
    // one comes back.
    void UnInhibit(uint cookie) { live.removeAll(cookie); }

private:
    // Counts up and never reuses a number: the first lock gets 7, the second 8, so an old cookie
    // cannot free a later lock.
    uint next = 7;
};

class TestDBusScreenSaverInhibitor : public QObject
{
    Q_OBJECT

private:
    test::PrivateSessionBus m_bus;
    QString m_address;

private Q_SLOTS:
    void initTestCase()
    {
        if (!test::PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_bus.start());
        m_address = m_bus.address();
    }

    void takesAndGivesBackTheLockWithoutWaiting()
    {
        QDBusConnection desktopBus = QDBusConnection::connectToBus(m_address, QStringLiteral("desktop"));
        FakeScreenSaverService desktop;
        QVERIFY(test::serveScreenSaver(desktopBus, desktop));

        DBusScreenSaverInhibitor inhibitor(QStringLiteral("Corvella"),
                                           QDBusConnection::connectToBus(m_address, QStringLiteral("app")));
        inhibitor.inhibit(QStringLiteral("Recording"));
        QTRY_COMPARE(desktop.live.size(), 1);
        QCOMPARE(desktop.reasons, QStringList{QStringLiteral("Corvella/Recording")});
        inhibitor.uninhibit();
        QTRY_VERIFY(desktop.live.isEmpty());

        // Let go before the desktop answered: the late cookie is given back at once.
        inhibitor.inhibit(QStringLiteral("Recording"));
        inhibitor.uninhibit();
        // The live list is already empty from the first round, so checking it alone could pass
        // before the second request arrives.
        QTRY_COMPARE(desktop.reasons.size(), 2);
        QTRY_VERIFY(desktop.live.isEmpty());

        // The next test uses the same bus and counts on finding no screen saver service there.
        test::leaveScreenSaver(desktopBus);
    }

    void noServiceIsLoggedOnceAndNothingElse()
    {
        QStringList lines;
        setLogSink([&lines](const QString &line) { lines << line; });
        DBusScreenSaverInhibitor inhibitor(QStringLiteral("Corvella"),
                                           QDBusConnection::connectToBus(m_address, QStringLiteral("lonely")));
        inhibitor.inhibit(QStringLiteral("Recording"));
        QTRY_COMPARE(lines.size(), 1);
        inhibitor.uninhibit();
        inhibitor.inhibit(QStringLiteral("Recording"));
        // That no second line comes cannot be polled for, so the test gives one time to show up.
        QTest::qWait(200);
        // The sink refers to the local list and has to be taken off before that list goes away.
        setLogSink({});
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(QStringLiteral("did not take the lock")));
    }
};

QTEST_GUILESS_MAIN(TestDBusScreenSaverInhibitor)
#include "tst_dbus_screen_saver_inhibitor.moc"
