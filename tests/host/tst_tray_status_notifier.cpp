#include "await_task.h"
#include "private_x_server.h"
#include "status_notifier_bus.h"
#include "tray_world.h"

#include "host/platform/platform_tray_icon.h"
#include "host/tray/tray_popover.h"
#include "host_channels/host_channel.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QImage>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

// The desktop's watcher of tray items, answering on a thread of its own: Qt asks it with blocking calls from
// the main thread before it makes the item.
class FakeStatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        QMutexLocker lock(&m_lock);
        return m_items;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        QMutexLocker lock(&m_lock);
        // An item may give its object path; the sender's unique name is where it answers.
        m_items.append(service.startsWith(QLatin1Char('/')) ? message.service() : service);
    }
    void RegisterStatusNotifierHost(const QString &) { }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex m_lock;
    QStringList m_items;
};

std::unique_ptr<PrivateXServer> &trayXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

std::unique_ptr<StatusNotifierBus> &trayBus()
{
    static std::unique_ptr<StatusNotifierBus> bus;
    return bus;
}

// A property of the item, read without blocking the main thread, which answers for the item.
QVariant itemProperty(QDBusConnection &bus, const QString &service, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << name;
    QDBusPendingCall pending = bus.asyncCall(get);
    if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, 5000) || pending.isError())
        return QVariant();
    return qvariant_cast<QDBusVariant>(pending.reply().arguments().value(0)).variant();
}

// The largest image of an (iiay) array, its bytes ARGB in network order.
QImage largestPixmap(const QDBusArgument &pixmaps)
{
    QImage largest;
    pixmaps.beginArray();
    while (!pixmaps.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray bytes;
        pixmaps.beginStructure();
        pixmaps >> width >> height >> bytes;
        pixmaps.endStructure();
        if (width <= largest.width() || bytes.size() < width * height * 4)
            continue;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + 4 * (y * width + x);
                image.setPixel(x, y, qRgba(p[1], p[2], p[3], p[0]));
            }
        }
        largest = image;
    }
    pixmaps.endArray();
    return largest;
}

QImage itemIcon(QDBusConnection &bus, const QString &service)
{
    return largestPixmap(itemProperty(bus, service, QStringLiteral("IconPixmap")).value<QDBusArgument>());
}

QString itemToolTip(QDBusConnection &bus, const QString &service)
{
    const QDBusArgument tip = itemProperty(bus, service, QStringLiteral("ToolTip")).value<QDBusArgument>();
    QString icon;
    QString title;
    QString text;
    tip.beginStructure();
    tip >> icon;
    largestPixmap(tip);
    tip >> title >> text;
    tip.endStructure();
    return title;
}

// The item's menu as the desktop reads it (com.canonical.dbusmenu): the labels of the top level's entries by id.
QMap<int, QString> menuEntries(QDBusConnection &bus, const QString &service)
{
    const QString path = itemProperty(bus, service, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    if (path.isEmpty())
        return {};
    QDBusMessage layout = QDBusMessage::createMethodCall(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                                         QStringLiteral("GetLayout"));
    layout << 0 << -1 << QStringList();
    QDBusPendingCall pending = bus.asyncCall(layout);
    if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, 5000) || pending.isError())
        return {};
    const QDBusArgument root = pending.reply().arguments().value(1).value<QDBusArgument>();
    int id = 0;
    QVariantMap properties;
    root.beginStructure();
    root >> id >> properties;
    QMap<int, QString> entries;
    root.beginArray();
    while (!root.atEnd()) {
        QDBusVariant child;
        root >> child;
        const QDBusArgument entry = child.variant().value<QDBusArgument>();
        QVariantMap entryProperties;
        entry.beginStructure();
        entry >> id >> entryProperties;
        entries.insert(id, entryProperties.value(QStringLiteral("label")).toString());
    }
    root.endArray();
    root.endStructure();
    return entries;
}

void clickMenuEntry(QDBusConnection &bus, const QString &service, int id)
{
    const QString path = itemProperty(bus, service, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    QDBusMessage event = QDBusMessage::createMethodCall(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                                        QStringLiteral("Event"));
    event << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    bus.asyncCall(event);
}

bool reddish(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

} // namespace

// The tray item on a desktop that hosts StatusNotifierItems (a watcher on a private bus): it registers, shows
// the recording and the unread mark, and opens its panel when activated.
class TestTrayStatusNotifier : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        trayXServer() = std::make_unique<PrivateXServer>("1280x800x24");
        trayBus() = std::make_unique<StatusNotifierBus>();
    }

private slots:
    void initTestCase()
    {
        if (!trayXServer()->running())
            QSKIP(qPrintable(trayXServer()->reason()));
        if (!trayBus()->running())
            QSKIP(qPrintable(trayBus()->reason()));
        m_desktop = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(trayBus()->address(), "tray-desktop"));
        QVERIFY(m_desktop->registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                              | QDBusConnection::ExportAllSignals));
        QVERIFY(m_desktop->registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        m_watcherThread.start();
        m_watcher.moveToThread(&m_watcherThread);
    }

    void cleanupTestCase()
    {
        if (m_desktop)
            m_desktop->unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        m_watcherThread.quit();
        m_watcherThread.wait();
    }

    void theItemShowsTheRecordingAndOpensThePanel()
    {
        TrayWorld world;
        TrayItem &tray = *world.tray;
        MacShell &shell = *world.shell;
        const SpyPopoverShell &actions = world.actions;
        QStringList sent;
        world.channels.appEnd(HostChannels::shell).setHandler([&sent](QString method, QVariant) -> QCoro::Task<QVariant> {
            sent.append(method);
            co_return QVariant();
        });
        // The shell makes the item as it attaches: the desktop's own item, not the X11 tray's window.
        shell.attach(world.channels);
        QVERIFY(tray.offersWayBack());
        QVERIFY(dynamic_cast<PlatformTrayIcon *>(tray.icon()));
        QTRY_COMPARE(m_watcher.items().size(), 1);
        const QString service = m_watcher.items().first();

        // WHEN a recording runs THEN the item is a red dot and the clock is in its tooltip
        awaitTask(shell.handle(QStringLiteral("state"),
                                      QVariantMap{{"status", "recording"}, {"signedIn", true}, {"elapsed", 5}}));
        QTRY_COMPARE(itemToolTip(*m_desktop, service), QStringLiteral("Recording · 00:05"));
        QImage icon = itemIcon(*m_desktop, service);
        QVERIFY(!icon.isNull());
        QVERIFY(reddish(icon.pixel(icon.width() / 2, icon.height() / 2)));

        // WHEN it ends and one notification is unread THEN the mark has its dot
        awaitTask(shell.handle(QStringLiteral("state"), QVariantMap{{"status", "idle"}, {"signedIn", true}}));
        const QImage idle = itemIcon(*m_desktop, service);
        awaitTask(shell.handle(QStringLiteral("unread"), 1));
        QTRY_VERIFY(itemIcon(*m_desktop, service) != idle);
        QCOMPARE(tray.iconCase(), TrayIconCase::unread);
        const int draws = tray.iconDraws();
        awaitTask(shell.handle(QStringLiteral("unread"), 1));
        QCOMPARE(tray.iconDraws(), draws);

        // WHEN the desktop activates the item THEN the panel opens with the idle rows, and Record closes it
        QDBusMessage activate = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                               QStringLiteral("org.kde.StatusNotifierItem"),
                                                               QStringLiteral("Activate"));
        activate << 600 << 0;
        m_desktop->asyncCall(activate);
        QTRY_VERIFY(tray.popover()->isShown());
        QVERIFY(actions.calls.contains(QStringLiteral("secondChance")));
        QQuickWindow *window = tray.popover()->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *record = window->findChild<QQuickItem *>(QStringLiteral("recordButton"));
        QVERIFY(record && record->isVisible());
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("quickNoteRow"))->isVisible());
        QTest::mouseClick(window, Qt::LeftButton, {}, record->mapToScene(QPointF(record->width() / 2, 10)).toPoint());
        QTRY_VERIFY(!tray.popover()->isShown());
        QTRY_VERIFY(sent.contains(QStringLiteral("record")));

        // WHEN the desktop's menu is read THEN its one entry is the product's name, and clicking it opens the
        // panel and clicking it again closes it
        const QMap<int, QString> entries = menuEntries(*m_desktop, service);
        QCOMPARE(entries.values(), QStringList{QStringLiteral("Corvella")});
        // The panel hears of its lost focus only after it hid: opened again before that, it would take the news
        // for a click elsewhere and close.
        QTRY_VERIFY(!window->isActive());
        clickMenuEntry(*m_desktop, service, entries.firstKey());
        QTRY_VERIFY(tray.popover()->isShown());
        clickMenuEntry(*m_desktop, service, entries.firstKey());
        QTRY_VERIFY(!tray.popover()->isShown());
    }

private:
    QThread m_watcherThread;
    FakeStatusNotifierWatcher m_watcher;
    std::unique_ptr<QDBusConnection> m_desktop;
};

QTEST_MAIN(TestTrayStatusNotifier)
#include "tst_tray_status_notifier.moc"
