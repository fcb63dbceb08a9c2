/*
 * Checks the append sheet's state and the flow around it against a recorder driven by hand. The
 * sheet tests build a state over the fake, await its tasks, then compare the phase, the result,
 * the failure signals and the fake's counters. The flow tests go through startAppendRecording
 * instead: Flow supplies the services, its script acts on the sheet while that is shown, and its
 * lists keep what was handed on. Each recorder is declared before its sheet, because the sheet
 * works through a pointer to it.
 */
#include "await_task.h"
#include "fake_append_recorder.h"
#include "features/notes/append/append_recording_sheet_state.h"
#include "features/notes/append/append_to_note_flow.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;
using Phase = AppendRecordingSheetState::Phase;

namespace {

Note noteWithText()
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.originalText = QStringLiteral("First words.");
    return Note(std::move(fields));
}

// The page's side of an append: the sheet is driven by the test's script while it is open.
struct Flow
{
    FakeAppendRecorder recorder;
    // Has to end by asking the sheet to finish or cancel: showSheet waits for the closed phase and
    // has no timeout of its own.
    std::function<void(AppendRecordingSheetState &)> script;
    QList<std::chrono::milliseconds> waits;
    QList<QPair<QByteArray, double>> processed;
    bool processingAppends = true;
    QStringList refreshed;
    QStringList errors;

    // The lambdas capture this Flow by pointer, so it must stay in place and alive until the
    // awaited flow has ended.
    AppendServices services()
    {
        AppendServices s;
        // The script runs before the first suspension. After that only the sheet pointer is used,
        // so the sheet has to outlive this coroutine. Sleeping between checks returns control to
        // the event loop, which lets a requested finish or cancel complete.
        s.showSheet = [this](AppendRecordingSheetState *sheet) -> QCoro::Task<> {
            if (script)
                script(*sheet);
            // The sheet is open until it asks to close.
            while (sheet->phase() != Phase::closed)
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        };
        // Notes the length and returns at once, so a test can compare the pause without spending
        // it.
        s.wait = [this](std::chrono::milliseconds pause) -> QCoro::Task<> {
            waits.append(pause);
            co_return;
        };
        // The returned flag is the processing screen's answer: false stands for a user who left it
        // without an append.
        s.openProcessing = [this](QByteArray audio, double seconds, Note) -> QCoro::Task<bool> {
            processed.append({audio, seconds});
            co_return processingAppends;
        };
        s.refreshOne = [this](QString id) -> QCoro::Task<> {
            refreshed.append(id);
            co_return;
        };
        s.showError = [this](QString message) { errors.append(message); };
        return s;
    }
};

} // namespace

class TestAppendRecordingSheet : public QObject
{
    Q_OBJECT

private slots:
    void cancelBeforeStartingLeavesAnotherRecordingAlone()
    {
        // GIVEN a recording already running elsewhere
        FakeAppendRecorder recorder;
        // Set before the sheet exists, so the sheet meets a recorder that is already busy with a
        // take it did not start.
        recorder.set(RecordingStatus::recording, 12);
        AppendRecordingSheetState sheet(&recorder);
        QSignalSpy closing(&sheet, &AppendRecordingSheetState::closeRequested);

        // WHEN the sheet is cancelled before it started
        awaitTask(sheet.cancel());

        // THEN that recording goes on and the sheet closes without a result
        QCOMPARE(recorder.discards, 0);
        // The fake's discard would have set this to idle, so the status confirms what the counter
        // says.
        QCOMPARE(recorder.current.status, RecordingStatus::recording);
        QCOMPARE(closing.size(), 1);
        QVERIFY(!sheet.result());
    }

    // A paused recording counts as running too. Zero starts shows that the sheet refuses before it
    // asks the recorder for anything, since the fake counts a start even when it then fails.
    void startingBesideAnotherRecordingIsRefused()
    {
        FakeAppendRecorder recorder;
        recorder.set(RecordingStatus::paused);
        AppendRecordingSheetState sheet(&recorder);
        QSignalSpy failures(&sheet, &AppendRecordingSheetState::failed);
        awaitTask(sheet.start());
        QCOMPARE(recorder.starts, 0);
        QCOMPARE(sheet.phase(), Phase::ready);
        QCOMPARE(failures.size(), 1);
    }

    // The fake throws before it changes its status, so no recording state is ever reported. The
    // sheet has to catch the exception, report it once and remain leavable, or the user would be
    // held in a sheet with nothing to stop.
    void aFailedStartStaysReady()
    {
        FakeAppendRecorder recorder;
        recorder.startFails = true;
        AppendRecordingSheetState sheet(&recorder);
        QSignalSpy failures(&sheet, &AppendRecordingSheetState::failed);
        awaitTask(sheet.start());
        QCOMPARE(sheet.phase(), Phase::ready);
        QVERIFY(sheet.canLeave());
        QCOMPARE(failures.size(), 1);
    }

    void recordingPausesResumesAndCounts()
    {
        FakeAppendRecorder recorder;
        AppendRecordingSheetState sheet(&recorder);
        awaitTask(sheet.start());
        QCOMPARE(sheet.phase(), Phase::recording);
        QVERIFY(!sheet.canLeave());
        recorder.advance(5);
        QCOMPARE(sheet.elapsedText(), QStringLiteral("00:05"));
        // One call serves both directions and chooses by the current phase: from recording it
        // pauses, from paused it resumes. The counters below show that each call reached the
        // recorder exactly once.
        awaitTask(sheet.pauseOrResume());
        QCOMPARE(sheet.phase(), Phase::paused);
        awaitTask(sheet.pauseOrResume());
        QCOMPARE(sheet.phase(), Phase::recording);
        QCOMPARE(recorder.pauses, 1);
        QCOMPARE(recorder.resumes, 1);
    }

    // Minutes are not carried over into hours: 65 * 60 = 3900 seconds gives 65:00, and 100 * 60 +
    // 7 = 6007 seconds gives 100:07. The minutes are padded to two digits but may grow to three.
    void theTimeLabel_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("start") << qint64(0) << "00:00";
        QTest::newRow("59 s") << qint64(59) << "00:59";
        QTest::newRow("a minute") << qint64(60) << "01:00";
        QTest::newRow("65 minutes") << qint64(65 * 60) << "65:00";
        QTest::newRow("past an hour and a half") << qint64(100 * 60 + 7) << "100:07";
    }
    void theTimeLabel()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QCOMPARE(AppendRecordingSheetState::timeLabel(seconds), label);
    }

    // The duration has a floor of one second: an elapsed time of 0 is handed on as 1.0, while 3900
    // seconds pass through unchanged.
    void finishingGivesTheWholeTakeAndAtLeastOneSecond_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<double>("duration");
        QTest::newRow("less than a second") << 0 << 1.0;
        QTest::newRow("65 minutes") << 65 * 60 << 3900.0;
    }
    void finishingGivesTheWholeTakeAndAtLeastOneSecond()
    {
        QFETCH(int, elapsed);
        QFETCH(double, duration);
        FakeAppendRecorder recorder;
        AppendRecordingSheetState sheet(&recorder);
        awaitTask(sheet.start());
        recorder.advance(elapsed);
        awaitTask(sheet.finish());
        QCOMPARE(sheet.phase(), Phase::closed);
        QVERIFY(sheet.result());
        QCOMPARE(sheet.result()->audio, recorder.take);
        QCOMPARE(sheet.result()->durationSeconds, duration);
        QCOMPARE(recorder.stops, 1);
    }

    // The fake turns idle before it throws, so the sheet sees the recorder stop first and the
    // exception second. It must still close, with one failure reported.
    void aThrowingStopClosesWithoutAResultAndSaysSo()
    {
        FakeAppendRecorder recorder;
        recorder.stopFails = true;
        AppendRecordingSheetState sheet(&recorder);
        QSignalSpy failures(&sheet, &AppendRecordingSheetState::failed);
        awaitTask(sheet.start());
        awaitTask(sheet.finish());
        QCOMPARE(sheet.phase(), Phase::closed);
        QVERIFY(!sheet.result());
        QCOMPARE(failures.size(), 1);
        // The exception's own text must not reach the user; the signal carries a different
        // message.
        QVERIFY(!failures.first().first().toString().contains(QStringLiteral("stopped badly")));
    }

    void aStopThatKeptNothingClosesWithoutAResult()
    {
        FakeAppendRecorder recorder;
        // The stop succeeds but returns an empty byte array rather than no value; the sheet has to
        // treat that as no recording as well.
        recorder.take.clear();
        AppendRecordingSheetState sheet(&recorder);
        awaitTask(sheet.start());
        awaitTask(sheet.finish());
        QCOMPARE(sheet.phase(), Phase::closed);
        QVERIFY(!sheet.result());
    }

    // The counterpart of cancelling before the start: here the sheet started the take itself, so
    // cancelling discards it once.
    void discardDropsOnlyTheSheetsOwnTake()
    {
        FakeAppendRecorder recorder;
        AppendRecordingSheetState sheet(&recorder);
        awaitTask(sheet.start());
        awaitTask(sheet.cancel());
        QCOMPARE(recorder.discards, 1);
        QCOMPARE(sheet.phase(), Phase::closed);
        QVERIFY(!sheet.result());
    }

    void theFlowHandsTheRecordingToProcessingThenRefetches()
    {
        // GIVEN a sheet that records two seconds and finishes
        Flow flow;
        flow.script = [&flow](AppendRecordingSheetState &sheet) {
            awaitTask(sheet.start());
            flow.recorder.advance(2);
            sheet.requestFinish();
        };
        // Stands for the page whose lifetime the flow depends on; it must live until the flow
        // ends.
        QObject page;

        awaitTask(startAppendRecording(flow.services(), &flow.recorder, &page, noteWithText()));

        // THEN after 300 ms the processing screen gets the take, and the note is fetched again
        QCOMPARE(flow.waits, QList<std::chrono::milliseconds>{std::chrono::milliseconds(300)});
        QCOMPARE(flow.processed.size(), 1);
        // Two seconds is above the one-second floor, so the elapsed time arrives unchanged.
        QCOMPARE(flow.processed.first().second, 2.0);
        QCOMPARE(flow.refreshed, QStringList{"n1"});
    }

    // Each row ends the flow at a different step. A cancelled sheet has no result, so processing
    // is never opened. With a recording, processing opens once but answers false, and the note is
    // not fetched again.
    void theFlowStopsWithoutARecordingOrAnAppend_data()
    {
        QTest::addColumn<bool>("records");
        QTest::addColumn<bool>("appends");
        QTest::addColumn<int>("processed");
        QTest::newRow("cancelled") << false << true << 0;
        QTest::newRow("processing cancelled") << true << false << 1;
    }
    void theFlowStopsWithoutARecordingOrAnAppend()
    {
        QFETCH(bool, records);
        QFETCH(bool, appends);
        QFETCH(int, processed);
        Flow flow;
        flow.processingAppends = appends;
        flow.script = [records](AppendRecordingSheetState &sheet) {
            if (records) {
                awaitTask(sheet.start());
                sheet.requestFinish();
            } else {
                sheet.requestCancel();
            }
        };
        QObject page;
        awaitTask(startAppendRecording(flow.services(), &flow.recorder, &page, noteWithText()));
        QCOMPARE(flow.processed.size(), processed);
        QVERIFY(flow.refreshed.isEmpty());
    }

    // The page is destroyed while the sheet is open, and the sheet then finishes with a valid
    // take. The flow has to notice that the page is gone before handing the take on, so nothing
    // reaches processing.
    void aClosedPageStopsTheFlow()
    {
        Flow flow;
        auto page = std::make_unique<QObject>();
        flow.script = [&page](AppendRecordingSheetState &sheet) {
            awaitTask(sheet.start());
            page.reset();
            sheet.requestFinish();
        };
        awaitTask(startAppendRecording(flow.services(), &flow.recorder, page.get(), noteWithText()));
        QVERIFY(flow.processed.isEmpty());
    }
};

QTEST_MAIN(TestAppendRecordingSheet)
#include "tst_append_recording_sheet.moc"
