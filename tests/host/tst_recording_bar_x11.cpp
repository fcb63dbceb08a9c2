/*
 * Runs the recording bar against a private X server and judges it by its panel, the text and
 * visibility of its named items, the messages it sends and the anchor it stores. The server is
 * made before the Qt application, and each test starts with a fresh, active main window. A test
 * builds a RecordingBarWorld for one mode, feeds it states as the app would, then provokes a
 * change with the pointer, the keyboard or a second X client. X answers asynchronously, so changes
 * that pass through the server are polled for, and a fixed wait comes before several checks that
 * nothing happened.
 */
#include "dictation/xtest_keys.h"
#include "host/platform/floating_panel.h"
#include "host/platform/xcb_global_hot_keys.h"
#include "host/shell/recording_pill.h"
#include "private_x_server.h"
#include "recording_bar_world.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

// These are X keysyms, not key codes. R is the unshifted 0x72, because Shift is pressed as a key
// of its own.
constexpr unsigned int kControlLKeysym = 0xffe3;
constexpr unsigned int kShiftLKeysym = 0xffe1;
constexpr unsigned int kRKeysym = 0x72;

// Null until initMain fills it. Being static, the server outlives the application object in main,
// so Qt can still close its connection in an orderly way.
std::unique_ptr<PrivateXServer> &barXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

// Another program's window, on a connection of its own, that can take the keyboard focus.
class OtherProgramWindow
{
public:
    // Connects to the display named by DISPLAY, apart from Qt's own connection, so the server sees
    // a separate client. The window covers x 800 to 1100 and y 500 to 700, clear of the main
    // window at x 100 to 500 and y 150 to 450.
    OtherProgramWindow()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 800, 500, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        // xcb only buffers requests, so without the flush the window could stay unmapped.
        xcb_flush(m_connection);
    }
    // The server destroys the window when its connection closes, so no destroy request is needed.
    // Copying is deleted because two owners would disconnect the same connection twice.
    ~OtherProgramWindow() { xcb_disconnect(m_connection); }
    OtherProgramWindow(const OtherProgramWindow &) = delete;
    OtherProgramWindow &operator=(const OtherProgramWindow &) = delete;

    void takeFocus()
    {
        // X refuses the focus to a window that is not viewable, so the map request in the
        // constructor has to come first.
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
};

// Searches the whole item tree by object name. Gives null both when the panel has no root item and
// when no item has that name, so callers must check.
QQuickItem *barItem(RecordingPill &pill, const char *name)
{
    QQuickItem *root = pill.panel().rootObject();
    return root ? root->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

bool barShows(RecordingPill *pill, const char *name)
{
    // isVisible also takes hidden ancestors into account. A missing pill or item counts as not
    // shown, so a misspelt name makes a negative check pass.
    QQuickItem *item = pill ? barItem(*pill, name) : nullptr;
    return item && item->isVisible();
}

QString barText(RecordingPill *pill, const char *name)
{
    // A missing item gives an empty string, so a comparison with real text fails instead of
    // crashing.
    QQuickItem *item = pill ? barItem(*pill, name) : nullptr;
    return item ? item->property("text").toString() : QString();
}

// A click in the middle of one of the bar's buttons, as the pointer gives it.
void clickOn(RecordingPill &pill, const char *name)
{
    QQuickItem *item = barItem(pill, name);
    // A failure here returns from clickOn only; the test is marked as failed but its next line
    // still runs.
    QVERIFY2(item && item->isVisible(), name);
    // The scene's coordinates are those of the panel's window, which mouseClick expects. A 40 by
    // 20 button at (100, 10) is clicked at (120, 20).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&pill.panel(), Qt::LeftButton, {}, centre.toPoint());
}

// The modifiers go down before R and come up after it, so R arrives with both held and no key
// stays pressed for the next test.
void pressCtrlShiftR()
{
    sendKey(kControlLKeysym, true);
    sendKey(kShiftLKeysym, true);
    sendKey(kRKeysym, true);
    sendKey(kRKeysym, false);
    sendKey(kShiftLKeysym, false);
    sendKey(kControlLKeysym, false);
}

} // namespace

// The recording bar on a real X server, driven by a scripted app: when it shows as the focus moves, what its
// buttons send, the note being made, where it comes back after a drag, and Ctrl+Shift+R.
class TestRecordingBarX11 : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls initMain before it constructs the application object, which is the last moment
    // to have a server ready for Qt to connect to.
    static void initMain() { barXServer() = std::make_unique<PrivateXServer>("1280x800x24"); }

private slots:
    void initTestCase()
    {
        if (!barXServer()->running())
            QSKIP(qPrintable(barXServer()->reason()));
        QVERIFY(FloatingPanel::placesWindows());
    }

    // Runs before each test function. The main window must be active at the start, since the bar's
    // visibility in mode "back" depends on which program has the focus.
    void init()
    {
        m_main = std::make_unique<QWindow>();
        m_main->setGeometry(100, 150, 400, 300);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        activateMain();
    }

    void cleanup() { m_main.reset(); }

    void inModeBackTheBarShowsOnlyWhileAnotherProgramHasTheFocus()
    {
        RecordingBarWorld world(QStringLiteral("back"));
        OtherProgramWindow other;
        // GIVEN a recording started from the main window
        world.state(QStringLiteral("recording"));
        RecordingPill *pill = world.bar->pill();
        QVERIFY(pill);
        // The pill already exists here, only its panel is hidden. The wait gives a wrongly queued
        // show time to take effect before the check.
        QTest::qWait(200);
        QVERIFY(!pill->panel().isVisible());
        // WHEN another program takes the focus, the bar shows
        other.takeFocus();
        QTRY_VERIFY_WITH_TIMEOUT(pill->panel().isExposed(), 5000);
        // THEN it goes again when the main window is active
        activateMain();
        QTRY_VERIFY_WITH_TIMEOUT(!pill->panel().isVisible(), 5000);
        // Going idle with no note under way drops the pill, so the pointer taken above must not be
        // used after this.
        world.state(QStringLiteral("idle"));
        QVERIFY(!world.bar->pill());
    }

    void inModeAlwaysTheBarShowsAtOnceAndInNeverNever()
    {
        {
            RecordingBarWorld world(QStringLiteral("always"));
            world.state(QStringLiteral("recording"));
            QVERIFY(world.bar->pill());
            QVERIFY(QTest::qWaitForWindowExposed(&world.bar->pill()->panel()));
            // Showing the bar must not take the keyboard focus from the main window.
            QCOMPARE(QGuiApplication::focusWindow(), m_main.get());
        }
        RecordingBarWorld world(QStringLiteral("never"));
        OtherProgramWindow other;
        world.state(QStringLiteral("recording"));
        // Every cause that shows a bar in the other modes is tried in turn: recording, another
        // program's focus, stopping and a finished note.
        other.takeFocus();
        world.state(QStringLiteral("stopping"));
        world.state(QStringLiteral("idle"), QStringLiteral("ready"), QStringLiteral("n-1"));
        QVERIFY(!world.bar->pill());
    }

    void theButtonsDriveTheAppAndTheBarFollowsTheNote()
    {
        RecordingBarWorld world(QStringLiteral("always"));
        world.shell->setWindow(m_main.get());
        world.state(QStringLiteral("recording"), QString(), QString(), 59);
        RecordingPill *pill = world.bar->pill();
        QVERIFY(QTest::qWaitForWindowExposed(&pill->panel()));
        QCOMPARE(barText(pill, "pillClock"), QStringLiteral("00:59"));
        clickOn(*pill, "pillPauseResume");
        // The list keeps all messages since the world was made, so each later comparison also
        // checks the earlier ones and their order.
        QTRY_COMPARE(world.sent, QStringList{"pause"});
        // The app stops when asked, and tells the bar how the note comes along.
        clickOn(*pill, "pillFinish");
        QTRY_COMPARE(world.sent, (QStringList{"pause", "stop"}));
        world.state(QStringLiteral("stopping"), QStringLiteral("saving"));
        // The same pill object has to survive from recording to the finished note; the pointer is
        // used on that ground down to the last click.
        QCOMPARE(world.bar->pill(), pill);
        QTRY_COMPARE(barText(pill, "pillWorkingText"), QStringLiteral("Saving…"));
        QVERIFY(barShows(pill, "pillSpinner"));
        world.state(QStringLiteral("idle"), QStringLiteral("transcribing"));
        QTRY_COMPARE(barText(pill, "pillWorkingText"), QStringLiteral("Transcribing…"));
        world.state(QStringLiteral("idle"), QStringLiteral("ready"), QStringLiteral("n-42"));
        QTRY_VERIFY(barShows(pill, "pillReadyText"));
        QCOMPARE(barText(pill, "pillReadyText"), QStringLiteral("Note created!"));
        QVERIFY(barShows(pill, "pillOpen"));
        QVERIFY(!barShows(pill, "pillWorkingText"));
        clickOn(*pill, "pillOpen");
        QTRY_COMPARE(world.sent, (QStringList{"pause", "stop", "openNote:n-42"}));
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_main.get());
        // Idle with "transcribing" or "ready" kept the bar up; idle without a note phase is what
        // removes it.
        world.state(QStringLiteral("idle"));
        QVERIFY(!world.bar->pill());
    }

    void aDraggedBarComesBackWhereItWasPut()
    {
        // Declared outside both worlds, so the settings file outlasts the first one and the second
        // can read it.
        QTemporaryDir kept;
        const QString file = kept.filePath(QStringLiteral("host.ini"));
        QPoint dropped;
        {
            RecordingBarWorld world(QStringLiteral("always"), file);
            world.state(QStringLiteral("recording"));
            RecordingPill *pill = world.bar->pill();
            QVERIFY(QTest::qWaitForWindowExposed(&pill->panel()));
            QQuickItem *capsule = barItem(*pill, "pillCapsule");
            // The capsule's left end, clear of its buttons.
            const QPoint grip = capsule->mapToScene(QPointF(5, capsule->height() / 2)).toPoint();
            // Taken before the press, since the drop point is worked out from it: a bar at (400,
            // 20) has to end at (550, 320).
            const QPoint before = pill->panel().position();
            QTest::mousePress(&pill->panel(), Qt::LeftButton, {}, grip);
            QTest::mouseMove(&pill->panel(), grip + QPoint(150, 300));
            // The pointer is let go where it holds the bar, which has come along under it.
            QTest::mouseRelease(&pill->panel(), Qt::LeftButton, {}, grip);
            dropped = before + QPoint(150, 300);
            QTRY_COMPARE(pill->panel().position(), dropped);
            QVERIFY(world.preferences.getString(RecordingPill::anchorKey));
            // The next recording's bar stands there.
            world.state(QStringLiteral("idle"));
            // A new pill is built for the second recording, so its position can only come from
            // what was kept, not from the old panel.
            world.state(QStringLiteral("recording"), QString(), QString(), 1);
            QVERIFY(world.bar->pill() && world.bar->pill() != pill);
            QVERIFY(QTest::qWaitForWindowExposed(&world.bar->pill()->panel()));
            QTRY_COMPARE(world.bar->pill()->panel().position(), dropped);
        }
        // And so does the bar of the next run.
        RecordingBarWorld restarted(QStringLiteral("always"), file);
        // A new world on the same file stands for a restart: nothing but the stored anchor carries
        // the position over.
        restarted.state(QStringLiteral("recording"));
        QVERIFY(QTest::qWaitForWindowExposed(&restarted.bar->pill()->panel()));
        QTRY_COMPARE(restarted.bar->pill()->panel().position(), dropped);
    }

    void theHostsOwnMovesAreNotKept()
    {
        RecordingBarWorld world(QStringLiteral("always"));
        // The states go past the hour and then to stopping, so the bar's contents change twice
        // with no pointer involved. The waits let any late store arrive before the anchor is
        // checked for absence.
        world.state(QStringLiteral("recording"), QString(), QString(), 3599);
        QVERIFY(QTest::qWaitForWindowExposed(&world.bar->pill()->panel()));
        world.state(QStringLiteral("recording"), QString(), QString(), 3600);
        QTest::qWait(200);
        world.state(QStringLiteral("stopping"));
        QTest::qWait(200);
        QVERIFY(!world.preferences.getString(RecordingPill::anchorKey));
    }

    void ctrlShiftRHidesAndShowsTheBarWhileRecordingOnly()
    {
        // Declared before the world, which is given a pointer to it, so that it is destroyed after
        // the world.
        XcbGlobalHotKeys hotKeys(applicationX11Connection());
        RecordingBarWorld world(QStringLiteral("always"), QString(), &hotKeys);
        world.state(QStringLiteral("recording"));
        QVERIFY(world.bar->pill());
        QVERIFY(hotKeys.has(GlobalHotKeys::recordingBar));
        pressCtrlShiftR();
        // The key press travels through the server and back, so the change is polled for. Hiding
        // removes the pill itself, and the second press has to build one again.
        QTRY_VERIFY_WITH_TIMEOUT(world.shell->pillHidden(), 3000);
        QVERIFY(!world.bar->pill());
        pressCtrlShiftR();
        QTRY_VERIFY_WITH_TIMEOUT(!world.shell->pillHidden(), 3000);
        QVERIFY(world.bar->pill());
        // Idle: the combination is let go and reaches the program with the focus instead.
        world.state(QStringLiteral("idle"));
        QVERIFY(!hotKeys.has(GlobalHotKeys::recordingBar));
        pressCtrlShiftR();
        // Nothing is expected to happen, which polling cannot show, so the test waits long enough
        // for a stray toggle to arrive.
        QTest::qWait(300);
        QVERIFY(!world.shell->pillHidden());
        QVERIFY(!world.bar->pill());
    }

private:
    void activateMain()
    {
        // Activation is only a request to the window system; the event loop has to run until the
        // application state confirms it.
        m_main->requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::applicationState() == Qt::ApplicationActive, 5000);
    }

    // Exists only between init and cleanup, so each test gets a new one.
    std::unique_ptr<QWindow> m_main;
};

QTEST_MAIN(TestRecordingBarX11)
#include "tst_recording_bar_x11.moc"
