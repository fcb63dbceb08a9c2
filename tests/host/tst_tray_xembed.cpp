#include "await_task.h"
#include "fake_x_tray.h"
#include "private_x_server.h"
#include "status_notifier_bus.h"
#include "tray_world.h"

#include "host/platform/tray_tool_tip.h"
#include "host/platform/xembed_tray_icon.h"
#include "host/platform/xembed_tray_window.h"
#include "host/tray/tray_popover.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>

#include <memory>

#include <xcb/xtest.h>

using namespace corvella;
using namespace corvella::test;

namespace {

std::unique_ptr<PrivateXServer> &xembedXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

// A session bus with no watcher of StatusNotifierItems on it: the desktop hosts none.
std::unique_ptr<StatusNotifierBus> &xembedBus()
{
    static std::unique_ptr<StatusNotifierBus> bus;
    return bus;
}

// A click as a person makes it, through the X server's XTest extension: the pointer moved there, a button
// pressed and released.
void clickOnScreen(const QPoint &point, uint8_t button)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(point.x()),
                        int16_t(point.y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// A tray that owns the screen before the item is made, as the desktop's is when the program starts: the program
// has seen its announcement, which would otherwise come after the item docked and have it dock again.
std::unique_ptr<FakeXTray> startedTray(const QRect &place)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    // The platform follows trays from its first question on.
    native->nativeResourceForScreen(QByteArrayLiteral("traywindow"), QGuiApplication::primaryScreen());
    QSignalSpy announced(native, SIGNAL(systemTrayWindowChanged(QScreen*)));
    auto tray = std::make_unique<FakeXTray>(place);
    if (!tray->running() || !announced.wait(5000))
        return nullptr;
    return tray;
}

bool reddish(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

} // namespace

// The tray item on an X11 desktop whose panel hosts no StatusNotifierItems: its icon is a window docked in the X11
// tray when a tray owns the screen's selection, and there is no item when nothing does.
class TestTrayXEmbed : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        xembedXServer() = std::make_unique<PrivateXServer>("1280x800x24");
        xembedBus() = std::make_unique<StatusNotifierBus>();
    }

private slots:
    void initTestCase()
    {
        if (!xembedXServer()->running())
            QSKIP(qPrintable(xembedXServer()->reason()));
        if (!xembedBus()->running())
            QSKIP(qPrintable(xembedBus()->reason()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    // Before any tray exists (the platform keeps the tray it found).
    void withNeitherTrayThereIsNoItem()
    {
        TrayWorld world;
        world.shell->attach(world.channels);
        QVERIFY(!world.tray->offersWayBack());
        QVERIFY(!world.tray->icon());
        world.tray->togglePopover();
        QVERIFY(world.actions.calls.isEmpty());
    }

    void theIconDocksInTheX11TrayAndOpensThePanel()
    {
        std::unique_ptr<FakeXTray> started = startedTray(QRect(1000, 0, 24, 24));
        QVERIFY(started);
        FakeXTray &xtray = *started;
        TrayWorld world;
        world.shell->attach(world.channels);
        QVERIFY(world.tray->offersWayBack());
        auto *icon = dynamic_cast<XEmbedTrayIcon *>(world.tray->icon());
        QVERIFY(icon);
        XEmbedTrayWindow *window = icon->window();
        QTRY_COMPARE(xtray.docked(), uint32_t(window->winId()));
        QTRY_COMPARE(icon->geometry(), QRect(1000, 0, 24, 24));

        // WHEN a recording runs THEN the docked window shows the red dot, and the clock is its tooltip
        awaitTask(world.shell->handle(QStringLiteral("state"),
                                      QVariantMap{{"status", "recording"}, {"signedIn", true}, {"elapsed", 5}}));
        QTRY_VERIFY(reddish(xtray.pixelOfIcon(12, 12)));
        QCOMPARE(window->toolTip(), QStringLiteral("Recording · 00:05"));
        QCursor::setPos(1012, 12);
        QTRY_VERIFY(window->toolTipWindow() && window->toolTipWindow()->isVisible());
        QCOMPARE(window->toolTipWindow()->text(), QStringLiteral("Recording · 00:05"));
        QVERIFY(window->toolTipWindow()->geometry().top() >= 24);

        // WHEN the icon is clicked THEN the panel opens against it; a right click, the menu's entry, closes it
        // (the click leaves the focus in the panel, which would close it otherwise) and opens it again
        clickOnScreen(QPoint(1012, 12), 1);
        QTRY_VERIFY(world.tray->popover()->isShown());
        QVERIFY(QTest::qWaitForWindowActive(world.tray->popover()->window()));
        QVERIFY(world.actions.calls.contains(QStringLiteral("secondChance")));
        QQuickWindow *panel = world.tray->popover()->window();
        const QSize size(panel->width(), panel->height());
        QCOMPARE(panel->position(), popoverPosition(QRect(1000, 0, 24, 24), QCursor::pos(), size,
                                                    QGuiApplication::primaryScreen()->availableGeometry()));
        const int secondChances = int(world.actions.calls.count(QStringLiteral("secondChance")));
        clickOnScreen(QPoint(1012, 12), 3);
        QTRY_VERIFY(!world.tray->popover()->isShown());
        QTest::qWait(100);
        QVERIFY(!world.tray->popover()->isShown());
        QCOMPARE(world.actions.calls.count(QStringLiteral("secondChance")), secondChances);
        // The panel hears of its lost focus only after it hid: opened again before that, it would take the news
        // for a click elsewhere and close.
        QTRY_VERIFY(!panel->isActive());
        clickOnScreen(QPoint(1012, 12), 3);
        QTRY_VERIFY(world.tray->popover()->isShown());
        world.tray->closePopover();
    }

    void aTrayStartedAgainTakesTheIconAgain()
    {
        std::unique_ptr<FakeXTray> first = startedTray(QRect(1000, 0, 24, 24));
        QVERIFY(first);
        TrayWorld world;
        world.shell->attach(world.channels);
        auto *icon = dynamic_cast<XEmbedTrayIcon *>(world.tray->icon());
        QVERIFY(icon);
        QTRY_VERIFY(first->docked() != 0);
        awaitTask(world.shell->handle(QStringLiteral("state"),
                                      QVariantMap{{"status", "recording"}, {"signedIn", true}, {"elapsed", 5}}));
        QTRY_VERIFY(reddish(first->pixelOfIcon(12, 12)));
        first.reset();
        QTRY_VERIFY(!icon->window());
        FakeXTray second(QRect(600, 776, 24, 24));
        QTRY_VERIFY(icon->window());
        QTRY_COMPARE(second.docked(), uint32_t(icon->window()->winId()));
        QTRY_COMPARE(icon->geometry(), QRect(600, 776, 24, 24));
        // The new window shows what the item showed, and its tooltip
        QTRY_VERIFY(reddish(second.pixelOfIcon(12, 12)));
        QCOMPARE(icon->window()->toolTip(), QStringLiteral("Recording · 00:05"));
    }
};

QTEST_MAIN(TestTrayXEmbed)
#include "tst_tray_xembed.moc"
