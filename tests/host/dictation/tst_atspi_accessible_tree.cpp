#include "await_task.h"
#include "host/platform/atspi_accessible_tree.h"
#include "private_session_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// The desktop's side of the accessibility bus, served on the test's own bus: org.a11y.Bus names that same bus,
// one object answers like a focused text field and one never answers at all.
class FakeDesktopObjects final : public QDBusVirtualObject
{
public:
    explicit FakeDesktopObjects(QString address) : m_address(std::move(address)) { }
    bool answering = true;

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.path() == QLatin1String("/hung")) {
            // Taken, and never answered: the caller's time-out is all that ends the call.
            message.setDelayedReply(true);
            return true;
        }
        const QString member = message.member();
        QDBusMessage reply;
        if (member == QLatin1String("GetAddress")) {
            reply = message.createReply(m_address);
        } else if (member == QLatin1String("GetState")) {
            // Focused (12) and editable (7).
            reply = message.createReply(QVariant::fromValue(QList<uint>{(1u << 12) | (1u << 7), 0u}));
        } else if (member == QLatin1String("GetRole")) {
            reply = message.createReply(uint(79));
        } else if (member == QLatin1String("GetText")) {
            reply = message.createReply(QStringLiteral("abc"));
        } else if (member == QLatin1String("GetCharacterExtents")) {
            reply = message.createReply(QVariantList{10, 20, 8, 16});
        } else {
            reply = message.createErrorReply(QDBusError::UnknownMethod, member);
        }
        connection.send(reply);
        return true;
    }

private:
    QString m_address;
};

} // namespace

// The AT-SPI tree's calls on the wire, against objects the test serves; and its time-out.
class TestAtspiAccessibleTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_bus.start());
        m_desktop = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), "desktop"));
        QVERIFY(m_desktop->isConnected());
        m_objects = std::make_unique<FakeDesktopObjects>(m_bus.address());
        QVERIFY(m_desktop->registerService(QStringLiteral("org.a11y.Bus")));
        QVERIFY(m_desktop->registerVirtualObject(QStringLiteral("/"), m_objects.get(), QDBusConnection::SubPath));
        m_session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), "session"));
        QVERIFY(m_session->isConnected());
    }

    void cleanupTestCase()
    {
        m_session.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("session"));
        m_desktop.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    }

    void aReportedFocusIsAskedAgainAndRead()
    {
        AtspiAccessibleTree tree(*m_session);
        QSignalSpy ready(&tree, &AtspiAccessibleTree::ready);
        QVERIFY(ready.wait(5000));
        QVERIFY(tree.available());
        tree.follow();
        // GIVEN a field that reports taking the focus
        QSignalSpy reported(&tree, &AtspiAccessibleTree::focusReported);
        QDBusMessage event = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/accessible/7"),
                                                        QStringLiteral("org.a11y.atspi.Event.Object"),
                                                        QStringLiteral("StateChanged"));
        event << QStringLiteral("focused") << 1 << 0 << QVariant::fromValue(QDBusVariant(0));
        m_desktop->send(event);
        QVERIFY(reported.wait(5000));
        // THEN the tree names it, and reads it
        const AccessibleTree::Focus focus = awaitTask(tree.focus());
        QCOMPARE(int(focus.kind), int(AccessibleTree::Focus::Kind::object));
        QCOMPARE(focus.object.path, QStringLiteral("/org/a11y/atspi/accessible/7"));
        QCOMPARE(focus.object.service, m_desktop->baseService());
        QCOMPARE(awaitTask(tree.role(focus.object)), std::optional<int>(79));
        QCOMPARE(awaitTask(tree.editable(focus.object)), std::optional<bool>(true));
        QCOMPARE(awaitTask(tree.text(focus.object)), std::optional<QString>(QStringLiteral("abc")));
        QCOMPARE(awaitTask(tree.characterExtents(focus.object, 2)), std::optional<QRect>(QRect(10, 20, 8, 16)));
        // AND what the object cannot answer is none
        QCOMPARE(awaitTask(tree.caretOffset(focus.object)), std::optional<int>());
        // AND once no longer followed, the focus is not known
        tree.stopFollowing();
        QCOMPARE(int(awaitTask(tree.focus()).kind), int(AccessibleTree::Focus::Kind::unreadable));
    }

    void anObjectThatNeverAnswersIsGivenUpOn()
    {
        AtspiAccessibleTree tree(*m_session);
        QSignalSpy ready(&tree, &AtspiAccessibleTree::ready);
        QVERIFY(ready.wait(5000));
        const AccessibleObject hung{m_desktop->baseService(), QStringLiteral("/hung")};
        QElapsedTimer took;
        took.start();
        QCOMPARE(awaitTask(tree.role(hung)), std::optional<int>());
        QCOMPARE(awaitTask(tree.text(hung)), std::optional<QString>());
        QCOMPARE(awaitTask(tree.extents(hung)), std::optional<QRect>());
        // Three calls, each given up after its own time-out (the bus library's timer may fire a little early):
        // neither at once nor much later.
        QVERIFY2(took.elapsed() >= 3 * (AccessibleTree::kTimeoutMs - 50), qPrintable(QString::number(took.elapsed())));
        QVERIFY2(took.elapsed() < 3 * AccessibleTree::kTimeoutMs + 3000, qPrintable(QString::number(took.elapsed())));
    }

    void withoutAnAccessibilityBusNothingIsAsked()
    {
        // A session bus that cannot be reached, so nothing names an accessibility bus.
        QDBusConnection empty = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "empty");
        QVERIFY(!empty.isConnected());
        {
            AtspiAccessibleTree tree(empty);
            tree.follow();
            QTest::qWait(300);
            QVERIFY(!tree.available());
            QCOMPARE(int(awaitTask(tree.focus()).kind), int(AccessibleTree::Focus::Kind::unreadable));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("empty"));
    }

private:
    PrivateSessionBus m_bus;
    std::unique_ptr<QDBusConnection> m_desktop;
    std::unique_ptr<FakeDesktopObjects> m_objects;
    std::unique_ptr<QDBusConnection> m_session;
};

QTEST_GUILESS_MAIN(TestAtspiAccessibleTree)
#include "tst_atspi_accessible_tree.moc"
