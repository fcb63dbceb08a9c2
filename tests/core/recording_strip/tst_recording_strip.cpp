/*
 * Checks when the recording strip shows, what it says and how it leads back to the recorder, using
 * a fake navigation that is just a list of routes. The Fixture joins a controller to real
 * notifiers and counters: a test changes one of those inputs and reads the controller's answer.
 * The return itself is a free coroutine and is mostly tested alone, with its own navigation, host
 * and counter. The last test reaches it through the controller by bumping the request counter.
 */
#include "core/recording_strip/recording_strip_controller.h"
#include "fake_recorder_navigation.h"

#include "await_task.h"
#include "recording_status_metatype.h"
#include <QtTest>

using namespace corvella;
using namespace std::chrono_literals;
using Route = FakeRecorderNavigation::Route;

// Needed for the route lists to be stored in a test table and fetched again.
Q_DECLARE_METATYPE(QList<FakeRecorderNavigation::Route>)

namespace {

const Route shell{QStringLiteral("shell")};
Route page(const QString &name) { return {name}; }
// A popup differs from a page in the fake: popping it leaves the configuration number as it was.
Route dialog(const QString &name) { return {name, true}; }
// The fake answers true to a pop here but keeps the route, so a refusal shows only in the
// unchanged navigation, not in the result.
Route refusing(const QString &name) { return {name, false, true}; }

QStringList names(const QList<Route> &routes)
{
    QStringList out;
    for (const Route &route : routes)
        out << route.name;
    return out;
}

// The order of the members matters. The controller is given references to the ones above it, so it
// must be built last and destroyed first.
struct Fixture
{
    RecordingStateNotifier recording;
    SidePagesNotifier sidePages;
    FakeRecorderNavigation navigation;
    RequestCounter returnRequests;
    RequestCounter expandRequests;
    RecordingStripController strip{recording, sidePages, navigation, returnRequests, expandRequests};

    void record(RecordingStatus status = RecordingStatus::recording) { recording.setState({status, 65s}); }
};

} // namespace

class TestRecordingStrip : public QObject
{
    Q_OBJECT
private slots:
    void elapsedText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("minutes and seconds") << 425 << "07:05";
        QTest::newRow("last second under an hour") << 3599 << "59:59";
        QTest::newRow("one hour") << 3600 << "1:00:00";
        // 3729 seconds are 3600 + 2 * 60 + 9, so the minutes and seconds are padded but the hour
        // is not.
        QTest::newRow("hours not padded") << 3729 << "1:02:09";
        QTest::newRow("many hours") << 36000 << "10:00:00";
    }
    void elapsedText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatRecordingElapsed(std::chrono::seconds(seconds)), text);
    }

    void visibility_data()
    {
        QTest::addColumn<RecordingStatus>("status");
        QTest::addColumn<QList<Route>>("routes");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("sidePageOpen");
        QTest::addColumn<bool>("shows");
        const auto rec = RecordingStatus::recording;
        const QList<Route> onNote{shell, page("/note/n1")};
        const QList<Route> onSettings{shell, page("/settings")};
        QTest::newRow("on the shell") << rec << QList<Route>{shell} << 1280.0 << false << false;
        QTest::newRow("idle over a page") << RecordingStatus::idle << onSettings << 800.0 << false << false;
        QTest::newRow("settings over the shell") << rec << onSettings << 800.0 << false << true;
        QTest::newRow("paused over settings") << RecordingStatus::paused << onSettings << 800.0 << false << true;
        QTest::newRow("stopping over settings") << RecordingStatus::stopping << onSettings << 800.0 << false << true;
        // The limit for a note page lies between these two rows: 904 still shows the strip and 905
        // hides it.
        QTest::newRow("note page at 904") << rec << onNote << 904.0 << false << true;
        QTest::newRow("note page at 905") << rec << onNote << 905.0 << false << false;
        // Settings alone shows the strip even at 1280, as a later test checks, so here it is the
        // open side page that hides it.
        QTest::newRow("side page open at 905") << rec << onSettings << 905.0 << true << false;
        QTest::newRow("side page open at 904") << rec << onSettings << 904.0 << true << true;
        // The fake counts an empty stack as being on the shell, so the strip stays hidden.
        QTest::newRow("nothing on the router") << rec << QList<Route>{} << 800.0 << false << false;
    }
    void visibility()
    {
        QFETCH(RecordingStatus, status);
        QFETCH(QList<Route>, routes);
        QFETCH(double, width);
        QFETCH(bool, sidePageOpen);
        QFETCH(bool, shows);
        Fixture f;
        f.navigation.show(routes);
        f.sidePages.setOpen(sidePageOpen);
        f.strip.setWindowWidth(width);
        f.record(status);
        QCOMPARE(f.strip.showing(), shows);
    }

    void showsAtOnceWhenAPageIsPushed()
    {
        Fixture f;
        f.strip.setWindowWidth(1280);
        f.record();
        QVERIFY(!f.strip.showing());
        // The spy is created after recording has started, so it counts only signals caused by the
        // page. No event loop runs before the checks, so the strip has to react within the call.
        QSignalSpy changed(&f.strip, &RecordingStripController::changed);
        f.navigation.show({shell, page("/settings")});
        QVERIFY(!changed.isEmpty());
        QVERIFY(f.strip.showing());
    }

    void content_data()
    {
        QTest::addColumn<RecordingStatus>("status");
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<bool>("callPaused");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("recording") << RecordingStatus::recording << false << false << false << "dot" << "Recording" << QRgb(0xFFDC2626);
        // Stopping keeps the look of recording; only the colour changes with the dark theme.
        QTest::newRow("stopping, dark") << RecordingStatus::stopping << false << false << true << "dot" << "Recording" << QRgb(0xFFF87171);
        // Both flags are set on a paused recording, and the stalled microphone takes precedence
        // over the call.
        QTest::newRow("stalled wins over paused") << RecordingStatus::paused << true << true << false << "stalled" << "Microphone stopped" << QRgb(0xFFB42318);
        QTest::newRow("stalled, dark") << RecordingStatus::recording << true << false << true << "stalled" << "Microphone stopped" << QRgb(0xFFFCA5A5);
        QTest::newRow("paused for a call") << RecordingStatus::paused << false << true << false << "call" << "Paused for a call" << QRgb(0xFFB45309);
        QTest::newRow("paused, dark") << RecordingStatus::paused << false << false << true << "pause" << "Paused" << QRgb(0xFFFBBF24);
        // The call flag counts only while paused, so this row reads as a plain recording.
        QTest::newRow("call flag while recording") << RecordingStatus::recording << false << true << false << "dot" << "Recording" << QRgb(0xFFDC2626);
    }
    void content()
    {
        QFETCH(RecordingStatus, status);
        QFETCH(bool, stalled);
        QFETCH(bool, callPaused);
        QFETCH(bool, dark);
        QFETCH(QString, mark);
        QFETCH(QString, label);
        QFETCH(QRgb, color);
        Fixture f;
        f.strip.setDark(dark);
        f.recording.setState({status, 3729s, stalled, callPaused});
        QCOMPARE(f.strip.mark(), mark);
        QCOMPARE(f.strip.label(), label);
        QCOMPARE(f.strip.stateColor().rgba(), color);
        // Every row uses 3729 seconds, hence the fixed 1:02:09 after the label.
        QCOMPARE(f.strip.accessibleLabel(), label + " 1:02:09. Return");
    }

    void returnToRecorder_data()
    {
        QTest::addColumn<QList<Route>>("routes");
        QTest::addColumn<bool>("homeArrives");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("wentHome");
        QTest::addColumn<int>("expanded");
        QTest::newRow("dialog over a page closes both")
            << QList<Route>{shell, page("/settings"), dialog("confirm")} << true << QStringList{"shell"} << 0 << 1;
        // Nothing needs popping, yet the recorder is still asked to expand.
        QTest::newRow("already on the shell")
            << QList<Route>{shell} << true << QStringList{"shell"} << 0 << 1;
        // The refusal ends the return altogether: it neither pops further nor goes home, and it
        // does not expand the recorder.
        QTest::newRow("a page that refuses ends it there")
            << QList<Route>{shell, page("/settings"), refusing("/note/n1")} << true
            << QStringList{"shell", "/settings", "/note/n1"} << 0 << 0;
        // Closing the menu is progress although the configuration stays the same, so the return
        // goes on to the page below and stops only there.
        QTest::newRow("a dialog closes, the refusing page below stays")
            << QList<Route>{shell, refusing("/note/n1"), dialog("menu")} << true << QStringList{"shell", "/note/n1"} << 0 << 0;
        // A single route cannot be popped and is not the shell, so going home is the only way
        // back.
        QTest::newRow("a lone page goes home")
            << QList<Route>{page("/conversation/new")} << true << QStringList{"shell"} << 1 << 1;
        // Eight pops take p9 down to p2 and leave the shell with p1 on top. Going home then
        // replaces the whole stack.
        QTest::newRow("at most eight pops, then home")
            << QList<Route>{shell, page("p1"), page("p2"), page("p3"), page("p4"), page("p5"), page("p6"), page("p7"), page("p8"), page("p9")}
            << true << QStringList{"shell"} << 1 << 1;
        // Home is asked for once, but the shell does not appear, so the recorder is not expanded.
        QTest::newRow("home never arrives")
            << QList<Route>{page("/conversation/new")} << false << QStringList{"/conversation/new"} << 1 << 0;
    }
    void returnToRecorder()
    {
        QFETCH(QList<Route>, routes);
        QFETCH(bool, homeArrives);
        QFETCH(QStringList, left);
        QFETCH(int, wentHome);
        QFETCH(int, expanded);
        FakeRecorderNavigation navigation;
        navigation.show(routes);
        navigation.homeArrives = homeArrives;
        QObject host;
        RequestCounter expand;
        // The namespace is spelled out because this slot has the same name as the function.
        awaitTask(corvella::returnToRecorder(&navigation, &host, &expand, 50ms));
        QCOMPARE(names(navigation.stack), left);
        QCOMPARE(navigation.wentHome, wentHome);
        QCOMPARE(expand.value(), expanded);
        // Only the row with ten routes gets here. Its final stack looks the same however many pops
        // were made, so they are counted separately.
        if (routes.size() > 9)
            QCOMPARE(navigation.popped.size(), 8);
    }

    void hostGoneStopsTheReturn()
    {
        FakeRecorderNavigation navigation;
        navigation.show({shell, page("/settings"), page("/styles")});
        // Has no parent and is not deleted here, because the fake deletes it during the first pop.
        auto *host = new QObject;
        // The fake holds it in a QPointer, which turns null on deletion, so a further pop would
        // not delete it twice.
        navigation.destroyOnPop = host;
        RequestCounter expand;
        awaitTask(corvella::returnToRecorder(&navigation, host, &expand));
        // The fake deletes the host and then still completes its pop, so /styles is gone. The page
        // below stays because the return checks for the host before going on.
        QCOMPARE(navigation.popped, QStringList{"/styles"});
        QCOMPARE(expand.value(), 0);
    }

    void requestCounterAsksForTheSameReturn()
    {
        Fixture f;
        f.navigation.show({shell, page("/settings")});
        f.record();
        f.returnRequests.bump();
        // The return is a coroutine started by the bump and may finish later, so the check keeps
        // the event loop running until the counter changes.
        QTRY_COMPARE(f.expandRequests.value(), 1);
        QCOMPARE(names(f.navigation.stack), QStringList{"shell"});
    }
};

// No window is opened, so a core application is enough.
QTEST_GUILESS_MAIN(TestRecordingStrip)
#include "tst_recording_strip.moc"
