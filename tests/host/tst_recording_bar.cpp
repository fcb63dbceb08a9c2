/*
 * Feeds status messages to a shell and checks the recording bar that follows from them. Status,
 * what comes after the recording, the mode and the hidden flag together decide whether a pill
 * exists; the model turns the same state into rows, texts and calls to the app. The pill is
 * created and destroyed as the state changes, while the model stays reachable without one. Calls
 * to the app and hot key presses take effect later, so the tests wait for them, whereas a new
 * state or mode shows at once.
 */
#include "host/shell/recording_pill.h"
#include "host/shell/recording_pill_model.h"
#include "logging/log.h"
#include "recording_bar_world.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// A key and its modifier mask, in the form the hot key double stores them. It serves both as the
// expected registration and as the combination marked as taken by others.
constexpr QPair<quint32, quint32> ctrlShiftR{0x72, GlobalHotKeys::controlMask | GlobalHotKeys::shiftMask};

// Brings the world to a status, through a recording the user hid first when asked.
void reachBarState(RecordingBarWorld &world, const QString &status, const QString &after, bool hidden)
{
    // The flag has to be set during a recording, as hiding is meant for a running one. The wanted
    // status then follows, which shows whether the flag outlives the change.
    if (hidden) {
        world.state(QStringLiteral("recording"));
        world.shell->flipPillHidden();
    }
    world.state(status, after);
}

} // namespace

// When the shell shows its recording bar, what the bar shows, what its buttons send, and its hot key.
class TestRecordingBar : public QObject
{
    Q_OBJECT

private slots:
    // The mode comes first: "never" beats every status. Otherwise the bar shows while recording,
    // paused or stopping, and at idle only while something comes after. The hidden flag takes it
    // away only in recording and paused.
    void theBarIsShownOnlyWhenWantedAndNotSuppressed_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("shown");
        QTest::newRow("back, recording") << "back" << "recording" << "" << false << true;
        QTest::newRow("back, paused") << "back" << "paused" << "" << false << true;
        QTest::newRow("back, stopping") << "back" << "stopping" << "" << false << true;
        QTest::newRow("back, idle") << "back" << "idle" << "" << false << false;
        QTest::newRow("back, idle, saving") << "back" << "idle" << "saving" << false << true;
        QTest::newRow("back, idle, transcribing") << "back" << "idle" << "transcribing" << false << true;
        QTest::newRow("back, idle, ready") << "back" << "idle" << "ready" << false << true;
        QTest::newRow("back, recording, hidden") << "back" << "recording" << "" << true << false;
        QTest::newRow("back, paused, hidden") << "back" << "paused" << "" << true << false;
        // A user who hid the recording still gets to see it being saved, so the flag no longer
        // counts once the status is stopping.
        QTest::newRow("hidden does not hide the saving bar") << "back" << "stopping" << "" << true << true;
        QTest::newRow("hidden is forgotten at idle") << "back" << "idle" << "ready" << true << true;
        QTest::newRow("always, recording") << "always" << "recording" << "" << false << true;
        QTest::newRow("always, idle") << "always" << "idle" << "" << false << false;
        QTest::newRow("always, recording, hidden") << "always" << "recording" << "" << true << false;
        // A mode that is not known must not lose the bar, so it falls back to the behaviour of
        // "back".
        QTest::newRow("any other mode acts as back") << "sometimes" << "recording" << "" << false << true;
        QTest::newRow("never, recording") << "never" << "recording" << "" << false << false;
        QTest::newRow("never, stopping") << "never" << "stopping" << "" << false << false;
        QTest::newRow("never, idle, transcribing") << "never" << "idle" << "transcribing" << false << false;
        QTest::newRow("never, idle, ready") << "never" << "idle" << "ready" << false << false;
    }

    void theBarIsShownOnlyWhenWantedAndNotSuppressed()
    {
        QFETCH(QString, mode);
        QFETCH(QString, status);
        QFETCH(QString, after);
        QFETCH(bool, hidden);
        QFETCH(bool, shown);
        RecordingBarWorld world(mode);
        reachBarState(world, status, after, hidden);
        QCOMPARE(world.bar->pill() != nullptr, shown);
    }

    void aNewModeRebuildsTheBarAtOnce()
    {
        RecordingBarWorld world(QStringLiteral("back"));
        world.state(QStringLiteral("recording"));
        // A QPointer turns null when its object is deleted. The checks below therefore prove that
        // the old pill is destroyed, not just hidden, by the time setPillMode returns.
        QPointer<RecordingPill> first = world.bar->pill();
        QVERIFY(first);
        world.shell->setPillMode(QStringLiteral("always"));
        QVERIFY(!first);
        QVERIFY(world.bar->pill());
        world.shell->setPillMode(QStringLiteral("never"));
        QVERIFY(!world.bar->pill());
    }

    void theBarIsMadeAgainEachTimeItIsWanted()
    {
        RecordingBarWorld world;
        world.state(QStringLiteral("recording"));
        QPointer<RecordingPill> first = world.bar->pill();
        // The last argument is the elapsed time in seconds. A tick of the clock must keep the same
        // pill; a bar rebuilt each second would flicker and lose its place.
        world.state(QStringLiteral("recording"), QString(), QString(), 1);
        QCOMPARE(world.bar->pill(), first.data());
        world.state(QStringLiteral("idle"));
        QVERIFY(!first);
        world.state(QStringLiteral("recording"));
        QVERIFY(world.bar->pill());
    }

    // Recording and paused share one row and come first, then "ready", and the rest falls to the
    // working row. There only "transcribing" has its own text; any other word, even an unknown
    // one, reads "Saving…".
    void eachStateHasItsRow_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("noteId");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canOpen");
        QTest::newRow("recording") << "recording" << "" << "" << "recording" << "Recording you and the meeting" << false;
        QTest::newRow("paused") << "paused" << "" << "" << "recording" << "Recording you and the meeting" << false;
        QTest::newRow("ready with its note") << "idle" << "ready" << "n-7" << "ready" << "Note created!" << true;
        // A finished note without an id still gets its message, but there is nothing to open.
        QTest::newRow("ready without a note id") << "idle" << "ready" << "" << "ready" << "Note created!" << false;
        QTest::newRow("transcribing") << "idle" << "transcribing" << "" << "working" << "Transcribing…" << false;
        QTest::newRow("saving") << "idle" << "saving" << "" << "working" << "Saving…" << false;
        QTest::newRow("stopping from the app's window") << "stopping" << "" << "" << "working" << "Saving…" << false;
        QTest::newRow("an after of another name") << "idle" << "uploading" << "" << "working" << "Saving…" << false;
        // canOpen follows the finished note and its id, not the row on show, so it is true here
        // although the recording row is displayed.
        QTest::newRow("recording wins over ready") << "recording" << "ready" << "n-7" << "recording"
                                                   << "Recording you and the meeting" << true;
    }

    void eachStateHasItsRow()
    {
        QFETCH(QString, status);
        QFETCH(QString, after);
        QFETCH(QString, noteId);
        QFETCH(QString, row);
        QFETCH(QString, text);
        QFETCH(bool, canOpen);
        RecordingBarWorld world;
        world.state(status, after, noteId);
        const RecordingPillModel &model = *world.bar->model();
        QCOMPARE(model.rowState(), row);
        // Reads the text that belongs to the expected row; the row name itself has been checked
        // just before.
        const QString shown = row == QLatin1String("recording") ? model.meetingText()
            : row == QLatin1String("ready")                      ? model.readyText()
                                                                 : model.workingText();
        QCOMPARE(shown, text);
        QCOMPARE(model.canOpen(), canOpen);
        QCOMPARE(model.paused(), status == QLatin1String("paused"));
    }

    void theRecordingRowFollowsTheShell()
    {
        RecordingBarWorld world;
        // 3725 s is 3600 + 2 * 60 + 5, so the clock reads 1:02:05.
        world.state(QStringLiteral("recording"), QString(), QString(), 3725);
        const RecordingPillModel &model = *world.bar->model();
        QCOMPARE(model.clock(), QStringLiteral("1:02:05"));
        QCOMPARE(model.hideTip(), QStringLiteral("Hide (Ctrl+Shift+R)"));
        QVERIFY(model.meetingAudioOn());
        // The text changes with the sound source while the status stays the same. No new state
        // message is needed for the model to follow.
        world.shell->setMeetingAudioOn(false);
        QCOMPARE(model.meetingText(), QStringLiteral("Microphone only for now"));
        QVERIFY(model.dark());
        // The app's labels win, its empty ones included.
        awaitTask(world.shell->handle(QStringLiteral("labels"),
                                      QVariantMap{{"pillMicOnly", "Mic only"}, {"finish", ""}, {"pillHide", "Hide it"}}));
        QCOMPARE(model.meetingText(), QStringLiteral("Mic only"));
        // An empty label is a label: the app can blank a text on purpose, and the built-in wording
        // must not come back in its place.
        QCOMPARE(model.finishText(), QString());
        // The label replaces the whole tip, so the shortcut in brackets goes too unless the app
        // writes it.
        QCOMPARE(model.hideTip(), QStringLiteral("Hide it"));
        awaitTask(world.shell->handle(QStringLiteral("theme"), QVariantMap{{"dark", false}}));
        QVERIFY(!model.dark());
    }

    void theButtonsSendTheirCalls()
    {
        RecordingBarWorld world;
        // The reference is taken before any bar is shown and used through several states, so the
        // model must not be owned by a pill that comes and goes.
        RecordingPillModel &model = *world.bar->model();
        // GIVEN a running recording
        world.state(QStringLiteral("recording"));
        model.pauseOrResume();
        QTRY_COMPARE(world.sent, QStringList{"pause"});
        // The button does not flip its own state. It sends resume only after the app has reported
        // the pause, so the status message between the two presses is needed.
        world.state(QStringLiteral("paused"));
        model.pauseOrResume();
        QTRY_COMPARE(world.sent, (QStringList{"pause", "resume"}));
        model.finish();
        QTRY_COMPARE(world.sent, (QStringList{"pause", "resume", "stop"}));
        // WHEN the note is made, Open asks for it
        world.state(QStringLiteral("idle"), QStringLiteral("ready"), QStringLiteral("n-42"));
        // The list gathers calls over the whole test; emptying it leaves only what Open sends,
        // with the note's id behind the colon.
        world.sent.clear();
        model.open();
        QTRY_COMPARE(world.sent, QStringList{"openNote:n-42"});
    }

    void dismissForgetsTheNoteWithoutTellingTheApp()
    {
        RecordingBarWorld world;
        world.state(QStringLiteral("idle"), QStringLiteral("ready"), QStringLiteral("n-42"));
        QVERIFY(world.bar->pill());
        // Dismissing works on the shell's own state: it empties the after word and the saved note
        // id, and the bar goes because nothing is left to show at idle.
        world.bar->model()->dismiss();
        QVERIFY(!world.bar->pill());
        QCOMPARE(world.shell->after(), QString());
        QVERIFY(!world.shell->savedNoteId());
        // Calls to the app arrive with a delay, so an empty list means something only after a
        // short wait.
        QTest::qWait(20);
        QVERIFY(world.sent.isEmpty());
    }

    void hideLastsForTheRecording()
    {
        RecordingBarWorld world;
        world.state(QStringLiteral("recording"));
        world.bar->model()->hide();
        // The flag lives in the shell, not in the bar, which is why it can still be read when the
        // pill is gone.
        QVERIFY(world.shell->pillHidden());
        QVERIFY(!world.bar->pill());
        // The bar is back for the note being made, and the next recording starts with it shown.
        world.state(QStringLiteral("stopping"));
        QVERIFY(world.bar->pill());
        world.state(QStringLiteral("idle"));
        // The idle status in between has cleared the flag. Without that, a bar hidden once would
        // stay hidden in later recordings.
        world.state(QStringLiteral("recording"));
        QVERIFY(!world.shell->pillHidden());
        QVERIFY(world.bar->pill());
        // Hide does nothing once the recording has ended.
        world.state(QStringLiteral("stopping"));
        // The bar on show here is the saving one. Hiding it is refused and the flag stays unset.
        world.bar->model()->hide();
        QVERIFY(!world.shell->pillHidden());
    }

    // The key is taken when a recording starts and given back at idle, so that other programs can
    // use the combination the rest of the time. Paused counts as recording, and a press there
    // brings the bar back.
    void theHotKeyIsHeldOnlyWhileRecording()
    {
        RecordingBarWorld world;
        QVERIFY(!world.hotKeys.has(GlobalHotKeys::recordingBar));
        world.state(QStringLiteral("recording"));
        QCOMPARE(world.hotKeys.registered.value(GlobalHotKeys::recordingBar), ctrlShiftR);
        // WHEN pressed, the bar goes; pressed again, it comes back
        emit world.hotKeys.pressed(GlobalHotKeys::recordingBar);
        QTRY_VERIFY(world.shell->pillHidden());
        QVERIFY(!world.bar->pill());
        world.state(QStringLiteral("paused"));
        emit world.hotKeys.pressed(GlobalHotKeys::recordingBar);
        QTRY_VERIFY(!world.shell->pillHidden());
        QVERIFY(world.bar->pill());
        // Another program's key of the same id space does nothing here.
        emit world.hotKeys.pressed(GlobalHotKeys::dictationShortcut);
        // A press is handled later, so checking at once would pass even if the wrong key had
        // worked. The wait gives it time to do harm.
        QTest::qWait(20);
        QVERIFY(!world.shell->pillHidden());
        // THEN idle lets the key go, and a press that still arrives does nothing
        world.state(QStringLiteral("idle"));
        QVERIFY(!world.hotKeys.has(GlobalHotKeys::recordingBar));
        // Sent although the key is no longer registered, as a press can already be on its way when
        // the key is let go. The shell has to look at the status again when it arrives.
        emit world.hotKeys.pressed(GlobalHotKeys::recordingBar);
        QTest::qWait(20);
        QVERIFY(!world.shell->pillHidden());
    }

    // The key is tried for each recording, and a refusal is logged once per recording, not with
    // each status message. The bar is shown all the same.
    void aKeyHeldElsewhereLeavesTheBarWithoutItSaidOncePerRecording()
    {
        QStringList logged;
        setLogSink([&logged](const QString &line) { logged << line; });
        RecordingBarWorld world;
        world.hotKeys.takenByOthers.insert(ctrlShiftR);
        // Three messages of one recording, at 0, 1 and 2 seconds. They may add one log line
        // between them; the second recording below adds the other, so two lines are expected and
        // not four.
        for (int second = 0; second < 3; ++second)
            world.state(QStringLiteral("recording"), QString(), QString(), second);
        world.state(QStringLiteral("idle"));
        world.state(QStringLiteral("recording"));
        // The sink refers to the local list, and a failed check returns from the test at once. It
        // is therefore taken out before the first check, or later log lines would be written to a
        // list that no longer exists.
        setLogSink({});
        QVERIFY(!world.hotKeys.has(GlobalHotKeys::recordingBar));
        QVERIFY(world.bar->pill());
        QCOMPARE(logged.filter(QStringLiteral("Ctrl+Shift+R")).size(), 2);
    }
};

QTEST_MAIN(TestRecordingBar)
#include "tst_recording_bar.moc"
