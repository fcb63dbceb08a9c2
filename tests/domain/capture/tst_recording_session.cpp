/*
 * Runs a RecordingNotifier against a scripted microphone in fake time and checks when it beeps,
 * pauses itself, cuts chunks, reports a stall, keeps the screen awake and ends. Every test builds
 * its own Bench, sets the fields it needs and then calls make(), before which bench.session is
 * null. finish() runs a session task to its end and runFor() lets time pass; chunked tests call
 * enableChunking() once the recording has started. Results are read from the session's state and
 * from what the bench's fakes noted, such as events, stopsAt, the tone times and the cancelled
 * notices.
 */
#include "domain/audio/recorder/recorder_errors.h"
#include "domain/capture/recording_call_notice.h"
#include "session_bench.h"
#include "recording_status_metatype.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;
using namespace std::chrono_literals;

namespace {

// Something the user or the app does at a moment of the script.
struct Step
{
    enum Kind { pause, resume, toBackground, toForeground };
    // Counted from the start of fake time, not from the step before, so steps have to be listed in
    // rising order.
    std::chrono::milliseconds at;
    Kind kind;
};

using Times = QList<int>;

} // namespace

// The macro specializes a Qt template and so has to stand outside any namespace. It lets these
// list types be used as test data columns.
Q_DECLARE_METATYPE(QList<corvella::test::LevelRun>)
Q_DECLARE_METATYPE(QList<Step>)

class TestRecordingSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // All times in the rows are fake milliseconds since the clock's zero. In these rows a chunk is
    // cut once 180 s are recorded and half a second of silence has passed, or at 240 s without
    // such a silence. The tone comes 5 s before the silence pause, except where the limit is 0.
    void levelScripts_data()
    {
        QTest::addColumn<int>("silenceLimitSeconds");
        QTest::addColumn<bool>("chunking");
        QTest::addColumn<QList<LevelRun>>("script");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QSet<int>>("emptyParts");
        QTest::addColumn<int>("runMs");
        QTest::addColumn<Times>("tonesAt");
        // -1 stands for a recording that never pauses itself.
        QTest::addColumn<int>("autoPausedAt");
        QTest::addColumn<Times>("cutsAt");
        // Can be lower than the number of cuts, since a cut whose part is judged empty commits
        // nothing.
        QTest::addColumn<int>("committed");
        QTest::addColumn<RecordingStatus>("finalStatus");
        QTest::addColumn<bool>("samplingSuspended");

        const auto recording = RecordingStatus::recording;
        const auto paused = RecordingStatus::paused;
        // 80 rounds of 3.4 s make 272 s, more than the 250 s the row runs, so the script does not
        // end in a long silence before the forced cut.
        QList<LevelRun> shortGaps;
        for (int i = 0; i < 80; ++i) {
            shortGaps << speech(3000ms) << silence(400ms);
        }

        // Silence begins at 180'000, and half a second later, at 180'500, both conditions for a
        // cut hold.
        QTest::newRow("cut after 180 s at half a second of silence")
            << 60 << true << QList<LevelRun>{speech(180s), silence(5s), speech(20s)} << QList<Step>{} << QSet<int>{}
            << 200'000 << Times{} << -1 << Times{180'500} << 1 << recording << false;
        QTest::newRow("speech pausing at 200 s for 0.6 s is cut half a second in")
            << 60 << true << QList<LevelRun>{speech(200s), silence(600ms), speech(50s)} << QList<Step>{} << QSet<int>{}
            << 230'000 << Times{} << -1 << Times{200'500} << 1 << recording << false;
        QTest::newRow("continuous speech is forced at 240 s")
            << 60 << true << QList<LevelRun>{speech(250s)} << QList<Step>{} << QSet<int>{}
            << 250'000 << Times{} << -1 << Times{240'000} << 1 << recording << false;
        QTest::newRow("gaps shorter than half a second wait for the forced cut")
            << 60 << true << shortGaps << QList<Step>{} << QSet<int>{}
            << 250'000 << Times{} << -1 << Times{240'000} << 1 << recording << false;
        // Part 0 comes back with 100 bytes instead of 4096. The microphone is therefore stopped
        // twice, 100 ms apart, but only the second part is committed.
        QTest::newRow("a cut judged empty is tried again at the next poll")
            << 60 << true << QList<LevelRun>{speech(180s), silence(5s), speech(20s)} << QList<Step>{} << QSet<int>{0}
            << 200'000 << Times{} << -1 << Times{180'500, 180'600} << 1 << recording << false;
        // The script runs on while paused. Silence begins at 179.8 s and the pause lasts from
        // 179.9 s to 189.9 s, so 179.9 s are recorded at the resume. The 180 s are full at 190.0
        // s, and the silence is by then 10.2 s old, so the cut needs no further half second.
        QTest::newRow("a silence begun before a pause counts the paused time")
            << 60 << true << QList<LevelRun>{speech(179'800ms), silence(30s)}
            << QList<Step>{{179'900ms, Step::pause}, {189'900ms, Step::resume}} << QSet<int>{}
            << 195'000 << Times{} << -1 << Times{190'000} << 1 << recording << false;
        // The 30 s pause moves the forced cut from 240 s to 270 s.
        QTest::newRow("a pause does not count towards the chunk time")
            << 60 << true << QList<LevelRun>{speech(300s)}
            << QList<Step>{{100s, Step::pause}, {130s, Step::resume}} << QSet<int>{}
            << 280'000 << Times{} << -1 << Times{270'000} << 1 << recording << false;
        QTest::newRow("cuts go on in the background")
            << 60 << true << QList<LevelRun>{speech(180s), silence(5s)} << QList<Step>{{1s, Step::toBackground}}
            << QSet<int>{} << 185'000 << Times{} << -1 << Times{180'500} << 1 << recording << true;
        QTest::newRow("a minute of silence beeps at 55 s and pauses at 60 s")
            << 60 << false << QList<LevelRun>{silence(70s)} << QList<Step>{} << QSet<int>{}
            << 70'000 << Times{55'000} << 60'000 << Times{} << 0 << paused << false;
        // The second silence counts from the last poll that heard speech, at 56'950, one 50 ms
        // step before the speech ends at 57'000. Adding 55 s and 60 s gives 111'950 and 116'950.
        QTest::newRow("speech clears the tone, so a later silence beeps again")
            << 60 << false << QList<LevelRun>{silence(56s), speech(1s), silence(70s)} << QList<Step>{} << QSet<int>{}
            << 120'000 << Times{55'000, 111'950} << 116'950 << Times{} << 0 << paused << false;
        // Silence lasts all 80 s, yet the 69 s in the background lead to no pause, and the 10 s
        // after the return are too few. The suspended flag is still expected to be set at the end,
        // although the app is in the foreground again.
        QTest::newRow("silence in the background neither beeps nor pauses")
            << 60 << false << QList<LevelRun>{silence(80s)}
            << QList<Step>{{1s, Step::toBackground}, {70s, Step::toForeground}} << QSet<int>{}
            << 80'000 << Times{} << -1 << Times{} << 0 << recording << true;
        // With no silence allowed, even speech does not hold off the pause: tone and pause both
        // come at the first poll, 50 ms in.
        QTest::newRow("a limit of 0 pauses at the first foreground poll")
            << 0 << false << QList<LevelRun>{speech(5s)} << QList<Step>{} << QSet<int>{}
            << 2'000 << Times{50} << 50 << Times{} << 0 << paused << false;
        // Speech is last heard at 9'950. The tone follows 20 - 5 = 15 s later and the pause after
        // 20 s.
        QTest::newRow("a shorter configured limit moves tone and pause")
            << 20 << false << QList<LevelRun>{speech(10s), silence(30s)} << QList<Step>{} << QSet<int>{}
            << 40'000 << Times{24'950} << 29'950 << Times{} << 0 << paused << false;
    }

    void levelScripts()
    {
        QFETCH(int, silenceLimitSeconds);
        QFETCH(bool, chunking);
        QFETCH(QList<LevelRun>, script);
        QFETCH(QList<Step>, steps);
        QFETCH(QSet<int>, emptyParts);
        QFETCH(int, runMs);
        QFETCH(Times, tonesAt);
        QFETCH(int, autoPausedAt);
        QFETCH(Times, cutsAt);
        QFETCH(int, committed);
        QFETCH(RecordingStatus, finalStatus);
        QFETCH(bool, samplingSuspended);

        // GIVEN a session recording the script, chunked when the row says so
        Bench bench;
        // Set before make() and the start, so that the whole recording runs under the row's limit.
        bench.config.silenceAutoStopSeconds = silenceLimitSeconds;
        bench.script = script;
        bench.emptyParts = emptyParts;
        bench.make();
        RecordingNotifier &session = *bench.session;
        int autoPausedAtMs = -1;
        // Keeps only the first change that shows the silence pause, because the flag can still be
        // set in later changes.
        connect(&session, &RecordingStateNotifier::stateChanged, this, [&] {
            if (session.state().silenceAutoPaused && autoPausedAtMs < 0) {
                autoPausedAtMs = int(bench.clock.now().count());
            }
        });
        // finish() moves the clock only while the task is pending. A start that completes at once
        // leaves it at 0, which the expected times count on.
        bench.finish(session.startRecording());
        if (chunking) {
            bench.enableChunking();
        }

        // WHEN time runs through the script and its steps
        for (const Step &step : steps) {
            // step.at is a point in time, so the time already passed is taken off. Fake time moves
            // in 50 ms steps, which the steps' times are multiples of.
            bench.runFor(step.at - bench.clock.now());
            switch (step.kind) {
            case Step::pause:
                bench.finish(session.pauseRecording());
                break;
            case Step::resume:
                bench.finish(session.resumeRecording());
                break;
            case Step::toBackground:
                session.setAppInBackground(true);
                break;
            case Step::toForeground:
                session.setAppInBackground(false);
                break;
            }
        }
        bench.runFor(std::chrono::milliseconds(runMs) - bench.clock.now());

        // THEN the tone, the silence pause and the cuts come when they should
        Times tones;
        // The tone times are turned into plain ints so that they can be compared with the row's
        // list in one check.
        for (std::chrono::milliseconds at : bench.tone.playedAt) {
            tones << int(at.count());
        }
        QCOMPARE(tones, tonesAt);
        QCOMPARE(autoPausedAtMs, autoPausedAt);
        Times cuts;
        // stopsAt notes every stop of the microphone. This test never ends the recording itself,
        // so the stops are the cuts; a pause goes through pause() and is not among them.
        for (std::chrono::milliseconds at : bench.stopsAt) {
            cuts << int(at.count());
        }
        QCOMPARE(cuts, cutsAt);
        // Rows without chunking have no chunk manager and count as 0 commits.
        QCOMPARE(bench.chunks ? bench.chunks->chunks().size() : 0, qsizetype(committed));
        QCOMPARE(session.state().status, finalStatus);
        QCOMPARE(session.state().amplitudeSamplingSuspended, samplingSuspended);
    }

    void aStopOrDiscardDuringASlowCutCommitsTheCutFirst_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::newRow("stop") << false;
        QTest::newRow("discard") << true;
    }

    void aStopOrDiscardDuringASlowCutCommitsTheCutFirst()
    {
        QFETCH(bool, discard);
        // GIVEN a chunked recording whose microphone is slow to finish the part of a cut
        Bench bench;
        // Leads to a cut at 180.5 s, and the silence then lasts long enough for the whole test.
        bench.script = {speech(180s), silence(10s)};
        bench.make();
        RecordingNotifier &session = *bench.session;
        bench.finish(session.startRecording());
        bench.enableChunking();
        // From here on the microphone's stop() only notes the recorder and returns. The cut hangs
        // until finishStop() sends the stopped signal.
        bench.holdStops = true;
        bench.runFor(180'500ms);
        QVERIFY(session.isCuttingChunk());
        QVERIFY(bench.heldRecorder);

        // WHEN the user ends the recording while the cut waits
        auto ending = discard ? launch<std::optional<QByteArray>>(
                                    [](RecordingNotifier &s) -> QCoro::Task<std::optional<QByteArray>> {
                                        // Discarding gives no value, so this wrapper returns an
                                        // empty optional to give both branches the same task type.
                                        // The session comes in as a parameter, not a capture: the
                                        // coroutine keeps its parameters, while captures would go
                                        // with the temporary lambda.
                                        co_await s.discardRecording();
                                        co_return std::nullopt;
                                    }(session))
                              : launch(session.stopRecording());
        bench.runFor(200ms);
        // The ending has to wait for the held cut, though the status already says stopping.
        QVERIFY(!ending->done);
        QCOMPARE(session.state().status, RecordingStatus::stopping);
        // Released before finishStop(), because the recorder that takes over after the cut is
        // stopped too, and that stop has to complete by itself.
        bench.holdStops = false;
        // The pointer is cleared before the call, since the stopped signal lets the session go on
        // at once.
        std::exchange(bench.heldRecorder, nullptr)->finishStop();
        // Gives the commit and the ending up to 200 * 50 ms = 10 s of fake time, and stops early
        // once they are through.
        for (int i = 0; i < 200 && !ending->done; ++i) {
            bench.runFor(50ms);
        }
        QVERIFY(ending->done);
        QVERIFY(!ending->error);

        // THEN the cut's part is committed before the take ends, and nothing records afterwards
        QCOMPARE(bench.events, QStringList({QStringLiteral("start"), QStringLiteral("stop"), QStringLiteral("start"),
                                            QStringLiteral("committed 0"), QStringLiteral("stop"),
                                            QStringLiteral("release")}));
        // Holds for both rows: a chunk that is already committed keeps its file even when the
        // recording is discarded.
        QVERIFY(QFileInfo::exists(bench.chunks->chunks().first().filePath));
        QVERIFY(!bench.running);
        QVERIFY(!bench.audio->isRecording());
        QCOMPARE(session.state(), RecordingState{});
        if (!discard) {
            // The take's bytes are those of the last part alone. With the committed part added
            // there would be 8192.
            QCOMPARE(ending->value->value_or(QByteArray()).size(), 4096);
        }
        // 300 s is longer than the forced cut needs, so a poll timer left running would show up as
        // a seventh event.
        bench.runFor(300s);
        QCOMPARE(bench.events.size(), 6);
    }

    void aFailedRestartCommitsItsPartAndEndsTheSession()
    {
        // GIVEN a chunked recording whose input cannot start again at the cut
        Bench bench;
        bench.script = {speech(180s), silence(10s)};
        // Starts are counted from 0: start 0 begins the recording and start 1 is the restart after
        // the cut, which throws.
        bench.failingStart = 1;
        bench.make();
        RecordingNotifier &session = *bench.session;
        bench.finish(session.startRecording());
        bench.enableChunking();
        QVERIFY(bench.screen->inhibited);

        // WHEN the cut comes
        bench.runFor(182s);

        // THEN the finished part is a chunk, and the session has ended with nothing left running
        QCOMPARE(bench.chunks->chunks().size(), 1);
        // 4096 bytes is what finishStop() writes for a part worth keeping, so the chunk holds the
        // finished part and not the 256 bytes written at a start.
        QCOMPARE(QFileInfo(bench.chunks->chunks().first().filePath).size(), 4096);
        QCOMPARE(session.state(), RecordingState{});
        QVERIFY(!bench.audio->isRecording());
        QVERIFY(!bench.running);
        // The failed restart notes no event, as it throws before that. The release has to come
        // last, after the commit.
        QVERIFY(bench.events.endsWith(QStringLiteral("release")));
        QVERIFY(!bench.screen->inhibited);
        QVERIFY(!session.isCuttingChunk());
    }

    void aRefusedMicrophoneLeavesNothingRunning()
    {
        Bench bench;
        bench.micAllowed = false;
        bench.make();
        RecordingNotifier &session = *bench.session;
        QSignalSpy changes(&session, &RecordingStateNotifier::stateChanged);

        // finish() rethrows what the task threw, so the refusal arrives here as its own exception
        // type.
        QVERIFY_THROWS_EXCEPTION(MicPermissionDeniedException, bench.finish(session.startRecording()));

        QCOMPARE(session.state(), RecordingState{});
        // No change at all is expected, not even a brief one into a starting state and back.
        QCOMPARE(changes.count(), 0);
        // The refusal comes before the recorder is opened, so not even a failed start is counted.
        QCOMPARE(bench.starts, 0);
        // A timer armed before the permission was known would still be pending here.
        QCOMPARE(bench.clock.pending(), size_t(0));
        QVERIFY(!bench.screen->inhibited);
        // AND a second try is not blocked by the first
        bench.micAllowed = true;
        bench.finish(session.startRecording());
        QCOMPARE(session.state().status, RecordingStatus::recording);
    }

    // Each row pairs its actions with the expected state of the screen after each one, so both
    // lists must have the same length.
    void theScreenIsKeptAwakeExactlyWhileRecording_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<bool>>("awakeAfter");
        QTest::newRow("start, pause, resume, stop")
            << QStringList{"start", "pause", "resume", "stop"} << QList<bool>{true, false, true, false};
        QTest::newRow("discard while paused, record again")
            << QStringList{"start", "pause", "discard", "start", "discard"} << QList<bool>{true, false, false, true, false};
        QTest::newRow("the silence pause lets go")
            << QStringList{"start", "silence", "resume"} << QList<bool>{true, false, true};
        // The screen stays awake until the last hold is gone, whichever side took its hold first.
        QTest::newRow("another holder outlasts the recording")
            << QStringList{"hold", "start", "stop", "letgo"} << QList<bool>{true, true, true, false};
        QTest::newRow("the recording outlasts another holder")
            << QStringList{"start", "hold", "letgo", "pause"} << QList<bool>{true, true, true, false};
    }

    void theScreenIsKeptAwakeExactlyWhileRecording()
    {
        QFETCH(QStringList, actions);
        QFETCH(QList<bool>, awakeAfter);
        Bench bench;
        // Silence throughout, so that the "silence" action can reach the pause at any point. The
        // other actions take too little time to trigger it.
        bench.script = {silence(600s)};
        bench.make();
        RecordingNotifier &session = *bench.session;
        // Stands for another part of the app that needs the screen. It is declared after the bench
        // and is therefore destroyed before the wake lock it came from.
        WakeLockHold other;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const QString &action = actions.at(i);
            if (action == QStringLiteral("start")) {
                bench.finish(session.startRecording());
            } else if (action == QStringLiteral("pause")) {
                bench.finish(session.pauseRecording());
            } else if (action == QStringLiteral("resume")) {
                bench.finish(session.resumeRecording());
            } else if (action == QStringLiteral("stop")) {
                bench.finish(session.stopRecording());
            } else if (action == QStringLiteral("discard")) {
                bench.finish(session.discardRecording());
            } else if (action == QStringLiteral("silence")) {
                // Has to last longer than the default silence limit, as this test leaves the
                // configuration alone. The next line makes sure the pause really came.
                bench.runFor(61s);
                QVERIFY(session.state().silenceAutoPaused);
            } else if (action == QStringLiteral("hold")) {
                other = bench.wakeLock->acquire(QStringLiteral("Transcribing"));
            } else if (action == QStringLiteral("letgo")) {
                other.release();
            }
            // The message names the action, since one row checks several of them.
            QVERIFY2(bench.screen->inhibited == awakeAfter.at(i), qPrintable(action));
        }
    }

    void theStallFlagAndTheLevelThroughASession()
    {
        // GIVEN a recording whose input stops delivering after a while
        Bench bench;
        bench.script = {speech(600s)};
        bench.make();
        RecordingNotifier &session = *bench.session;
        // The level is an optional: it stays empty before the start and also after it, until the
        // first poll 50 ms in.
        QVERIFY(!session.state().levelDb);
        bench.finish(session.startRecording());
        QVERIFY(!session.state().levelDb);
        bench.runFor(50ms);
        QVERIFY(session.state().levelDb);
        // The script speaks at -20 dB. The wide bound asks only that the level is clearly above
        // the scripted silence of -75.
        QVERIFY(*session.state().levelDb >= -50.0);
        QVERIFY(session.state().everSpeechDetected);
        bench.runFor(10s);
        QVERIFY(!session.state().captureStalled);

        // WHEN no audio reaches the encoder for two watchdog checks
        bench.stalled = true;
        // While stalled the microphone still reports speech, but its count of audio bytes stands
        // still. The stall therefore has to be seen from the bytes and not from the level.
        bench.runFor(25s);
        QVERIFY(session.state().captureStalled);

        // THEN the flag survives a pause and a resume, and only the end of the session clears it
        bench.stalled = false;
        bench.finish(session.pauseRecording());
        QVERIFY(session.state().captureStalled);
        bench.finish(session.resumeRecording());
        QVERIFY(session.state().captureStalled);
        // Audio arrives again for 20 s, and even that does not take the flag back within the
        // session.
        bench.runFor(20s);
        QVERIFY(session.state().captureStalled);
        bench.finish(session.stopRecording());
        QVERIFY(!session.state().captureStalled);
        bench.finish(session.startRecording());
        QVERIFY(!session.state().captureStalled);
    }

    void theClockKeepsUpWithTheAudioWhenTicksComeLate()
    {
        Bench bench;
        bench.script = {speech(60s)};
        bench.make();
        RecordingNotifier &session = *bench.session;

        // GIVEN a recording on a busy event loop: every tick fires 300 ms after the second it was armed for
        bench.finish(session.startRecording());
        // timersLateBy moves only the steady clock, not the timers. After ten rounds that clock is
        // 10 * 300 ms = 3 s ahead of the ticks.
        for (int i = 0; i < 10; ++i) {
            bench.runFor(1000ms);
            bench.timersLateBy += 300ms;
        }
        // One more second lets a tick see the last 300 ms, which were added after the loop's final
        // run.
        bench.runFor(1000ms);

        // THEN the clock shows the time recorded (the length the file will have), not the ticks counted
        // (11 s of ticks; 14 s recorded.)
        QVERIFY2(session.state().elapsed >= 13s, qPrintable(QString::number(session.state().elapsed.count())));
        // Together the bounds allow for the part of a second that no tick has shown yet. Counting
        // ticks would give 11 s and miss the lower one.
        QVERIFY(session.state().elapsed <= 14s);

        // AND time spent paused is left out, while the rest of the second the pause cut into is kept
        const std::chrono::seconds beforePause = session.state().elapsed;
        bench.finish(session.pauseRecording());
        // By the steady clock the pause lasts 10 s: 5 s from the jump and 5 s that really run.
        bench.timersLateBy += 5000ms;
        bench.runFor(5000ms);
        QCOMPARE(session.state().elapsed, beforePause);
        bench.finish(session.resumeRecording());
        bench.runFor(2000ms);
        // Two more seconds are recorded, and the piece of a second left from before the pause can
        // complete a third. Paused time leaking in would pass the upper bound by far.
        QVERIFY(session.state().elapsed >= beforePause + 2s);
        QVERIFY(session.state().elapsed <= beforePause + 3s);
        bench.finish(session.stopRecording());
    }

    void stopEndsTheTakeAndGivesItsBytes()
    {
        Bench bench;
        bench.script = {speech(10s)};
        bench.make();
        RecordingNotifier &session = *bench.session;
        // GIVEN nothing recording: a stop answers nothing and changes nothing
        QSignalSpy changes(&session, &RecordingStateNotifier::stateChanged);
        // Stopping while idle gives an empty optional. It also leaves the call notice alone,
        // unlike a discard, which withdraws it even when idle.
        QVERIFY(!bench.finish(session.stopRecording()));
        QCOMPARE(changes.count(), 0);
        QVERIFY(bench.notices.cancelled.isEmpty());

        // WHEN a recording is finished 2.4 s in
        bench.finish(session.startRecording());
        bench.runFor(2400ms);
        // Only whole seconds are shown, so 2.4 s reads as 2 s.
        QCOMPARE(session.state().elapsed, 2s);
        QList<RecordingStatus> seen;
        // Connected only now, so that the list holds the changes made by the stop and none from
        // the start or the ticks.
        connect(&session, &RecordingStateNotifier::stateChanged, this, [&] { seen << session.state().status; });
        const std::optional<QByteArray> bytes = bench.finish(session.stopRecording());

        // THEN it passed through stopping, gave the take's bytes, withdrew the call notice and is idle again
        QCOMPARE(seen, QList<RecordingStatus>({RecordingStatus::stopping, RecordingStatus::idle}));
        QVERIFY(bytes);
        // finishStop() rewrites the part as 4096 bytes, so the size does not depend on how long
        // the recording ran.
        QCOMPARE(bytes->size(), 4096);
        QCOMPARE(bench.notices.cancelled, QList<int>{RecordingCallNotice::kNotificationId});
        QCOMPARE(session.state(), RecordingState{});
        QVERIFY(!bench.running);
        // No timer may outlive the take, neither for polling nor for the clock.
        QCOMPARE(bench.clock.pending(), size_t(0));
    }

    void discardWhileIdleResetsAndWithdrawsTheNotice()
    {
        Bench bench;
        bench.make();
        RecordingNotifier &session = *bench.session;
        // Nothing was started, so the notice withdrawn here can only come from the discard itself.
        bench.finish(session.discardRecording());
        QCOMPARE(session.state(), RecordingState{});
        QCOMPARE(bench.notices.cancelled, QList<int>{RecordingCallNotice::kNotificationId});
    }

    void chunkingEndsWithTheSession()
    {
        // GIVEN a chunked recording that was stopped before its first cut
        Bench bench;
        // The script follows the fake clock across both recordings, and 100 s + 300 s stay within
        // its 600 s of speech.
        bench.script = {speech(600s)};
        bench.make();
        RecordingNotifier &session = *bench.session;
        bench.finish(session.startRecording());
        bench.enableChunking();
        // Well short of the 180 s a cut needs, so the only stop so far is the one that ends the
        // recording.
        bench.runFor(100s);
        bench.finish(session.stopRecording());

        // WHEN the next recording runs past the forced cut without binding a chunk session
        bench.finish(session.startRecording());
        // The first recording's final stop is noted there as well and would look like a cut.
        bench.stopsAt.clear();
        // The chunk manager still exists. If the session kept its binding, the forced cut would
        // come 240 s into this recording.
        bench.runFor(300s);

        // THEN nothing is cut
        QVERIFY(bench.stopsAt.isEmpty());
        QVERIFY(bench.chunks->chunks().isEmpty());
    }
};

// A QCoreApplication is enough here, and its event loop delivers the results of the chunk
// session's disk thread.
QTEST_GUILESS_MAIN(TestRecordingSession)
#include "tst_recording_session.moc"
