// The recorder's import mode over a scripted import service and style picker: when the import card may open,
// which import a file starts, what leaving forgets, and how an accepted import's note is opened.

#include "core/recording_strip/recording_state.h"
#include "features/recording/import_mode/import_mode_controller.h"
#include "quiet_import_environment.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"

#include "await_task.h"
#include "coro/next_emission.h"
#include "recording_status_metatype.h"
#include "recording_panel_metatypes.h"
#include "optional_text_metatype.h"

#include <QtTest>

using namespace corvella;

namespace {

// An import source that handles no file: it writes down what the controller asks for and changes
// the state the controller reads. The state is changed before stateChanged is emitted, so a
// listener reads the new one.
class ScriptedImports : public RecorderImportSource
{
    Q_OBJECT
public:
    // Tests write to it directly, which emits nothing, so they do so before the controller is
    // made.
    RecorderImportState current;
    int resets = 0;
    int clears = 0;
    // The arguments of one startImport() call, kept in call order.
    struct Start
    {
        QString language;
        std::optional<QString> styleId;
        QString mode;
    };
    QList<Start> starts;

    RecorderImportState state() const override { return current; }
    std::optional<double> progressPercent(const QDateTime &) const override { return std::nullopt; }
    // Puts the whole state back to its default, whereas clearFile() drops the duration and leaves
    // the step alone. The separate counters show which of the two the controller chose.
    void reset() override
    {
        ++resets;
        current = {};
        emit stateChanged();
    }
    void clearFile() override
    {
        ++clears;
        current.durationSeconds.reset();
        emit stateChanged();
    }
    // Moves to validating, a step that importActive_data() lists as active, so an import counts as
    // under way as soon as this returns.
    void startImport(QString language, std::optional<QString> styleId, QString mode) override
    {
        starts << Start{language, styleId, mode};
        current.step = PanelImportStep::validating;
        emit stateChanged();
    }
};

// A picker that answers what the test says, possibly only when released.
class ScriptedPicker : public RefinementPicker
{
    Q_OBJECT
public:
    int shown = 0;
    // What the controller offered as the starting choice; pickerPresets() reads both presets.
    QString presetLanguage;
    std::optional<QString> presetStyle;
    // The choice that the picker rows of transcribe_data() expect back. Resetting it plays a user
    // who closes the picker without choosing.
    std::optional<RefinementChoices> answer = RefinementChoices{QStringLiteral("style-picked"), QStringLiteral("my")};
    // Keeps the picker open until released() is emitted, so a test can act while it is up.
    bool hold = false;

    // Notes the call and its presets before it can suspend, so a test may read them while the
    // picker is held. Without hold it runs to its end in one go.
    QCoro::Task<std::optional<RefinementChoices>> pickForTranscription(QString language,
                                                                     std::optional<QString> styleId) override
    {
        ++shown;
        presetLanguage = language;
        presetStyle = styleId;
        if (hold) {
            auto released = nextEmission(this, &ScriptedPicker::released);
            // False when this fake went away while the picker was held: touch nothing of it.
            if (!co_await released)
                co_return std::nullopt;
        }
        // Read after the wait, so a held picker gives the answer that is set at the time of its
        // release.
        co_return answer;
    }

signals:
    void released();
};

// A transcription notifier with default-made services, moved from step to step by the test instead
// of by a real run.
class DrivenTranscription : public TranscriptionNotifier
{
public:
    DrivenTranscription() : TranscriptionNotifier(TranscriptionServices{}) {}
    void setStep(TranscriptionStep step)
    {
        // Starts from a copy of the current state, so the fields other than the step keep their
        // values.
        TranscriptionState next = state();
        next.step = step;
        setState(next);
    }
};

// The recorder's parts, the app's answers and the view, each written down or answered from a value the test sets.
struct ImportBench final : ImportModeView
{
    RecordingStateNotifier recording;
    DrivenTranscription transcription;
    ScriptedImports imports;
    ScriptedPicker picker;
    AppConfig config = AppConfig::defaults();
    // Empty means that the guest limit is not reached. It may be set after the controller is made,
    // because the environment looks it up on each call.
    std::optional<int> reachedLimit;
    QString language = QStringLiteral("en");
    std::optional<QString> selectedStyle;
    std::optional<QString> profileStyle;
    std::optional<QString> activeNote;

    // What the controller told the view, in order. An empty list proves that the view was not
    // called.
    QList<int> limitsShown;
    QList<bool> expansions;
    QStringList routes;
    // Work put off to the next frame waits here until runNextFrame(), so a test can look at the
    // moment in between.
    QList<std::function<void()>> nextFrame;
    int refreshes = 0;
    bool refreshFails = false;
    // Declared after the parts it points to, so it is destroyed before them.
    std::unique_ptr<ImportModeController> controller;

    // Defined below BenchEnvironment, whose complete type it needs.
    ImportModeController &make();

    void showLimitReached(int limit) override { limitsShown << limit; }
    void setExpanded(bool expanded) override { expansions << expanded; }
    // The view stays mounted throughout, so work after a wait is not dropped for lack of a view.
    bool mounted() override { return true; }
    void afterNextFrame(std::function<void()> work) override { nextFrame << std::move(work); }

    void runNextFrame()
    {
        // Empties the queue before running it. Work that a step queues then belongs to the
        // following frame and does not change the list being walked.
        const auto work = std::exchange(nextFrame, {});
        for (const auto &step : work)
            step();
    }
};

// The app as the bench sets it up.
class BenchEnvironment final : public ImportModeEnvironment
{
public:
    explicit BenchEnvironment(ImportBench &bench)
        : m_bench(bench)
    {
    }

    // Read from the bench at the time of the call, as are the other settings, so a test can change
    // an answer halfway through.
    std::optional<int> reachedGuestLimit() override { return m_bench.reachedLimit; }
    AppConfig appConfig() override { return m_bench.config; }
    QString selectedLanguage() override { return m_bench.language; }
    std::optional<QString> selectedStyleId() override { return m_bench.selectedStyle; }
    std::optional<QString> profileDefaultStyleId() override { return m_bench.profileStyle; }
    // A fixed style, so that a test can tell a captured style from none.
    std::optional<CapturedStyle> captureStyle() override
    {
        return CapturedStyle{QStringLiteral("style-1"), QStringLiteral("Meeting")};
    }
    std::optional<QString> activeNoteId() override { return m_bench.activeNote; }
    // Counts the call before it may fail, so a failed refresh is counted too. The exception is
    // kept in the task and comes out where the task is awaited.
    QCoro::Task<bool> refreshNotes() override
    {
        ++m_bench.refreshes;
        if (m_bench.refreshFails)
            throw std::runtime_error("offline");
        co_return true;
    }
    void openRoute(QString route) override { m_bench.routes << route; }

private:
    // A reference and not a copy: changes made to the bench reach the controller, and the records
    // land where the test reads them.
    ImportBench &m_bench;
};

// Builds the controller over the bench's own parts, with the bench as its view. Tests call it once
// the starting state is set; a second call would replace the first controller.
ImportModeController &ImportBench::make()
{
    ImportModeParts parts{&recording, &transcription, &imports, &picker};
    controller = std::make_unique<ImportModeController>(parts, std::make_shared<BenchEnvironment>(*this), this);
    return *controller;
}

} // namespace

// Each test sets up its own bench, makes the controller, calls it and then reads the bench's
// records, so nothing carries over from one row or test to the next.
class TestImportMode : public QObject
{
    Q_OBJECT

private slots:
    // The card opens when there is no take, the transcription is idle and the import is idle or
    // picking. The refused rows each break one of these, and an error blocks as much as running
    // work does.
    void entering_data()
    {
        QTest::addColumn<RecordingStatus>("recording");
        QTest::addColumn<TranscriptionStep>("transcription");
        QTest::addColumn<PanelImportStep>("import");
        QTest::addColumn<bool>("importMode");

        using R = RecordingStatus;
        using T = TranscriptionStep;
        using I = PanelImportStep;
        QTest::newRow("nothing under way") << R::idle << T::idle << I::idle << true;
        QTest::newRow("a file chosen earlier") << R::idle << T::idle << I::picking << true;
        QTest::newRow("recording") << R::recording << T::idle << I::idle << false;
        QTest::newRow("paused") << R::paused << T::idle << I::idle << false;
        QTest::newRow("transcription running") << R::idle << T::transcribing << I::idle << false;
        QTest::newRow("transcription error") << R::idle << T::error << I::idle << false;
        QTest::newRow("import uploading") << R::idle << T::idle << I::uploading << false;
        QTest::newRow("import failed") << R::idle << T::idle << I::error << false;
    }

    void entering()
    {
        QFETCH(RecordingStatus, recording);
        QFETCH(TranscriptionStep, transcription);
        QFETCH(PanelImportStep, import);
        QFETCH(bool, importMode);

        ImportBench bench;
        RecordingState state;
        state.status = recording;
        bench.recording.setState(state);
        bench.transcription.setStep(transcription);
        bench.imports.current.step = import;
        ImportModeController &controller = bench.make();

        controller.enterImportMode();

        QCOMPARE(controller.importMode(), importMode);
        // Either way the recorder opens: on the card, or on what runs.
        QCOMPARE(bench.expansions, QList<bool>{true});
        QVERIFY(controller.expanded());
        // The language is captured on entering, here the bench's "en". "NONE" is what the
        // controller reports while nothing is captured.
        QCOMPARE(controller.capturedLanguage(), importMode ? QStringLiteral("en") : QStringLiteral("NONE"));
        // Entering must not reset the import, or a file chosen earlier would be lost.
        QCOMPARE(bench.imports.resets, 0);
    }

    void enteringAtTheGuestLimitChangesNothing()
    {
        ImportBench bench;
        bench.reachedLimit = 3;
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        QCOMPARE(bench.limitsShown, QList<int>{3});
        QVERIFY(!controller.importMode());
        // The limit is checked before the recorder opens. This differs from the refusals in
        // entering(), where it opens all the same.
        QVERIFY(bench.expansions.isEmpty());
    }

    void withoutADialogTheLimitIsSignalled()
    {
        // The provider's controller has no dialog of its own: the views show it on the signal.
        ImportBench bench;
        // Just the import source is given and no view is passed, so showLimitReached() cannot
        // carry the limit to anyone.
        ImportModeParts parts;
        parts.imports = &bench.imports;
        auto app = std::make_shared<QuietImportModeEnvironment>();
        app->reachedLimit = 2;
        ImportModeController bare(parts, app);
        // Has to exist before the call, because a spy records just what is emitted after it is set
        // up.
        QSignalSpy spy(&bare, &ImportModeController::limitReached);
        bare.enterImportMode();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 2);
        QVERIFY(!bare.importMode());
    }

    // An import is active from validating on, and stays so when completed or failed; picking and
    // extracting come too early. A transcription under way takes that away, as the last row shows.
    void importActive_data()
    {
        QTest::addColumn<TranscriptionStep>("transcription");
        QTest::addColumn<PanelImportStep>("import");
        QTest::addColumn<bool>("active");

        using T = TranscriptionStep;
        using I = PanelImportStep;
        QTest::newRow("idle") << T::idle << I::idle << false;
        QTest::newRow("picking") << T::idle << I::picking << false;
        QTest::newRow("extracting") << T::idle << I::extracting << false;
        QTest::newRow("validating") << T::idle << I::validating << true;
        QTest::newRow("processing") << T::idle << I::processing << true;
        QTest::newRow("completed") << T::idle << I::completed << true;
        QTest::newRow("error") << T::idle << I::error << true;
        QTest::newRow("processing under a transcription") << T::transcribing << I::processing << false;
    }

    void importActive()
    {
        QFETCH(TranscriptionStep, transcription);
        QFETCH(PanelImportStep, import);
        QFETCH(bool, active);
        ImportBench bench;
        bench.transcription.setStep(transcription);
        bench.imports.current.step = import;
        QCOMPARE(bench.make().isImportActive(), active);
    }

    // The summary is the default when the length is known, the configured minimum is above 0 and
    // the length reaches it: 200 and 180 pass against 180, while 100 does not. Otherwise the
    // picker is asked, and its answer goes into a simple import.
    void transcribe_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("summaryFrom");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<QString>>("style");

        // A typed empty value, because QTest wants a row's value to have the column's type, and a
        // bare std::nullopt has another.
        const std::optional<QString> none;
        QTest::newRow("200 s with the default") << 200.0 << 180 << false << "summary" << "ORIGINAL" << none;
        QTest::newRow("exactly 180 s") << 180.0 << 180 << false << "summary" << "ORIGINAL" << none;
        QTest::newRow("100 s") << 100.0 << 180 << true << "simple" << "my" << std::optional<QString>("style-picked");
        // 200 s would pass a minimum of 0, so this row shows that 0 switches the default off
        // instead of letting each file through.
        QTest::newRow("configuration 0") << 200.0 << 0 << true << "simple" << "my" << std::optional<QString>("style-picked");
        // A negative length is the table's sign for unknown; transcribe() then leaves the duration
        // unset.
        QTest::newRow("unknown length") << -1.0 << 180 << true << "simple" << "my" << std::optional<QString>("style-picked");
    }

    void transcribe()
    {
        QFETCH(double, duration);
        QFETCH(int, summaryFrom);
        QFETCH(bool, picker);
        QFETCH(QString, mode);
        QFETCH(QString, language);
        QFETCH(std::optional<QString>, style);

        // GIVEN the import card with a chosen file
        ImportBench bench;
        bench.config.summaryDefaultMinSeconds = summaryFrom;
        if (duration >= 0)
            bench.imports.current.durationSeconds = duration;
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        QVERIFY(controller.importMode());

        // WHEN Transcribe is pressed
        awaitTask(controller.startImportTranscription());

        // THEN one import starts in the expected mode, and the recorder follows it
        QCOMPARE(bench.picker.shown, picker ? 1 : 0);
        QCOMPARE(bench.imports.starts.size(), 1);
        QCOMPARE(bench.imports.starts.first().mode, mode);
        QCOMPARE(bench.imports.starts.first().language, language);
        QCOMPARE(bench.imports.starts.first().styleId, style);
        // The card closes once the import has started, and the recorder is marked as opened by
        // itself, not by the user.
        QVERIFY(!controller.importMode());
        QVERIFY(controller.autoOpened());
    }

    void closingThePickerKeepsTheCard()
    {
        ImportBench bench;
        bench.imports.current.durationSeconds = 100;
        // No answer means that the picker was closed. No import may start then, and the card must
        // stay for another try.
        bench.picker.answer.reset();
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        awaitTask(controller.startImportTranscription());
        QCOMPARE(bench.picker.shown, 1);
        QVERIFY(bench.imports.starts.isEmpty());
        QVERIFY(controller.importMode());
        QVERIFY(!controller.autoOpened());
    }

    // The style offered first is the selected one, then the profile's default, then none. An empty
    // language is offered as "ORIGINAL".
    void pickerPresets_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<QString>>("selected");
        QTest::addColumn<std::optional<QString>>("profile");
        QTest::addColumn<QString>("presetLanguage");
        QTest::addColumn<std::optional<QString>>("presetStyle");

        const std::optional<QString> none;
        QTest::newRow("selected style") << "fr" << std::optional<QString>("sel") << std::optional<QString>("prof") << "fr" << std::optional<QString>("sel");
        QTest::newRow("profile's default") << "fr" << none << std::optional<QString>("prof") << "fr" << std::optional<QString>("prof");
        QTest::newRow("no language, no style") << "" << none << none << "ORIGINAL" << none;
    }

    void pickerPresets()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<QString>, selected);
        QFETCH(std::optional<QString>, profile);
        QFETCH(QString, presetLanguage);
        QFETCH(std::optional<QString>, presetStyle);

        ImportBench bench;
        bench.language = language;
        bench.selectedStyle = selected;
        bench.profileStyle = profile;
        // Short enough for the picker to be asked; the presets are recorded only when that
        // happens.
        bench.imports.current.durationSeconds = 30;
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        awaitTask(controller.startImportTranscription());
        QCOMPARE(bench.picker.presetLanguage, presetLanguage);
        QCOMPARE(bench.picker.presetStyle, presetStyle);
    }

    void aSecondPressWhileThePickerIsUpStartsNothing()
    {
        ImportBench bench;
        bench.imports.current.durationSeconds = 30;
        // Holds the first call inside the picker, so the second press comes while the first is
        // still waiting.
        bench.picker.hold = true;
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        bool firstDone = false;
        // The lambda captures nothing and takes references as parameters. Parameters live on in
        // the coroutine's frame, while captures would go with the temporary lambda before the
        // coroutine resumes.
        [](ImportModeController &c, bool &done) -> QCoro::Task<> {
            auto first = c.startImportTranscription();
            co_await std::move(first);
            done = true;
        }(controller, firstDone);
        // This call has to return by itself while the picker is held; were it to ask the picker
        // too, it would wait for a release that comes later.
        awaitTask(controller.startImportTranscription());
        QCOMPARE(bench.picker.shown, 1);
        emit bench.picker.released();
        // Lets the event loop run until the first call has finished. That must happen before the
        // slot ends, since the coroutine refers to the local controller and flag.
        QTRY_VERIFY(firstDone);
        QCOMPARE(bench.imports.starts.size(), 1);
    }

    void transcribingAtTheGuestLimit()
    {
        ImportBench bench;
        bench.imports.current.durationSeconds = 200;
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        // Reached after the card was opened, so the limit has to be checked again when Transcribe
        // is pressed. The 200 s file rules out the picker as the reason that nothing starts.
        bench.reachedLimit = 3;
        awaitTask(controller.startImportTranscription());
        QCOMPARE(bench.imports.clears, 1);
        QVERIFY(bench.imports.starts.isEmpty());
        QVERIFY(!controller.importMode());
        QCOMPARE(bench.limitsShown, QList<int>{3});
    }

    void leavingResetsTheImportAndForgetsTheCapture()
    {
        ImportBench bench;
        bench.imports.current.durationSeconds = 30;
        ImportModeController &controller = bench.make();
        controller.enterImportMode();
        QCOMPARE(controller.capturedLanguage(), QStringLiteral("en"));
        QVERIFY(controller.capturedStyle());

        controller.exitImportMode();

        QCOMPARE(bench.imports.resets, 1);
        // The default state again, so the chosen file's duration is gone as well.
        QCOMPARE(bench.imports.current, RecorderImportState{});
        QVERIFY(!controller.importMode());
        QVERIFY(!controller.expanded());
        // The list also holds the true from entering, so the last entry is the one that belongs to
        // leaving.
        QCOMPARE(bench.expansions.last(), false);
        QCOMPARE(controller.capturedLanguage(), QStringLiteral("NONE"));
        QVERIFY(!controller.capturedStyle());
    }

    // The route is opened unless the accepted note is the one already open; having no note open
    // counts as a different one.
    void openingAnAcceptedNote_data()
    {
        QTest::addColumn<std::optional<QString>>("open");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("another note open") << std::optional<QString>("n-other") << QStringList{"/note/n-1"};
        QTest::newRow("no note open") << std::optional<QString>() << QStringList{"/note/n-1"};
        QTest::newRow("already open") << std::optional<QString>("n-1") << QStringList{};
    }

    void openingAnAcceptedNote()
    {
        QFETCH(std::optional<QString>, open);
        QFETCH(QStringList, routes);
        ImportBench bench;
        bench.activeNote = open;
        ImportModeController &controller = bench.make();

        controller.openAcceptedImportNote(QStringLiteral("n-1"));

        QCOMPARE(controller.openedImportNoteId(), std::optional<QString>(QStringLiteral("n-1")));
        QVERIFY(controller.userMinimised());
        // The card was not opened in this test, so the collapse is the one change the view hears
        // of.
        QCOMPARE(bench.expansions, QList<bool>{false});
        QCOMPARE(bench.refreshes, 1);
        // Navigation waits for the frame after the collapse.
        QVERIFY(bench.routes.isEmpty());
        // Runs the work put off by the controller. With n-1 already open the routes must stay
        // empty even now.
        bench.runNextFrame();
        QCOMPARE(bench.routes, routes);
    }

    void aFailedRefreshIsLoggedUnderTheControllersTag()
    {
        QStringList lines;
        // The sink keeps a reference to the local list, so it must not outlive this slot.
        setLogSink([&lines](const QString &line) { lines << line; });
        ImportBench bench;
        bench.refreshFails = true;
        bench.make().openAcceptedImportNote(QStringLiteral("n-1"));
        // Removed before the checks, because a failing one returns at once and would leave the
        // sink pointing at a list that is gone.
        setLogSink({});

        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("[ImportMode] refreshing the notes failed")), qPrintable(lines.first()));
    }
};

// The application object made here provides the event loop that the waiting tests need, without a
// window system.
QTEST_GUILESS_MAIN(TestImportMode)
#include "tst_import_mode.moc"
