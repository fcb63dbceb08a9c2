#include "core/l10n/current_app_locale.h"
#include "features/recording/dock/recording_dock_model.h"
#include "view_bench.h"

#include <QtTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// The dock's model over the panel of a scripted recording session in fake time, on a 1000-wide window.
struct DockBench : ViewBench
{
    RecordingDockModel dock;

    DockBench()
        : ViewBench(true)
    {
        dock.setControllerObject(panel.get());
        dock.setWidth(1000);
    }

    // A take four seconds in.
    void start()
    {
        ViewBench::start();
        recording.runFor(std::chrono::seconds(4));
    }

    RecordingStatus status() const { return recording.session->state().status; }

    // Runs fake time until the session reaches the status.
    void runUntil(RecordingStatus wanted)
    {
        for (int i = 0; i < 200 && status() != wanted; ++i)
            recording.runFor(std::chrono::milliseconds(50));
    }
};

} // namespace

// The dock's own state over a real panel: the inline discard question, Space on the bar, and the toggle.
class TestRecordingDockModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    void keepReturnsToTheTakeUntouched()
    {
        DockBench dock;
        dock.start();
        QCOMPARE(dock.dock.barKind(), u"recording"_qs);

        dock.dock.askDiscard();
        QCOMPARE(dock.dock.barKind(), u"discard"_qs);
        dock.dock.keepRecording();

        QCOMPARE(dock.dock.barKind(), u"recording"_qs);
        QCOMPARE(dock.status(), RecordingStatus::recording);
        QVERIFY(dock.bench.confirmTitles.isEmpty());
    }

    void discardThrowsTheTakeAwayWithoutADialog()
    {
        DockBench dock;
        dock.start();
        dock.dock.askDiscard();

        dock.dock.discardNow();
        dock.runUntil(RecordingStatus::idle);

        QCOMPARE(dock.status(), RecordingStatus::idle);
        QVERIFY(dock.bench.confirmTitles.isEmpty());
        QVERIFY(dock.bench.rows.isEmpty());
        QVERIFY(!dock.dock.confirmingDiscard());
        QVERIFY(!dock.dock.shown());
    }

    void theQuestionEndsWithTheTakeHoweverItEnds()
    {
        // GIVEN the inline discard question over a running take
        DockBench dock;
        dock.start();
        dock.dock.askDiscard();
        QVERIFY(dock.dock.confirmingDiscard());

        // WHEN the menu asks the take to finish
        dock.finishRequest.bump();
        dock.runUntil(RecordingStatus::idle);

        // THEN the take was saved, and the question is gone
        QCOMPARE(dock.status(), RecordingStatus::idle);
        QVERIFY(!dock.dock.confirmingDiscard());
        QTRY_VERIFY(!dock.bench.rows.isEmpty());

        // AND a take shown next opens on its recording bar, not on the question
        RecordingState next = dock.recording.session->state();
        next.status = RecordingStatus::recording;
        dock.recording.session->setState(next);
        dock.transcription.setStep(TranscriptionStep::idle);
        QCOMPARE(dock.dock.barKind(), u"recording"_qs);
    }

    void discardIsOnlyAskedDuringATake()
    {
        DockBench dock;
        dock.dock.askDiscard();
        QVERIFY(!dock.dock.confirmingDiscard());
    }

    void spaceTogglesPause_data()
    {
        QTest::addColumn<bool>("stalled");
        QTest::newRow("a live microphone") << false;
        QTest::newRow("a stalled microphone") << true;
    }

    void spaceTogglesPause()
    {
        QFETCH(bool, stalled);
        DockBench dock;
        dock.start();
        if (stalled) {
            RecordingState state = dock.recording.session->state();
            state.captureStalled = true;
            dock.recording.session->setState(state);
        }
        QVERIFY(dock.dock.bar().value(u"pauseEnabled"_qs).toBool());

        QVERIFY(dock.dock.handleKey(Qt::Key_Space, true, false));
        dock.runUntil(RecordingStatus::paused);
        QCOMPARE(dock.status(), RecordingStatus::paused);

        // A held Space does not flap the take, and the release is not the bar's
        QVERIFY(dock.dock.handleKey(Qt::Key_Space, true, true));
        QVERIFY(!dock.dock.handleKey(Qt::Key_Space, false, false));
        QVERIFY(!dock.dock.handleKey(Qt::Key_Escape, true, false));
        dock.recording.runFor(std::chrono::milliseconds(200));
        QCOMPARE(dock.status(), RecordingStatus::paused);

        QVERIFY(dock.dock.handleKey(Qt::Key_Space, true, false));
        dock.runUntil(RecordingStatus::recording);
        QCOMPARE(dock.status(), RecordingStatus::recording);
    }

    void toggleOpensAndClosesTheDetails()
    {
        DockBench dock;
        dock.dock.setWidth(700);
        dock.start();
        QCOMPARE(dock.dock.details(), u"none"_qs);
        QCOMPARE(dock.dock.toggleText(), u"Open the recorder"_qs);

        dock.dock.toggleDetails();
        QVERIFY(dock.panel->expanded());
        QCOMPARE(dock.dock.details(), u"recorder"_qs);
        QCOMPARE(dock.dock.toggleText(), u"Hide"_qs);

        // Widening to the one-row form hides the details but keeps them open for later.
        dock.dock.setWidth(900);
        QCOMPARE(dock.dock.details(), u"none"_qs);
        QVERIFY(dock.panel->expanded());

        dock.dock.setWidth(700);
        dock.dock.toggleDetails();
        QVERIFY(!dock.panel->expanded());
        QCOMPARE(dock.dock.details(), u"none"_qs);
    }
};

QTEST_GUILESS_MAIN(TestRecordingDockModel)
#include "tst_recording_dock_model.moc"
