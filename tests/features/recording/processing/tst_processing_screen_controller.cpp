/*
 * Tests the processing screen's controller without a screen: a driven transcription supplies the
 * steps, and a fake clock supplies the time. init() builds a fresh controller and its dependencies
 * for each test function and data row, and cleanup() takes them down with the controller first.
 * Tests set a step or call advance(), then read the texts, flags and count of closed pages. Time
 * reaches the controller in two ways, through the `now` callback and through the timers, and
 * advance() keeps the two together.
 */
#include "fake_timers.h"

#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "domain/capture/processing_requests.h"
#include "features/recording/processing/processing_screen_controller.h"
#include "domain/transcription/recording/transcription_notifier.h"

#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// A transcription whose state the test sets, standing in for a running append.
class DrivenTranscription : public TranscriptionNotifier
{
public:
    DrivenTranscription() : TranscriptionNotifier(TranscriptionServices{}) {}
    using TranscriptionNotifier::setState;

    // Starts from the current state, so fields not set here keep their values. Any step but idle
    // is marked as appending, which makes it look like a run belonging to this screen.
    void step(TranscriptionStep step, const QString &status = {}, std::optional<QString> noteId = std::nullopt)
    {
        TranscriptionState next = state();
        next.step = step;
        next.statusMessage = status;
        next.noteId = std::move(noteId);
        next.appending = step != TranscriptionStep::idle;
        setState(next);
    }
};

} // namespace

// The processing screen's logic on a fake clock: the elapsed time, the rotating lines and tips, and how the
// screen ends.
class TestProcessingScreenController : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrivenTranscription> m_transcription;
    std::unique_ptr<FakeTimers> m_timers;
    // init() does not reset this, so a test starts at whatever time the one before it reached.
    // That works because the elapsed text counts from the start of the screen, not from zero.
    std::chrono::milliseconds m_now{100000};
    std::unique_ptr<ProcessingRequests> m_requests;
    ProcessingRequest *m_request = nullptr;
    std::unique_ptr<MotionPreference> m_motion;
    int m_pagesClosed = 0;
    std::unique_ptr<ProcessingScreenController> m_controller;

    // Moves in steps of 100 ms, setting the clock before firing the timers so that a timer's
    // callback reads the current time. An amount that is not a multiple of 100 ms is rounded up:
    // 250 ms takes three steps and moves 300 ms.
    void advance(std::chrono::milliseconds by)
    {
        for (auto left = by; left > 0ms; left -= 100ms) {
            m_now += 100ms;
            m_timers->advance(100ms);
        }
    }

private slots:
    void init()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        m_transcription = std::make_unique<DrivenTranscription>();
        m_timers = std::make_unique<FakeTimers>();
        m_requests = std::make_unique<ProcessingRequests>();
        m_request = m_requests->add(QByteArray("audio"), 4, Note());
        m_motion = std::make_unique<MotionPreference>(false);
        m_pagesClosed = 0;
        m_controller = std::make_unique<ProcessingScreenController>();
        // The controller receives references, pointers and callbacks into this fixture, so
        // everything it uses is created above, before it is attached.
        m_controller->attach(ProcessingScreenController::Deps{
            .transcription = *m_transcription,
            .request = m_request,
            .selectedLanguage = [] { return QStringLiteral("en"); },
            .selectedStyleId = [] { return std::optional<QString>(); },
            .closePage = [this] { ++m_pagesClosed; },
            .motion = m_motion.get(),
            .now = [this] { return m_now; },
            .timers = m_timers->factory(),
        });
    }

    void cleanup()
    {
        // The controller goes before the requests because it was given a pointer to one of them.
        m_controller.reset();
        m_requests.reset();
        setCurrentAppLocale(std::nullopt);
    }

    void elapsedTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "0:00";
        QTest::newRow("seven seconds") << 7 << "0:07";
        // Seconds are padded to two digits and minutes are not: 65 s is one minute and five
        // seconds, giving 1:05.
        QTest::newRow("a minute and five seconds") << 65 << "1:05";
        QTest::newRow("ten minutes") << 600 << "10:00";
    }
    void elapsedTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        advance(std::chrono::seconds(seconds));
        QCOMPARE(m_controller->elapsedText(), text);
    }

    // The tip moves on every 5 s and is the first again after 30 s; only the first three tips light a dot.
    void tipsTurnEveryFiveSeconds()
    {
        QList<int> indices;
        QList<int> dots;
        // Seven readings are taken at 0, 5, 10 and so on up to 30 s, with no advance after the
        // last. The seventh shows the wrap from the sixth tip, index 5, back to index 0.
        for (int i = 0; i < 7; ++i) {
            indices << m_controller->tipIndex();
            dots << m_controller->highlightedDot();
            if (i < 6)
                advance(5s);
        }
        QCOMPARE(indices, (QList<int>{0, 1, 2, 3, 4, 5, 0}));
        // A value of -1 means that no dot is lit, as for the tips at indices 3 to 5.
        QCOMPARE(dots, (QList<int>{0, 1, 2, -1, -1, -1, 0}));
        QCOMPARE(m_controller->tipText(), QStringLiteral("You can chat with AI about your notes in the AI tab."));
    }

    void statusLine_data()
    {
        QTest::addColumn<TranscriptionStep>("step");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("lines");
        // Each rotating row ends with its first line again to show the wrap: four messages here
        // come round after 10 s, and the five for refining after 12.5 s.
        QTest::newRow("transcribing without a status")
            << TranscriptionStep::transcribing << QString()
            << QStringList{"Listening carefully…", "Picking up every word…", "Capturing your thoughts…",
                           "Processing speech…", "Listening carefully…"};
        QTest::newRow("refining without a status")
            << TranscriptionStep::refining << QString()
            << QStringList{"Structuring your thoughts…", "Polishing the language…", "Applying your style…",
                           "Almost there…", "Adding the finishing touches…", "Structuring your thoughts…"};
        // The second reading, 2.5 s later, shows that a status given by the run does not rotate.
        QTest::newRow("the run's own status wins")
            << TranscriptionStep::refining << "Refining combined note..."
            << QStringList{"Refining combined note...", "Refining combined note..."};
    }
    // The line changes every 2.5 s through the step's messages, unless the run says where it is.
    void statusLine()
    {
        QFETCH(TranscriptionStep, step);
        QFETCH(QString, status);
        QFETCH(QStringList, lines);
        // No fake time has passed since the controller was attached, so the first reading falls at
        // the very start of the rotation.
        m_transcription->step(step, status);
        QStringList seen;
        for (int i = 0; i < lines.size(); ++i) {
            seen << m_controller->statusLine();
            advance(2500ms);
        }
        QCOMPARE(seen, lines);
    }

    void steps_data()
    {
        QTest::addColumn<TranscriptionStep>("step");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("animates");
        QTest::newRow("idle") << TranscriptionStep::idle << "" << "Preparing..." << true;
        QTest::newRow("transcribing") << TranscriptionStep::transcribing << "Step 1 of 2" << "Transcribing" << true;
        QTest::newRow("refining") << TranscriptionStep::refining << "Step 2 of 2" << "Refining" << true;
        // The note is left out on purpose: a completed step that names one would close the screen,
        // and the step's texts could not be read from an open one.
        QTest::newRow("completed without a note") << TranscriptionStep::completed << "Step 2 of 2" << "Complete!" << false;
        QTest::newRow("error") << TranscriptionStep::error << "" << "Error" << false;
    }
    void steps()
    {
        QFETCH(TranscriptionStep, step);
        QFETCH(QString, counter);
        QFETCH(QString, label);
        QFETCH(bool, animates);
        m_transcription->step(step);
        QCOMPARE(m_controller->stepCounter(), counter);
        QCOMPARE(m_controller->stepLabel(), label);
        QCOMPARE(m_controller->animate(), animates);
        // Reduced motion outranks the step, so even the rows that animate must stop.
        m_motion->setReduced(true);
        QVERIFY(!m_controller->animate());
    }

    // Completion closes the screen with true only when the state names the note.
    void completionClosesWithTrue()
    {
        m_transcription->step(TranscriptionStep::completed);
        QCOMPARE(m_pagesClosed, 0);
        QVERIFY(!m_request->isFinished());

        // The step is completed both times; only the note id is new, and it is what makes the
        // controller finish the request as appended and close the page.
        m_transcription->step(TranscriptionStep::completed, QStringLiteral("Appended!"), QStringLiteral("note-1"));

        QCOMPARE(m_pagesClosed, 1);
        QVERIFY(m_request->isFinished());
        QVERIFY(m_request->appended());
        QVERIFY(m_controller->isClosed());
        // Nothing ticks once the screen is closed.
        QCOMPARE(m_timers->pending(), size_t(0));
        // The append's end is the screen's alone: the recorder's views see nothing running or finished.
        QCOMPARE(m_transcription->state().step, TranscriptionStep::idle);
        QVERIFY(!m_transcription->state().appending);
        QCOMPARE(m_transcription->state().noteId, std::nullopt);
    }

    // Confirming Cancel stops the run and closes with false; until then it goes on.
    void cancelOnlyOnConfirmation()
    {
        m_transcription->step(TranscriptionStep::transcribing);
        advance(3s);
        QVERIFY(!m_controller->isClosed());
        QCOMPARE(m_controller->elapsedText(), QStringLiteral("0:03"));

        m_controller->confirmCancel();

        // The whole state is compared with a default one, so the cancel must clear every field
        // that the comparison covers, not just the step.
        QCOMPARE(m_transcription->state(), TranscriptionState{});
        QCOMPARE(m_pagesClosed, 1);
        QVERIFY(m_request->isFinished());
        QVERIFY(!m_request->appended());
        // Confirming again after the screen has closed must not ask for the page to be closed a
        // second time.
        m_controller->confirmCancel();
        QCOMPARE(m_pagesClosed, 1);
    }

    void errorView()
    {
        m_transcription->showError(QStringLiteral("No speech detected in the recording."));
        QVERIFY(m_controller->showsError());
        QCOMPARE(m_controller->errorMessage(), QStringLiteral("No speech detected in the recording."));
        TranscriptionState withoutMessage = m_transcription->state();
        // Only the message is removed and the step stays at error, so the controller has to fall
        // back on its general text.
        withoutMessage.errorMessage.reset();
        m_transcription->setState(withoutMessage);
        QCOMPARE(m_controller->errorMessage(), QStringLiteral("An unknown error occurred."));
        QVERIFY(!m_controller->isClosed());
    }
};

// The controller is tested without any window, so a core application is enough to run it.
QTEST_GUILESS_MAIN(TestProcessingScreenController)
#include "tst_processing_screen_controller.moc"
