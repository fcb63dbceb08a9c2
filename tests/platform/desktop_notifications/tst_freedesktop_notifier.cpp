#include "desktop_notifications/freedesktop_notifier.h"

#include "private_session_bus.h"

#include <QDBusConnection>
#include <QTest>
#include <QVariantMap>

using namespace corvella;

// The desktop side: a notification server that numbers its notices and keeps what each one shows.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        uint replaces = 0;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Shown> calls;
    QMap<uint, Shown> open;

public Q_SLOTS:
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        const uint id = replacesId != 0 ? replacesId : next++;
        const Shown shown{replacesId, summary, body, hints};
        calls << shown;
        open.insert(id, shown);
        return id;
    }
    void CloseNotification(uint id) { open.remove(id); }

private:
    uint next = 40;
};

class TestFreedesktopNotifier : public QObject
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

    void aKeyShownAgainReplacesItsNoticeAndCloses()
    {
        QDBusConnection desktopBus = QDBusConnection::connectToBus(m_address, QStringLiteral("desktop"));
        FakeNotificationServer server;
        QVERIFY(desktopBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(desktopBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        FreedesktopNotifier notifier(QStringLiteral("Corvella"), QDBusConnection::connectToBus(m_address, QStringLiteral("app")));

        // GIVEN a progress notice updated twice before the server gave its id
        notifier.show(QStringLiteral("task"), QStringLiteral("Uploading"), QStringLiteral("a <b> & c"), 10);
        notifier.show(QStringLiteral("task"), QStringLiteral("Uploading"), QStringLiteral("saving"), 40);
        notifier.show(QStringLiteral("task"), QStringLiteral("Uploading"), QStringLiteral("saving"), 70);

        // THEN the server shows one notice, with the newest progress, the body as plain text
        QTRY_COMPARE(server.calls.size(), 2);
        QCOMPARE(server.calls.first().body, QStringLiteral("a &lt;b> &amp; c"));
        QCOMPARE(server.calls.first().hints.value("value").toInt(), 10);
        QCOMPARE(server.calls.last().replaces, 40u);
        QCOMPARE(server.calls.last().hints.value("value").toInt(), 70);
        QCOMPARE(server.open.size(), 1);

        // WHEN the notice ends without a progress bar, then is closed
        notifier.show(QStringLiteral("task"), QStringLiteral("Saved"), QStringLiteral("done"), std::nullopt);
        QTRY_COMPARE(server.open.value(40).summary, QStringLiteral("Saved"));
        QVERIFY(!server.open.value(40).hints.contains("value"));
        notifier.close(QStringLiteral("task"));
        QTRY_VERIFY(server.open.isEmpty());

        // A key shown after closing gets a notice of its own.
        notifier.show(QStringLiteral("task"), QStringLiteral("Again"), QString(), std::nullopt);
        QTRY_COMPARE(server.open.size(), 1);
        QVERIFY(!server.open.contains(40));
    }
};

QTEST_GUILESS_MAIN(TestFreedesktopNotifier)
#include "tst_freedesktop_notifier.moc"
