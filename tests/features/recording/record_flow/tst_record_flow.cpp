// The record flow over the app's recording session with a scripted microphone, the recorder panel's logic and
// a scripted microphone check: one recording per run however often record is pressed, the guest limit, the
// two failure prompts, held work brought forward instead of hidden, and the check's microphone handed back
// before the start.

#include "core/l10n/current_app_locale.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/capture/guest_limit/guest_limit.h"
#include "features/recording/record_flow/record_flow.h"
#include "logging/log.h"

#include "panel_bench.h"
#include "scripted_mic_check_recorder.h"
#include "session_bench.h"

#include <QtTest>

using namespace corvella;
using namespace corvella::test;
using namespace std::chrono_literals;

namespace {

// A transcription whose state the test sets, for the recovery offer.
class FlowTranscription : public TranscriptionNotifier
{
public:
    FlowTranscription() : TranscriptionNotifier(TranscriptionServices{}) {}
    void set(TranscriptionState state) { setState(std::move(state)); }
};

// Holds the privacy sheet open until the test answers it.
class SheetGate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void answered();
};

// Everything a RecordFlow needs, joined up with recorders of what it did. A test sets the fields,
// calls make(), then tap(), and reads the counters and lists. The session's event list is shared
// with the microphone check, so the order of the two microphones' events can be compared.
struct FlowBench
{
    Bench session;
    PanelBench panelBench;
    std::unique_ptr<RecordingPanelController> panel;
    ScriptedMicCheckRecorder check;
    // By default the notifier that the panel bench owns. make() copies this pointer into the
    // services, so a test that wants another notifier has to set it before make().
    TranscriptionNotifier *transcription = &panelBench.transcription;

    // The callbacks read these fields through this at the time of the call, so a change made after
    // make() still counts.
    bool guest = false;
    int guestLimit = 0;
    int notesThisMonth = 0;
    // When true, the sheet stays up until sheetGate emits answered(); otherwise sheetAnswer is
    // returned straight away.
    bool holdSheet = false;
    bool sheetAnswer = true;
    SheetGate sheetGate;
    int sheets = 0;

    QList<int> limitsShown;
    QList<RecordFlowDialog> dialogs;
    int expands = 0;
    int settingsOpened = 0;
    // Declared last, so it is destroyed first, while the session, panel and check it has pointers
    // to still exist.
    std::unique_ptr<RecordFlow> flow;

    FlowBench()
    {
        // The panel's services take the session's pointer, so the session has to be made first.
        session.make();
        panel = std::make_unique<RecordingPanelController>(panelBench.services(session.session.get()));
        // Ending the check takes a while, so a flow that did not wait for it would be caught
        // starting the recording too early.
        check.stopTakes = 30ms;
        // The order of the microphone's events: the check's end, then the recording's start.
        QObject::connect(&check, &MicCheckRecorder::captureEnded, [this] { session.events << QStringLiteral("check ended"); });
    }

    ~FlowBench()
    {
        // The body runs before the members are destroyed, so a recording still going can be
        // discarded while the session and its fake clock work.
        if (session.session && session.session->state().status != RecordingStatus::idle)
            session.finish(session.session->discardRecording());
    }

    // The default width of 400 counts as narrow, so the recorder is expected to expand on a start.
    // Calling it again replaces the flow.
    RecordFlow &make(double width = 400)
    {
        RecordFlowServices services;
        services.recording = session.session.get();
        services.transcription = transcription;
        services.panel = panel.get();
        services.micCheck = &check;
        // Asked at each call rather than once, with the values the bench holds at that moment.
        services.reachedGuestLimit = [this] { return reachedGuestNoteLimit(guest, guestLimit, notesThisMonth); };
        services.showLimitReached = [this](int limit) { limitsShown << limit; };
        // A coroutine lambda keeps its captures in the closure, not in the coroutine's frame, so
        // the function object must live until the task ends.
        services.maybeShowPrivacyPrime = [this]() -> QCoro::Task<bool> {
            // Counted before the wait, so a sheet nobody has answered yet is included.
            ++sheets;
            if (holdSheet) {
                auto answered = nextEmission(&sheetGate, &SheetGate::answered);
                co_await std::move(answered);
            }
            co_return sheetAnswer;
        };
        services.showDialog = [this](RecordFlowDialog dialog) { dialogs << dialog; };
        services.openMicSettings = [this] {
            ++settingsOpened;
            // Reports to the flow that the settings did open.
            return true;
        };
        flow = std::make_unique<RecordFlow>(std::move(services));
        flow->setWindowWidth(width);
        flow->setExpandRecorder([this] { ++expands; });
        return *flow;
    }

    // Runs a started task to its end, moving fake time and letting real timers (the check's stop) fire.
    template<typename T>
    void run(const std::shared_ptr<Running<T>> &running)
    {
        // Two clocks are at work: the session's fake one moves 10 ms a turn, while the real one
        // limits the wait to 5 s. Each turn sleeps at least 1 ms, so a stuck task ends after at
        // most about 5000 turns, or 50 s of fake time.
        QElapsedTimer wall;
        wall.start();
        while (!running->done && wall.elapsed() < 5000) {
            session.clock.advance(10ms);
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        // Tells a timeout from a finished task, and has to come before the error is looked at.
        QVERIFY(running->done);
        // An exception thrown inside the task would otherwise stay unnoticed in the Running
        // object.
        if (running->error)
            std::rethrow_exception(running->error);
    }

    void tap()
    {
        auto running = launch(flow->onRecordTap());
        run(running);
    }

    // Counts the session's start events, whoever caused them, so a recording begun by the test
    // itself is included.
    int recordingStarts() const { return int(session.events.count(QStringLiteral("start"))); }
};

} // namespace

// The data table of startFailures has a column of this type.
Q_DECLARE_METATYPE(RecordFlowDialog::Kind)

class TestRecordFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void repeatedTapsWhileTheSheetIsUpStartOneRecording()
    {
        // GIVEN the privacy sheet is up after a first tap
        FlowBench bench;
        bench.holdSheet = true;
        RecordFlow &flow = bench.make();
        auto first = launch(flow.onRecordTap());
        // Gives the flow a chance to reach the held sheet, where it waits and reports busy.
        QCoreApplication::processEvents();
        QVERIFY(flow.busy());

        // WHEN record is pressed again, twice, and the start request comes in
        auto second = launch(flow.onRecordTap());
        // The other way in, with no task to look at here; that it did nothing shows in the counts
        // at the end.
        flow.recordTap();
        auto third = launch(flow.onRecordTap());
        // Neither later tap waits for the sheet: both are done on launch, without a turn of the
        // event loop.
        QVERIFY(second->done);
        QVERIFY(third->done);
        // Releases the first tap, the one run that is still open.
        emit bench.sheetGate.answered();
        bench.run(first);

        // THEN one sheet was shown and one recording started
        QCOMPARE(bench.sheets, 1);
        QCOMPARE(bench.recordingStarts(), 1);
        QCOMPARE(bench.session.session->state().status, RecordingStatus::recording);
        // The guard is lifted once the run ends, or the button would stay dead after one
        // recording.
        QVERIFY(!flow.busy());
    }

    void recorderExpandsOnlyOnNarrowWindows_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("expands");
        // The boundary is 600: at 599 the recorder expands, at exactly 600 it no longer does.
        QTest::newRow("599 wide") << 599.0 << 1;
        QTest::newRow("600 wide") << 600.0 << 0;
        QTest::newRow("1200 wide") << 1200.0 << 0;
    }

    void recorderExpandsOnlyOnNarrowWindows()
    {
        QFETCH(double, width);
        QFETCH(int, expands);
        FlowBench bench;
        bench.make(width);
        bench.tap();
        QCOMPARE(bench.recordingStarts(), 1);
        QCOMPARE(bench.expands, expands);
    }

    void guestLimit_data()
    {
        QTest::addColumn<bool>("guest");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("starts");

        // 0 switches the limit off, so 12 notes still pass. Otherwise the limit is reached at
        // equality: 2 of 3 starts, 3 of 3 does not.
        QTest::newRow("limit 0 means none") << true << 0 << 12 << true;
        QTest::newRow("3 with 2 notes") << true << 3 << 2 << true;
        QTest::newRow("3 with 3 notes") << true << 3 << 3 << false;
        QTest::newRow("3 with 4 notes") << true << 3 << 4 << false;
        // The same 3 of 3 that stops a guest does not stop anyone else.
        QTest::newRow("not a guest") << false << 3 << 3 << true;
    }

    void guestLimit()
    {
        QFETCH(bool, guest);
        QFETCH(int, limit);
        QFETCH(int, notes);
        QFETCH(bool, starts);

        FlowBench bench;
        bench.guest = guest;
        bench.guestLimit = limit;
        bench.notesThisMonth = notes;
        bench.make();
        bench.tap();
        QCOMPARE(bench.recordingStarts(), starts ? 1 : 0);
        // The callback gets the limit itself, not the number of notes: with 4 notes and a limit of
        // 3 it receives 3.
        QCOMPARE(bench.limitsShown, starts ? QList<int>{} : QList<int>{limit});
        // Stopped before anything else: no sheet either.
        QCOMPARE(bench.sheets, starts ? 1 : 0);
    }

    void startFailures_data()
    {
        QTest::addColumn<bool>("micAllowed");
        QTest::addColumn<int>("failingStart");
        QTest::addColumn<bool>("noInputDevice");
        QTest::addColumn<RecordFlowDialog::Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("withCancel");

        // This prompt has a single button, and it is the confirming one that reads Cancel;
        // withCancel is about a second button.
        QTest::newRow("refused microphone") << false << -1 << false << RecordFlowDialog::Kind::micAccess
                                            << "Microphone Access Required" << "Cancel" << false;
        // This row and the next fail the same start and differ only in noInputDevice, which
        // decides between the two prompts.
        QTest::newRow("busy microphone") << true << 0 << false << RecordFlowDialog::Kind::unableToStart
                                         << "Unable to Start Recording" << "OK" << false;
        // Nothing holds a microphone that is not there: no other app is blamed.
        QTest::newRow("no microphone") << true << 0 << true << RecordFlowDialog::Kind::noMicrophone
                                       << "No microphone found" << "OK" << false;
    }

    void startFailures()
    {
        QFETCH(bool, micAllowed);
        QFETCH(int, failingStart);
        QFETCH(bool, noInputDevice);
        QFETCH(RecordFlowDialog::Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, confirm);
        QFETCH(bool, withCancel);

        FlowBench bench;
        bench.session.micAllowed = micAllowed;
        bench.session.failingStart = failingStart;
        bench.session.noInputDevice = noInputDevice;
        RecordFlow &flow = bench.make(400);
        bench.tap();

        QCOMPARE(bench.dialogs.size(), 1);
        const RecordFlowDialog &dialog = bench.dialogs.first();
        QCOMPARE(dialog.kind, kind);
        QCOMPARE(dialog.title, title);
        // Compared in both directions: the busy prompt has to mention another app and the other
        // two must not.
        QCOMPARE(dialog.message.contains(QStringLiteral("another app")), kind == RecordFlowDialog::Kind::unableToStart);
        QCOMPARE(dialog.confirmLabel, confirm);
        QCOMPARE(!dialog.cancelLabel.isEmpty(), withCancel);
        // The options map is a second form of the same fact, so it has to agree with cancelLabel.
        QCOMPARE(dialog.confirmOptions().value(QStringLiteral("showCancel")).toBool(), withCancel);
        QCOMPARE(bench.session.session->state().status, RecordingStatus::idle);
        // The window is narrow, so a start that worked would have expanded the recorder; a failed
        // one must leave it alone.
        QCOMPARE(bench.expands, 0);
        // Confirming a refusal that is not for good opens nothing.
        flow.dialogAnswered(int(dialog.kind), true);
        QCOMPARE(bench.settingsOpened, 0);
        // The flow is over once the prompt is up: the next tap runs again.
        QVERIFY(!flow.busy());
    }

    void aFailedStartIsLoggedUnderTheFlowsTag()
    {
        QStringList lines;
        setLogSink([&lines](const QString &line) { lines << line; });
        FlowBench bench;
        bench.session.failingStart = 0;
        bench.make(400);
        bench.tap();
        // The sink refers to a local list, so it is removed before the checks, which may leave the
        // function early.
        setLogSink({});

        const QStringList flowLines = lines.filter(QStringLiteral("starting the recording failed"));
        // One failure gives one such line, and the prefix check below ties it to the flow rather
        // than to the session.
        QCOMPARE(flowLines.size(), 1);
        QVERIFY2(flowLines.first().startsWith(QStringLiteral("[RecordFlow] ")), qPrintable(flowLines.first()));
    }

    void accessDialogForms_data()
    {
        QTest::addColumn<bool>("forGood");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("confirmKind");
        QTest::addColumn<QString>("cancel");

        QTest::newRow("refused") << false
                                 << "Corvella needs microphone access to record voice notes. Please grant permission and try again."
                                 << "Cancel" << 1 << QString();
        // Only this form has two buttons: the confirming one leads to the settings, and Cancel
        // becomes the separate label.
        QTest::newRow("refused for good") << true
                                          << "Microphone access has been denied. Please enable it in your device settings to record."
                                          << "Open Settings" << 0 << "Cancel";
    }

    void accessDialogForms()
    {
        QFETCH(bool, forGood);
        QFETCH(QString, message);
        QFETCH(QString, confirm);
        QFETCH(int, confirmKind);
        QFETCH(QString, cancel);

        // The dialog is built from the flag alone, so no bench is needed to check its wording.
        const RecordFlowDialog dialog = micAccessDialog(forGood);
        QCOMPARE(dialog.title, QStringLiteral("Microphone Access Required"));
        QCOMPARE(dialog.message, message);
        QCOMPARE(dialog.confirmLabel, confirm);
        QCOMPARE(dialog.cancelLabel, cancel);
        const QVariantMap options = dialog.confirmOptions();
        QCOMPARE(options.value(QStringLiteral("confirmKind")).toInt(), confirmKind);
        // showCancel follows from whether there is a cancel label, so an empty string in the table
        // means one button.
        QCOMPARE(options.value(QStringLiteral("showCancel")).toBool(), !cancel.isEmpty());
    }

    void openSettingsOnlyAfterARefusalForGood_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("opened");
        QTest::newRow("for good, Open Settings") << int(RecordFlowDialog::Kind::micAccessDeniedForGood) << true << 1;
        QTest::newRow("for good, Cancel") << int(RecordFlowDialog::Kind::micAccessDeniedForGood) << false << 0;
        // The one button of this prompt reads Cancel yet answers as confirmed, so confirmed alone
        // must not open the settings; the kind has to be right too.
        QTest::newRow("refused, Cancel") << int(RecordFlowDialog::Kind::micAccess) << true << 0;
        QTest::newRow("busy, OK") << int(RecordFlowDialog::Kind::unableToStart) << true << 0;
    }

    void openSettingsOnlyAfterARefusalForGood()
    {
        QFETCH(int, kind);
        QFETCH(bool, confirmed);
        QFETCH(int, opened);
        FlowBench bench;
        // The answer is handled from the kind passed in, with no prompt shown beforehand.
        bench.make().dialogAnswered(kind, confirmed);
        QCOMPARE(bench.settingsOpened, opened);
    }

    void decliningTheSheetStartsNothing()
    {
        FlowBench bench;
        bench.sheetAnswer = false;
        bench.make(400);
        bench.tap();
        QCOMPARE(bench.sheets, 1);
        QCOMPARE(bench.recordingStarts(), 0);
        // Declining is a choice, not a failure, so no prompt follows.
        QVERIFY(bench.dialogs.isEmpty());
        QCOMPARE(bench.expands, 0);
    }

    void heldWorkIsBroughtForward_data()
    {
        QTest::addColumn<QString>("work");
        QTest::newRow("\"Not saved yet\"") << "bytes";
        QTest::newRow("chunk session left on disk") << "chunks";
        QTest::newRow("discard question") << "discard";
        QTest::newRow("recovery offer") << "recovery";
    }

    void heldWorkIsBroughtForward()
    {
        QFETCH(QString, work);
        // GIVEN the recorder holds work that is not saved, on a wide window
        FlowBench bench;
        // Used by the recovery row alone; the other rows keep the panel bench's notifier.
        FlowTranscription recovery;
        std::shared_ptr<ChunkManager> leftOver;
        if (work == QLatin1String("bytes")) {
            // The failing upsert leaves the panel holding the bytes, which the error title
            // confirms before the tap is tried.
            bench.panelBench.upsertFails = true;
            awaitTask(bench.panel->saver().saveAsVoiceMemo(QByteArray(4096, 'a'), false, 12.0));
            QCOMPARE(bench.panel->errorTitleText(), QStringLiteral("Not saved yet"));
        } else if (work == QLatin1String("chunks")) {
            ChunkSessionEnvironment environment;
            // The leftover chunks live in the bench's own folder, not in the system's temporary
            // one.
            environment.temporaryFolder = [&bench] { return bench.session.dir.path(); };
            leftOver = std::make_shared<ChunkManager>(environment);
            QVERIFY(bench.panel->saver().holdUnsavedSession(leftOver));
        } else if (work == QLatin1String("discard")) {
            // A real one-second recording, finished through the saver, is what raises the discard
            // question.
            bench.session.finish(bench.session.session->startRecording());
            bench.session.runFor(1s);
            bench.session.finish(bench.panel->saver().finishAndProcess());
            QVERIFY(bench.panel->discardQuestion());
        } else {
            TranscriptionState offered;
            offered.step = TranscriptionStep::error;
            offered.errorMessage = QStringLiteral("Some parts failed");
            // The offer needs both the error step and this flag to be set up, and then has to
            // reach the bench before make() below.
            offered.partialRecoverable = true;
            recovery.set(offered);
            bench.transcription = &recovery;
        }
        const TranscriptionState before = bench.transcription->state();
        // The discard row has already recorded once, so the tap is judged by the difference and
        // not by a count of 0.
        const int startsBefore = bench.recordingStarts();
        // At this width an ordinary start does not expand the recorder, so the single expand
        // checked below can only come from the held work.
        bench.make(1200);

        // WHEN record is pressed
        bench.tap();

        // THEN the recorder comes forward, nothing starts and what it shows is kept
        QCOMPARE(bench.expands, 1);
        QCOMPARE(bench.recordingStarts(), startsBefore);
        QCOMPARE(bench.sheets, 0);
        // Compares the whole state, so a recovery offer that was cleared or altered by the tap
        // would show.
        QCOMPARE(bench.transcription->state(), before);
    }

    void aRunningCheckEndsBeforeTheRecordingStarts()
    {
        // GIVEN the microphone check is capturing
        FlowBench bench;
        // The check is started outside the flow, as if the user had left it running before
        // pressing record.
        awaitTask(bench.check.start());
        QVERIFY(bench.check.capturing());
        bench.make(400);

        // WHEN record is pressed
        bench.tap();

        // THEN the check's capture ended before the recording's began
        QVERIFY(!bench.check.live);
        // One stop, so the flow doesn't end the check a second time.
        QCOMPARE(bench.check.stops, 1);
        const qsizetype ended = bench.session.events.indexOf(QStringLiteral("check ended"));
        const qsizetype started = bench.session.events.indexOf(QStringLiteral("start"));
        // indexOf gives -1 for a missing event, and -1 would pass the comparison below. A missing
        // start needs no check of its own, since no index is less than -1.
        QVERIFY(ended >= 0);
        QVERIFY2(ended < started, qPrintable(bench.session.events.join(QStringLiteral(", "))));
        QCOMPARE(bench.session.session->state().status, RecordingStatus::recording);
    }

    void aRunningTranscriptionIsCancelledBeforeTheSheet()
    {
        FlowBench bench;
        FlowTranscription running;
        TranscriptionState transcribing;
        transcribing.step = TranscriptionStep::transcribing;
        running.set(transcribing);
        bench.transcription = &running;
        // Declining keeps the recording itself out of the picture, so the cancelled transcription
        // can't be explained by a start.
        bench.sheetAnswer = false;
        bench.make();
        bench.tap();
        // Declined, yet the transcription was already stopped.
        QCOMPARE(bench.sheets, 1);
        // The step is back at idle, not at error: the cancelled run leaves nothing for the panel
        // to report.
        QCOMPARE(running.state().step, TranscriptionStep::idle);
    }
};

// The flow runs without a window; its width is given as a number, and run() turns the event loop
// by hand.
QTEST_GUILESS_MAIN(TestRecordFlow)
#include "tst_record_flow.moc"
