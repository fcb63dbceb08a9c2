/*
 * Runs MicCheck against a scripted recorder and checks which stage and verdict it ends in and
 * whether it frees the microphone. A test typically builds a MicBench, scripts it and awaits
 * startCheck(), whose task ends once the capture has begun or been turned down. Samples and the
 * deadline then arrive through the event loop, so the later stages have to be waited for. The
 * recorder's starts and stops counters show whether a capture was opened or closed more often than
 * it should be.
 */
#include "core/recording_strip/recording_state.h"
#include "features/recording/tips/mic_check.h"

#include "await_task.h"
#include "scripted_mic_check_recorder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(LevelVerdict)

namespace {

QList<double> repeated(int count, double level)
{
    // Parentheses choose the count-and-value constructor; braces would ask for a list of the two
    // numbers.
    return QList<double>(count, level);
}

// A check over a scripted recorder, with the recording state and the privacy sheet's answer in the test's hands.
struct MicBench
{
    // Declared before check, so it is destroyed after it: the check's seams point at this recorder
    // and at the recording state up to the end.
    ScriptedMicCheckRecorder recorder;
    RecordingStateNotifier recording;
    bool primeAnswer = true;
    int primeAsked = 0;
    std::unique_ptr<MicCheck> check;

    MicBench()
    {
        MicCheck::Seams seams;
        seams.recorder = [this] { return &recorder; };
        seams.recordingState = &recording;
        seams.config = [] { return AppConfig::defaults(); };
        seams.prime = [this]() -> QCoro::Task<bool> {
            ++primeAsked;
            co_return primeAnswer;
        };
        check = std::make_unique<MicCheck>(std::move(seams));
    }

    // Runs the event loop while it waits, which the samples and timers need, and gives false when
    // the time is up.
    bool waitForStage(MicCheckStage stage, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return check->stage() == stage; }, timeoutMs);
    }
};

} // namespace

class TestMicCheck : public QObject
{
    Q_OBJECT

private slots:
    // Every row has 100 samples, so the count ends the check, not the deadline. The rows sit on
    // both sides of each limit: 3 clips are too loud and 2 are not, 20 samples above -45 dBFS are
    // enough and 19 are not. The first row also shows that clips outweigh 97 samples of good
    // speech.
    void verdict_data()
    {
        QTest::addColumn<QList<double>>("levels");
        QTest::addColumn<LevelVerdict>("verdict");
        QTest::newRow("three clips among good speech") << repeated(50, -20) + repeated(3, 0) + repeated(47, -20)
                                                     << LevelVerdict::tooLoud;
        QTest::newRow("two clips are not too loud") << repeated(2, -0.5) + repeated(98, -20) << LevelVerdict::good;
        QTest::newRow("twenty samples above -45") << repeated(20, -44) + repeated(80, -60) << LevelVerdict::good;
        QTest::newRow("nineteen samples above -45") << repeated(19, -44) + repeated(81, -60) << LevelVerdict::tooQuiet;
        // A comparison with "at least" would count all 100 samples here and turn the verdict to
        // good.
        QTest::newRow("exactly -45 is not above it") << repeated(100, -45) << LevelVerdict::tooQuiet;
        QTest::newRow("silence") << repeated(100, -160) << LevelVerdict::tooQuiet;
    }
    void verdict()
    {
        QFETCH(QList<double>, levels);
        QFETCH(LevelVerdict, verdict);
        // GIVEN a microphone that delivers the levels
        MicBench bench;
        bench.recorder.levels = levels;
        // WHEN the check runs
        awaitTask(bench.check->startCheck());
        QCOMPARE(bench.check->stage(), MicCheckStage::checking);
        // THEN it ends at the hundredth sample with the verdict, its capture stopped
        QVERIFY(bench.waitForStage(MicCheckStage::result));
        QCOMPARE(bench.check->samples(), MicCheck::kSamplesNeeded);
        QCOMPARE(bench.check->verdict(), verdict);
        QCOMPARE(bench.recorder.stops, 1);
        QVERIFY(!bench.recorder.live);
    }

    void levelsReachTheWaveAndTheMeter()
    {
        MicBench bench;
        bench.check->wave().resizeForPixelWidth(350);
        bench.recorder.levels = {-50, -30, -10};
        bench.recorder.pace = 20ms;
        awaitTask(bench.check->startCheck());
        QVERIFY(QTest::qWaitFor([&] { return bench.check->samples() == 3; }, 2000));
        // The latest sample, -10 dBFS, already reads as full on the meter, well below the 0 dBFS
        // ceiling.
        QCOMPARE(bench.check->lastLevel(), 1.0);
        QVERIFY(bench.check->position() > 0);
        awaitTask(bench.check->finishCheck());
    }

    void lateSamplesEndTheCheckAtTheDeadline()
    {
        // GIVEN samples every 150 ms: forty by the deadline
        MicBench bench;
        bench.recorder.levels = repeated(100, -30);
        // All 100 samples would take 15 s, so the 6 s deadline comes first. The forty or so that
        // arrive, at -30 dBFS, pass the twenty needed for a good verdict.
        bench.recorder.pace = 150ms;
        QElapsedTimer clock;
        clock.start();
        awaitTask(bench.check->startCheck());
        // THEN the check ends at 6 s, judging what arrived
        QVERIFY(bench.waitForStage(MicCheckStage::result, 9000));
        // The 100 ms of slack allow for a timer that fires a little early.
        QVERIFY2(clock.elapsed() >= 5900, qPrintable(QStringLiteral("%1 ms, %2 samples").arg(clock.elapsed()).arg(bench.check->samples())));
        QVERIFY(bench.check->samples() < MicCheck::kSamplesNeeded);
        QCOMPARE(bench.check->verdict(), LevelVerdict::good);
        QCOMPARE(bench.recorder.stops, 1);
    }

    void closingMidCheckStopsTheCapture()
    {
        MicBench bench;
        bench.recorder.levels = repeated(100, -30);
        bench.recorder.pace = 50ms;
        awaitTask(bench.check->startCheck());
        // Without this check the wait below could pass on a capture that never began.
        QVERIFY(bench.recorder.live);
        // WHEN the sheet goes away mid-check
        bench.check.reset();
        // THEN the microphone is released
        QVERIFY(QTest::qWaitFor([&] { return !bench.recorder.live; }, 2000));
        QCOMPARE(bench.recorder.stops, 1);
    }

    void handBackEndsTheCheckAtTheTips()
    {
        // GIVEN a check that is capturing
        MicBench bench;
        bench.recorder.levels = repeated(100, -30);
        bench.recorder.pace = 50ms;
        // The slow stop tells a hand-back that waits for the capture's end from one that only asks
        // for it, which would return up to 300 ms too soon.
        bench.recorder.stopTakes = 300ms;
        awaitTask(bench.check->startCheck());
        QVERIFY(bench.recorder.capturing());
        // WHEN a recording asks for the microphone
        awaitTask(bench.recorder.handBack());
        // THEN the capture has ended by the time the hand-back returns, without a verdict
        QVERIFY(!bench.recorder.live);
        QVERIFY(!bench.recorder.capturing());
        QCOMPARE(bench.check->stage(), MicCheckStage::tips);
        QVERIFY(!bench.check->running());
        // and the deadline no longer fires a verdict
        QTest::qWait(200);
        QCOMPARE(bench.check->stage(), MicCheckStage::tips);
        QCOMPARE(bench.recorder.stops, 1);
    }

    void handBackWhileIdleReturnsAtOnce()
    {
        MicBench bench;
        awaitTask(bench.recorder.handBack());
        QCOMPARE(bench.recorder.stops, 0);
        QCOMPARE(bench.check->stage(), MicCheckStage::tips);
    }

    // Busy and no microphone both end in failed; only noMicrophone() tells them apart.
    void startFailures_data()
    {
        QTest::addColumn<ScriptedMicCheckRecorder::StartOutcome>("outcome");
        QTest::addColumn<MicCheckStage>("stage");
        QTest::addColumn<bool>("noMicrophone");
        QTest::newRow("refused") << ScriptedMicCheckRecorder::StartOutcome::refused << MicCheckStage::denied << false;
        QTest::newRow("busy") << ScriptedMicCheckRecorder::StartOutcome::busy << MicCheckStage::failed << false;
        QTest::newRow("no microphone") << ScriptedMicCheckRecorder::StartOutcome::noDevice << MicCheckStage::failed << true;
    }
    void startFailures()
    {
        QFETCH(ScriptedMicCheckRecorder::StartOutcome, outcome);
        QFETCH(MicCheckStage, stage);
        QFETCH(bool, noMicrophone);
        MicBench bench;
        bench.recorder.outcome = outcome;
        awaitTask(bench.check->startCheck());
        QCOMPARE(bench.check->stage(), stage);
        QCOMPARE(bench.check->noMicrophone(), noMicrophone);
        QVERIFY(!bench.check->permanentlyDenied());
        QVERIFY(!bench.check->starting());
        QVERIFY(!bench.recorder.capturing());

        // "Try again" after the microphone became free runs the check
        bench.recorder.outcome = ScriptedMicCheckRecorder::StartOutcome::capture;
        bench.recorder.levels = repeated(100, -30);
        // The same check object is started again, so denied and failed must both accept a new
        // start.
        awaitTask(bench.check->startCheck());
        QVERIFY(bench.waitForStage(MicCheckStage::result));
    }

    void noCheckWhileARecordingRuns_data()
    {
        QTest::addColumn<RecordingStatus>("status");
        QTest::newRow("recording") << RecordingStatus::recording;
        QTest::newRow("paused") << RecordingStatus::paused;
        QTest::newRow("stopping") << RecordingStatus::stopping;
    }
    void noCheckWhileARecordingRuns()
    {
        QFETCH(RecordingStatus, status);
        MicBench bench;
        bench.recording.setState({.status = status});
        QVERIFY(!bench.check->recordingIdle());
        awaitTask(bench.check->startCheck());
        // Zero shows that the recording state is looked at before the privacy sheet is offered.
        QCOMPARE(bench.primeAsked, 0);
        QCOMPARE(bench.recorder.starts, 0);
        QCOMPARE(bench.check->stage(), MicCheckStage::tips);
    }

    void declinedPrivacySheetLeavesTheStage()
    {
        MicBench bench;
        bench.primeAnswer = false;
        awaitTask(bench.check->startCheck());
        QCOMPARE(bench.primeAsked, 1);
        // The sheet's answer comes before the recorder is touched, so a refusal opens no capture.
        QCOMPARE(bench.recorder.starts, 0);
        QCOMPARE(bench.check->stage(), MicCheckStage::tips);
        QVERIFY(!bench.check->starting());
    }

    void secondStartWhileRunningDoesNothing()
    {
        MicBench bench;
        bench.recorder.levels = repeated(100, -30);
        bench.recorder.pace = 50ms;
        awaitTask(bench.check->startCheck());
        // At 50 ms a sample the script lasts 5 s, so the first capture is still running at this
        // second start.
        awaitTask(bench.check->startCheck());
        QCOMPARE(bench.recorder.starts, 1);
        awaitTask(bench.check->finishCheck());
        // A second finish finds nothing running, and the stop count stays at one; ending early
        // still leads to a result, not back to the tips.
        awaitTask(bench.check->finishCheck());
        QCOMPARE(bench.recorder.stops, 1);
        QCOMPARE(bench.check->stage(), MicCheckStage::result);
    }
};

QTEST_MAIN(TestMicCheck)
#include "tst_mic_check.moc"
