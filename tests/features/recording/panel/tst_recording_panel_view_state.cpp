/*
 * Puts the recording panel's controller through user actions, a scripted take and transcription
 * steps, then compares its public flags, mode and signals with what is expected. Tests that need
 * only the panel's own flags build a PanelBench; the others build a ViewBench, whose start()
 * begins a take and waits for its chunk session. A ViewBench has two separate fake clocks:
 * recording.runFor moves the session, while panelClock.advance moves the panel's own timers, so a
 * test must move the one it is asking about. Benches are local to a test, and only the locale set
 * in initTestCase is shared.
 */
#include "core/l10n/current_app_locale.h"
#include "core/state/request_counter.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "view_bench.h"

#include <QDir>
#include <QtTest>

using namespace corvella;
using namespace corvella::test;

// What the panel does as a recording starts, runs and ends, and how it opens and closes with the shell.
class TestRecordingPanelViewState : public QObject
{
    Q_OBJECT

private slots:
    // The confirmation titles compared further down are the English texts, so the locale is fixed
    // before the first test runs.
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    void expansionAndBack_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("importMode");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("expandedAfter");
        QTest::addColumn<bool>("importModeAfter");
        QTest::addColumn<bool>("minimisedAfter");
        // This is the return value of collapseForBack(). Rows with another action expect false
        // because `used` is never assigned for them.
        QTest::addColumn<bool>("backUsed");

        QTest::newRow("the shell closes it: minimised by the user") << true << false << u"shell closes"_qs << false << false << true << false;
        QTest::newRow("the shell closes import mode") << true << true << u"shell closes"_qs << false << false << true << false;
        QTest::newRow("the shell opens it") << false << false << u"shell opens"_qs << true << false << false << false;
        QTest::newRow("Minimize") << true << false << u"minimise"_qs << false << false << true << false;
        QTest::newRow("Minimize while collapsed does nothing") << false << false << u"minimise"_qs << false << false << false << false;
        // Leaving import mode by Minimize or by back does not count as the user minimising the
        // panel, so minimisedAfter is false here. The shell closing import mode does count, as its
        // row above expects true.
        QTest::newRow("Minimize leaves import mode") << true << true << u"minimise"_qs << false << false << false << false;
        QTest::newRow("back collapses") << true << false << u"back"_qs << false << false << true << true;
        QTest::newRow("back while collapsed is not used") << false << false << u"back"_qs << false << false << false << false;
        QTest::newRow("back leaves import mode") << true << true << u"back"_qs << false << false << false << true;
        QTest::newRow("live button expands") << false << false << u"live button"_qs << true << false << false << false;
        QTest::newRow("mini bar tap expands") << false << false << u"mini bar"_qs << true << false << false << false;
    }

    void expansionAndBack()
    {
        QFETCH(bool, expanded);
        QFETCH(bool, importMode);
        QFETCH(QString, action);
        QFETCH(bool, expandedAfter);
        QFETCH(bool, importModeAfter);
        QFETCH(bool, minimisedAfter);
        QFETCH(bool, backUsed);

        PanelBench bench;
        RecordingPanelController panel(bench.services());
        // Import mode is checked first because its rows also have `expanded` true:
        // enterImportMode() must open the panel by itself. The signal count at the end relies on
        // that, since going from open to closed has to give exactly one signal.
        if (importMode)
            panel.enterImportMode();
        else if (expanded)
            panel.setExpanded(true);
        // The spy is attached after the starting state is set up, so the signal from opening the
        // panel there is not counted.
        QSignalSpy told(&panel, &RecordingPanelController::expandedChanged);

        bool used = false;
        if (action == u"shell closes"_qs)
            panel.setExpanded(false);
        else if (action == u"shell opens"_qs)
            panel.setExpanded(true);
        else if (action == u"minimise"_qs)
            panel.minimise();
        else if (action == u"back"_qs)
            used = panel.collapseForBack();
        else if (action == u"live button"_qs)
            panel.openFromLiveButton();
        else
            panel.openFromCollapsedTap();

        QCOMPARE(panel.expanded(), expandedAfter);
        QCOMPARE(panel.importMode(), importModeAfter);
        QCOMPARE(panel.userMinimised(), minimisedAfter);
        QCOMPARE(used, backUsed);
        // The shell hears of every change of the flag, and of nothing else.
        QCOMPARE(told.size(), expanded != expandedAfter ? 1 : 0);
    }

    void newRecordingOpensOnceAndIsChunked_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow window opens the card") << false;
        QTest::newRow("wide window leaves the dock closed") << true;
    }

    void newRecordingOpensOnceAndIsChunked()
    {
        QFETCH(bool, wide);

        // GIVEN a panel, collapsed
        ViewBench view(wide);
        // The spy has to exist before the take starts, or the single signal expected below would
        // be missed.
        QSignalSpy fresh(view.panel.get(), &RecordingPanelController::newRecording);

        // WHEN a recording starts
        view.start();

        // THEN the waveform starts empty, a chunk session is bound to the take, and a narrow card opens
        QCOMPARE(fresh.size(), 1);
        QCOMPARE(view.panel->mode(), PanelMode::recording);
        // start() waits for the bench to hold a chunk manager, which is why the manager is read
        // only after it.
        QVERIFY(QDir(view.bench.chunks.manager()->sessionFolder()).exists());
        QCOMPARE(view.panel->expanded(), !wide);

        // AND once minimised it stays collapsed for the rest of the take
        view.panel->setExpanded(true);
        // The wide row reaches this point with a closed dock, and minimising a collapsed panel
        // does nothing. Expanding it just before makes both rows minimise an open panel.
        view.panel->minimise();
        // Two more seconds of the take bring further session activity, which must neither reopen
        // the panel nor emit newRecording a second time.
        view.recording.runFor(std::chrono::seconds(2));
        QVERIFY(!view.panel->expanded());
        QCOMPARE(fresh.size(), 1);
    }

    void callActionsExpandAndResume_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("paused");
        // The status travels as an int, so the rows and the final comparison both cast
        // RecordingStatus.
        QTest::addColumn<int>("statusAfter");

        QTest::newRow("resume a paused take") << u"resume"_qs << true << int(RecordingStatus::recording);
        QTest::newRow("resume while recording changes nothing") << u"resume"_qs << false << int(RecordingStatus::recording);
        QTest::newRow("open only expands") << u"open"_qs << true << int(RecordingStatus::paused);
    }

    void callActionsExpandAndResume()
    {
        QFETCH(QString, action);
        QFETCH(bool, paused);
        QFETCH(int, statusAfter);

        ViewBench view;
        view.start();
        // Starting in a narrow window has already opened the card. Minimising it closes the card
        // and sets userMinimised, so the checks below can show that the action reversed both.
        view.panel->minimise();
        if (paused)
            view.recording.finish(view.recording.session->pauseRecording());

        view.panel->onCallNotificationAction(action);
        // The action gives the test nothing to wait on, so the session gets 200 ms of fake time
        // for a resume to show before its status is read.
        view.recording.runFor(std::chrono::milliseconds(200));

        QVERIFY(view.panel->expanded());
        QVERIFY(!view.panel->userMinimised());
        QCOMPARE(int(view.recording.session->state().status), statusAfter);
    }

    void callActionWithoutRecordingDoesNothing()
    {
        PanelBench bench;
        RecordingPanelController panel(bench.services());
        // The same action expands the panel in the test above, so a panel that stays closed here
        // comes down to there being no recording.
        panel.onCallNotificationAction(u"open"_qs);
        QVERIFY(!panel.expanded());
    }

    void discardAsksThenDropsTheTakeAndItsChunks_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Discard") << true;
        QTest::newRow("Keep") << false;
    }

    void discardAsksThenDropsTheTakeAndItsChunks()
    {
        QFETCH(bool, confirmed);

        ViewBench view;
        // The answer is set beforehand because the bench replies to the question while
        // showDiscardConfirm() is still running.
        view.bench.confirmAnswer = confirmed;
        view.start();
        // The path is copied before the discard, so the folder can be checked afterwards without
        // going through a chunk session that may have ended.
        const QString folder = view.bench.chunks.manager()->sessionFolder();

        const bool discarded = view.recording.finish(view.panel->showDiscardConfirm());

        QCOMPARE(discarded, confirmed);
        QCOMPARE(view.bench.confirmTitles, QStringList{u"Discard Recording?"_qs});
        QCOMPARE(view.recording.session->state().status,
                 confirmed ? RecordingStatus::idle : RecordingStatus::recording);
        // Keep must leave everything as it was: the take still recording, its folder on disk and
        // the card open. Discard reverses all three, and neither answer writes a note.
        QCOMPARE(QDir(folder).exists(), !confirmed);
        QCOMPARE(view.panel->expanded(), !confirmed);
        QVERIFY(view.bench.rows.isEmpty());
    }

    void finishRequestFinishesOnceWithoutAsking()
    {
        // GIVEN a recording of four seconds
        ViewBench view;
        view.start();
        view.recording.runFor(std::chrono::seconds(4));

        // WHEN the finish is requested twice in a row
        view.finishRequest.bump();
        // No fake time passes between the two requests, so the second arrives before the first
        // finish has had any session time to run.
        view.finishRequest.bump();
        // The wait ends once `announced` holds two values, the start and the end of a finish. It
        // gives up after 200 steps of 50 ms, which is 10 s of the session's time.
        for (int i = 0; i < 200 && view.announced.size() < 2; ++i)
            view.recording.runFor(std::chrono::milliseconds(50));

        // THEN one finish ran without a question, announced while it ran
        QVERIFY(view.bench.confirmTitles.isEmpty());
        // Each change of the finishing flag adds its value to the list, so a second finish would
        // show up as a further true and false.
        QCOMPARE(view.announced, (QList<bool>{true, false}));
        QCOMPARE(view.recording.session->state().status, RecordingStatus::idle);
        QVERIFY(!view.panel->finishing());
        QCOMPARE(view.recording.events.count(u"stop"_qs), 1);
    }

    void finishRequestWhileIdleIsIgnored()
    {
        ViewBench view;
        view.finishRequest.bump();
        // An empty list means the finishing flag never changed, so no finish was begun.
        QVERIFY(view.announced.isEmpty());
    }

    void processingStatusRotatesAndRestarts()
    {
        ViewBench view;

        // WHEN a run starts processing
        view.transcription.setStep(TranscriptionStep::transcribing);
        QVERIFY(view.panel->processingTimersRunning());
        QCOMPARE(view.panel->messageCounter(), 0);

        // THEN the message moves every 2.5 s, and the clock repaints every second
        QSignalSpy ticks(view.panel.get(), &RecordingPanelController::processingTick);
        // At 2.4 s the one-second clock has ticked at 1 s and 2 s, while the first message change,
        // due at 2.5 s, has not come yet.
        view.panelClock.advance(std::chrono::milliseconds(2400));
        QCOMPARE(view.panel->messageCounter(), 0);
        QCOMPARE(ticks.size(), 2);
        // This brings the total to 5 s, so the message has moved at 2.5 s and at 5 s and the
        // counter reads 2.
        view.panelClock.advance(std::chrono::milliseconds(2600));
        QCOMPARE(view.panel->messageCounter(), 2);

        // AND it stops outside processing, and starts from the first message when processing comes again
        view.transcription.setStep(TranscriptionStep::error);
        QVERIFY(!view.panel->processingTimersRunning());
        // Ten seconds would be four more messages if the timer still ran. The counter keeps its
        // last value while stopped and goes back to 0 only when processing starts again.
        view.panelClock.advance(std::chrono::seconds(10));
        QCOMPARE(view.panel->messageCounter(), 2);
        view.transcription.setStep(TranscriptionStep::refining);
        QCOMPARE(view.panel->messageCounter(), 0);
    }

    void dismissingAPartlyTranscribedTakeAsksFirst_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Discard") << true;
        QTest::newRow("Keep") << false;
    }

    void dismissingAPartlyTranscribedTakeAsksFirst()
    {
        QFETCH(bool, confirmed);

        ViewBench view;
        view.bench.confirmAnswer = confirmed;
        view.transcription.failPartly();

        const bool dismissed = view.recording.finish(view.panel->saver().dismissFromError());

        QCOMPARE(dismissed, confirmed);
        QCOMPARE(view.bench.confirmTitles, QStringList{u"Discard the part that was transcribed?"_qs});
        // Keep leaves the failed run in place, so the panel still shows its error and the
        // transcribed part can still be dealt with.
        QCOMPARE(view.panel->mode(), confirmed ? PanelMode::idle : PanelMode::error);
    }

    void completedTranscriptionOpensItsNote()
    {
        ViewBench view;
        view.transcription.setStep(TranscriptionStep::transcribing);
        view.transcription.setStep(TranscriptionStep::completed, u"note-7"_qs);
        // The note id given with the completed step goes into the route, so note-7 gives
        // /note/note-7?fresh=1. The panel then returns to idle rather than staying on the finished
        // run.
        QCOMPARE(view.bench.routes, QStringList{u"/note/note-7?fresh=1"_qs});
        QCOMPARE(view.panel->mode(), PanelMode::idle);
    }

    // GIVEN a recording being appended to a note from the processing screen WHEN it completes THEN the panel
    // neither shows it nor ends it: the completed state stays for the screen that waits for it.
    void anAppendIsLeftToTheProcessingScreen()
    {
        ViewBench view;
        view.transcription.setAppendStep(TranscriptionStep::refining);
        QCOMPARE(view.panel->mode(), PanelMode::idle);
        // The same completed step opened a route in the test above; arriving as the end of an
        // append, it must open none and must keep its note id.
        view.transcription.setAppendStep(TranscriptionStep::completed, u"note-8"_qs);
        QVERIFY(view.bench.routes.isEmpty());
        QCOMPARE(view.transcription.state().step, TranscriptionStep::completed);
        QCOMPARE(view.transcription.state().noteId, std::optional<QString>(u"note-8"_qs));
        QCOMPARE(view.panel->mode(), PanelMode::idle);
    }
};

QTEST_GUILESS_MAIN(TestRecordingPanelViewState)
#include "tst_recording_panel_view_state.moc"
