/*
 * Tests how application state, window visibility and screen lock become one lifecycle state, and
 * which states are passed on the way from one to another. The tables check the two plain
 * functions, lifecycleTransition and stateFor. The later tests drive a live source and compare its
 * signals with what lifecycleTransition predicts, so they depend on the first table being right.
 */
#include "lifecycle/fake_lifecycle_source.h"
#include "lifecycle/window_lifecycle_source.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace corvella;
using States = QList<AppLifecycleState>;
using S = AppLifecycleState;

class TestLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void transitionPassesTheStatesBetween_data()
    {
        QTest::addColumn<S>("from");
        QTest::addColumn<S>("to");
        QTest::addColumn<States>("expected");
        // The expected list leaves out the starting state and ends with the target, so going
        // nowhere gives an empty list.
        QTest::newRow("same") << S::resumed << S::resumed << States{};
        QTest::newRow("focus lost") << S::resumed << S::inactive << States{S::inactive};
        QTest::newRow("minimised") << S::resumed << S::hidden << States{S::inactive, S::hidden};
        QTest::newRow("suspended") << S::resumed << S::paused << States{S::inactive, S::hidden, S::paused};
        QTest::newRow("back from paused") << S::paused << S::resumed << States{S::hidden, S::inactive, S::resumed};
        QTest::newRow("restored unfocused") << S::hidden << S::inactive << States{S::inactive};
        // Transitions that touch detached do not follow the step-by-step rule: hidden goes
        // straight to detached without paused, and detached straight to resumed.
        QTest::newRow("quit") << S::hidden << S::detached << States{S::detached};
        QTest::newRow("start") << S::detached << S::resumed << States{S::resumed};
    }
    void transitionPassesTheStatesBetween()
    {
        QFETCH(S, from);
        QFETCH(S, to);
        QFETCH(States, expected);
        QCOMPARE(lifecycleTransition(from, to), expected);
    }

    void stateFromWindow_data()
    {
        QTest::addColumn<Qt::ApplicationState>("application");
        QTest::addColumn<QWindow::Visibility>("visibility");
        QTest::addColumn<S>("expected");
        // The lock flag is the last column although the expected state comes before it, so rows
        // must end with the flag.
        QTest::addColumn<bool>("screenLocked");
        QTest::newRow("active window") << Qt::ApplicationActive << QWindow::Windowed << S::resumed << false;
        QTest::newRow("active full screen") << Qt::ApplicationActive << QWindow::FullScreen << S::resumed << false;
        QTest::newRow("other app in front") << Qt::ApplicationInactive << QWindow::Maximized << S::inactive << false;
        QTest::newRow("minimised") << Qt::ApplicationInactive << QWindow::Minimized << S::hidden << false;
        // A hidden window counts as hidden even while the application is active, so visibility can
        // override activity.
        QTest::newRow("window closed") << Qt::ApplicationActive << QWindow::Hidden << S::hidden << false;
        QTest::newRow("app hidden") << Qt::ApplicationHidden << QWindow::Windowed << S::paused << false;
        // A suspended application gives paused where the minimised window alone would give hidden.
        QTest::newRow("app suspended") << Qt::ApplicationSuspended << QWindow::Minimized << S::paused << false;
        // The lock outranks both other inputs: the same active window gives resumed in the first
        // row.
        QTest::newRow("screen locked over the active window") << Qt::ApplicationActive << QWindow::Windowed << S::paused << true;
        QTest::newRow("screen locked over a minimised window") << Qt::ApplicationInactive << QWindow::Minimized << S::paused << true;
    }
    void stateFromWindow()
    {
        QFETCH(Qt::ApplicationState, application);
        QFETCH(QWindow::Visibility, visibility);
        QFETCH(S, expected);
        QFETCH(bool, screenLocked);
        QCOMPARE(WindowLifecycleSource::stateFor(application, visibility, screenLocked), expected);
    }

    void windowHiddenAndShownReportsEachStep()
    {
        // GIVEN a shown window followed by the source
        QWindow window;
        window.show();
        // Waits until the window is really on screen, so that the source starts from a shown
        // state.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowLifecycleSource source(&window);
        // Whether the window has focus depends on the platform, so the starting state is recorded
        // and not assumed.
        const S shown = source.state();
        QSignalSpy spy(&source, &LifecycleSource::stateChanged);

        // WHEN the window is hidden and shown again
        window.hide();
        window.show();

        // THEN the source went to hidden and back through the states between
        States seen;
        for (const auto &args : spy)
            seen.append(args.at(0).value<S>());
        // If the window began as resumed, this gives inactive, hidden, and the way back adds
        // inactive, resumed.
        States expected = lifecycleTransition(shown, S::hidden);
        expected.append(lifecycleTransition(S::hidden, shown));
        // Without this, a source that already began as hidden would give two empty transitions,
        // and the comparison would pass without testing anything.
        QVERIFY(expected.contains(S::hidden));
        // Nothing waits after show(), so the signals must have been sent by the time the calls
        // return.
        QCOMPARE(seen, expected);
        QCOMPARE(source.state(), shown);
    }

    void lockedScreenPausesTheApp()
    {
        // GIVEN a source following the application
        WindowLifecycleSource source;
        const S before = source.state();
        QSignalSpy spy(&source, &LifecycleSource::stateChanged);
        // WHEN the desktop's screen is locked and opened again
        source.setScreenLocked(true);
        QCOMPARE(source.state(), S::paused);
        source.setScreenLocked(false);
        // THEN the app passed through paused and came back where it was
        States seen;
        for (const auto &args : spy)
            seen.append(args.at(0).value<S>());
        // From resumed the whole path is inactive, hidden, paused, hidden, inactive, resumed: six
        // signals for one lock and unlock.
        States expected = lifecycleTransition(before, S::paused);
        expected.append(lifecycleTransition(S::paused, before));
        QCOMPARE(seen, expected);
        QCOMPARE(source.state(), before);
    }

    void fakeReportsWhatTestsSet()
    {
        FakeLifecycleSource source;
        QSignalSpy spy(&source, &LifecycleSource::stateChanged);
        source.setState(S::paused);
        source.setState(S::resumed);
        // The fake sends one signal per setState and adds no states between; lifecycleTransition
        // would give three steps from paused to resumed.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).value<S>(), S::paused);
        QCOMPARE(source.state(), S::resumed);
    }
};

// The tests show a real QWindow, so they need the GUI application that this macro creates.
QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
