/*
 * Checks where the main window opens, how its frame is saved and brought back, what a close does,
 * and what the window channel answers and pushes. The frame rules and the store are tested on
 * plain values. The other tests show a real QWindow on a private X server, started before the
 * application object exists. A MainWindow is created before the window it manages and picks that
 * window up by its object name, while a WindowChannel is handed its window through watch. Window
 * system results arrive late, so many checks retry until they hold.
 */
#include "await_task.h"
#include "host/window/main_window.h"
#include "host/window/window_channel.h"
#include "host/window/window_frame.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "private_x_server.h"
#include "shell_spies.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

// One holder shared by the static initMain and the tests; it stays null until initMain fills it.
std::unique_ptr<PrivateXServer> &xServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

// A window named as the app's root window.
std::unique_ptr<QWindow> rootWindow()
{
    auto window = std::make_unique<QWindow>();
    window->setObjectName(MainWindow::rootName);
    return window;
}

// The desktop's close (the title bar's button), as the window system delivers it.
void closeFromTheDesktop(QWindow &window)
{
    // Synchronous delivery means the close has been handled when this returns, so callers can
    // check the window's visibility at once.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(&window);
}

} // namespace

// Where the main window opens, what keeps its frame, and what the window channel reports.
class TestMainWindow : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it constructs the application, which is the last moment to
    // have a display ready for it. The size is what makes the frames expected on the live screen
    // come out as in the first data row below.
    static void initMain() { xServer() = std::make_unique<PrivateXServer>("1440x900x24"); }

private:
    // A plain private function rather than a private slot, so QtTest does not run it as a test.
    void needX()
    {
        if (!xServer()->running())
            QSKIP(qPrintable(xServer()->reason()));
    }

private slots:
    // The size is nine tenths of the available area, capped at 1200 by 800, then centred in that
    // area. For 1440 × 900 that is 1296 × 810, cut to 1200 × 800, leaving 240 and 100 to halve
    // into the corner 120, 50.
    void aFirstFrameIsNineTenthsOfItsScreenAtMost1200By800_data()
    {
        QTest::addColumn<std::optional<QRect>>("available");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("1440 × 900") << std::optional<QRect>(QRect(0, 0, 1440, 900)) << QRect(120, 50, 1200, 800);
        QTest::newRow("1280 × 720") << std::optional<QRect>(QRect(0, 0, 1280, 720)) << QRect(64, 36, 1152, 648);
        // Nine tenths of 688 is 619.2, cut to 619. The 69 left over halve to 34, and the area's
        // own top of 32 makes 66.
        QTest::newRow("below a panel") << std::optional<QRect>(QRect(0, 32, 1280, 688)) << QRect(64, 66, 1152, 619);
        QTest::newRow("a second screen") << std::optional<QRect>(QRect(1440, 0, 1920, 1080))
                                         << QRect(1800, 140, 1200, 800);
        // With no screen known, the result is the same as on a 1440 × 900 one.
        QTest::newRow("no screen") << std::optional<QRect>() << QRect(120, 50, 1200, 800);
    }

    void aFirstFrameIsNineTenthsOfItsScreenAtMost1200By800()
    {
        QFETCH(std::optional<QRect>, available);
        QFETCH(QRect, frame);
        QCOMPARE(WindowFrame::first(available), frame);
    }

    void aSavedFrameComesBackWhileItsScreenIsThere_data()
    {
        QTest::addColumn<std::optional<SavedWindowFrame>>("saved");
        QTest::addColumn<bool>("sizeOnly");
        QTest::addColumn<QRect>("frame");
        using Saved = std::optional<SavedWindowFrame>;
        QTest::newRow("nothing saved") << Saved() << false << QRect(120, 50, 1200, 800);
        QTest::newRow("on its screen") << Saved({QRect(40, 60, 900, 700), "DP-1"}) << false << QRect(40, 60, 900, 700);
        QTest::newRow("on the other screen") << Saved({QRect(1500, 60, 900, 700), "HDMI-1"}) << false
                                             << QRect(1500, 60, 900, 700);
        // DP-2 is not in the list of screens, so the saved frame is dropped and the first-start
        // frame on DP-1 is used.
        QTest::newRow("on an unplugged screen") << Saved({QRect(3400, 60, 900, 700), "DP-2"}) << false
                                                << QRect(120, 50, 1200, 800);
        // The screen is there but the frame lies far outside it, so the name alone is not enough
        // to restore it.
        QTest::newRow("off its screen") << Saved({QRect(9000, 60, 900, 700), "DP-1"}) << false
                                        << QRect(120, 50, 1200, 800);
        // The position is kept and each side is raised to its minimum, 420 wide and 640 high.
        QTest::newRow("smaller than allowed") << Saved({QRect(40, 60, 300, 300), "DP-1"}) << false
                                              << QRect(40, 60, 420, 640);
        // With sizeOnly the saved position is ignored and the saved size is centred on DP-1: (1440
        // − 900) / 2 = 270 and (900 − 700) / 2 = 100.
        QTest::newRow("where windows are not placed") << Saved({QRect(40, 60, 900, 700), "DP-1"}) << true
                                                      << QRect(270, 100, 900, 700);
    }

    void aSavedFrameComesBackWhileItsScreenIsThere()
    {
        QFETCH(std::optional<SavedWindowFrame>, saved);
        QFETCH(bool, sizeOnly);
        QFETCH(QRect, frame);
        // Both screens share one coordinate space, HDMI-1 starting where DP-1 ends, so x = 1500 is
        // on the second.
        const QList<WindowScreen> screens{{"DP-1", QRect(0, 0, 1440, 900)}, {"HDMI-1", QRect(1440, 0, 1920, 1080)}};
        QCOMPARE(WindowFrame::restored(saved, screens, sizeOnly), frame);
    }

    void theFrameIsKeptInTheHostsPreferences()
    {
        SpiedShell spied;
        WindowFrameStore store(spied.preferences);
        QVERIFY(!store.load());
        store.save({QRect(-20, 30, 800, 700), "DP-1"});
        // Loaded through a new store, so the frame must have come from the preferences and not
        // from the first store's memory. The negative x has to survive as well.
        const std::optional<SavedWindowFrame> loaded = WindowFrameStore(spied.preferences).load();
        QVERIFY(loaded);
        QCOMPARE(loaded->frame, QRect(-20, 30, 800, 700));
        QCOMPARE(loaded->screen, QStringLiteral("DP-1"));
        // One part that is not a number makes the whole frame count as not saved, rather than
        // being read as zero.
        spied.preferences.setStringList(QStringLiteral("Corvella/frame"), {"1", "2", "three", "4"});
        QVERIFY(!store.load());
    }

    void theRootWindowOpensCentredAndComesBackWhereItWasLeft()
    {
        needX();
        SpiedShell spied;
        {
            // GIVEN a first start on a 1440 × 900 screen
            MainWindow main(*spied.shell, spied.preferences);
            // Made after the MainWindow, which has to notice it; declared later, it is also
            // destroyed first.
            std::unique_ptr<QWindow> window = rootWindow();
            window->show();
            QCOMPARE(main.window(), window.get());
            QCOMPARE(window->minimumSize(), QSize(420, 640));
            QTRY_COMPARE(window->geometry(), QRect(120, 50, 1200, 800));
            // WHEN the user moves and resizes it
            window->setGeometry(QRect(200, 100, 900, 700));
            QTRY_COMPARE(window->geometry(), QRect(200, 100, 900, 700));
            // Saving may lag behind the move, so the store is polled. has_value comes first
            // because nothing may be saved yet.
            QTRY_VERIFY(WindowFrameStore(spied.preferences).load().has_value()
                        && WindowFrameStore(spied.preferences).load()->frame == QRect(200, 100, 900, 700));
        }
        // THEN the next start opens it there
        MainWindow main(*spied.shell, spied.preferences);
        std::unique_ptr<QWindow> window = rootWindow();
        window->show();
        QTRY_COMPARE(window->geometry(), QRect(200, 100, 900, 700));
    }

    void closingHidesTheWindowAndKeepsTheProgram()
    {
        needX();
        SpiedShell spied;
        spied.preferences.setBool(QStringLiteral("closeQuits"), true);
        // Recording is set before the first close because it must win over closeQuits; the second
        // close, once idle, lets the preference act.
        awaitTask(spied.shell->handle(QStringLiteral("state"), QVariantMap{{"status", "recording"}, {"signedIn", true}}));
        MainWindow main(*spied.shell, spied.preferences);
        std::unique_ptr<QWindow> window = rootWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QSignalSpy approved(spied.shell.get(), &MacShell::quitApproved);
        // Closing while recording, with the window set to quit the app, only hides it.
        closeFromTheDesktop(*window);
        QVERIFY(!window->isVisible());
        QCOMPARE(approved.count(), 0);
        // The shell brings it back.
        spied.shell->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Idle, the same close asks the shell to quit: signed in with no app listening, it quits.
        awaitTask(spied.shell->handle(QStringLiteral("state"), QVariantMap{{"status", "idle"}, {"signedIn", true}}));
        closeFromTheDesktop(*window);
        // Needs no retry: the close is delivered synchronously, and with no channel attached the
        // approval comes within it.
        QCOMPARE(approved.count(), 1);
    }

    // With no tray to come back through, the window is never out of reach: a close and a hidden start
    // minimise it instead.
    void withoutATrayTheWindowMinimisesInsteadOfHiding_data()
    {
        QTest::addColumn<bool>("startHidden");
        QTest::newRow("closed") << false;
        QTest::newRow("started hidden") << true;
    }

    void withoutATrayTheWindowMinimisesInsteadOfHiding()
    {
        QFETCH(bool, startHidden);
        needX();
        SpiedShell spied;
        // Set before the MainWindow is built, like startHidden, so both are in place when the
        // window first shows.
        spied.traySpy->wayBack = false;
        spied.preferences.setBool(QStringLiteral("startHidden"), startHidden);
        MainWindow main(*spied.shell, spied.preferences);
        std::unique_ptr<QWindow> window = rootWindow();
        window->show();
        // A window that starts minimised may never be exposed, so a timeout is accepted in that
        // row only.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()) || startHidden);
        if (!startHidden)
            closeFromTheDesktop(*window);
        QTRY_VERIFY(window->windowStates() & Qt::WindowMinimized);
        // Qt counts a minimised window as visible, so this tells minimising apart from hiding.
        QVERIFY(window->isVisible());
    }

    void theWindowChannelReportsFullScreenAndSight()
    {
        needX();
        HostChannels channels;
        QStringList pushes;
        channels.appEnd(HostChannels::window).setHandler([&pushes](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            // A bool argument turns into "true" or "false", giving entries such as
            // "fullScreen:true".
            pushes << method + QLatin1Char(':') + argument.toString();
            co_return QVariant();
        });
        WindowChannel served(channels.openHostEnd(HostChannels::window));
        HostChannel &app = channels.appEnd(HostChannels::window);
        // Before the window exists.
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("fullScreen"))), QVariant(false));
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("visible"))), QVariant(true));
        std::unique_ptr<QWindow> window = rootWindow();
        // No MainWindow takes part here, so the test sizes the window itself.
        window->resize(600, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        served.watch(window.get());
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("visible"))), QVariant(true));
        // Full screen, asked by the app, and back.
        awaitTask(app.invoke(QStringLiteral("toggleFullScreen")));
        // The toggle only asks for the change. Its push shows that the window system has made it,
        // so the state is queried after that.
        QTRY_VERIFY(pushes.contains(QStringLiteral("fullScreen:true")));
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("fullScreen"))), QVariant(true));
        awaitTask(app.invoke(QStringLiteral("toggleFullScreen")));
        QTRY_VERIFY(pushes.contains(QStringLiteral("fullScreen:false")));
        // Minimised, it cannot be seen.
        window->showMinimized();
        QTRY_VERIFY(pushes.contains(QStringLiteral("visible:false")));
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("visible"))), QVariant(false));
        // The whole round trip may report full screen only once, however many window state events
        // it caused.
        QCOMPARE(pushes.count(QStringLiteral("fullScreen:true")), 1);
        // The channel serves no "close" method, and the refusal reaches the caller as an exception
        // through the awaited task.
        QVERIFY_THROWS_EXCEPTION(HostChannelError, awaitTask(app.invoke(QStringLiteral("close"))));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
