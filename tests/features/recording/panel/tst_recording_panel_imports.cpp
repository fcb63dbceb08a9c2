// The recorder panel over a scripted audio import and import mode: the mode the import gives the panel, the
// note an accepted or finished import opens, the card closing when the import goes back to nothing, and the
// questions before a failed or running import is let go of.

#include "features/recording/panel/panel_import_mode.h"
#include "features/recording/panel/panel_texts.h"
#include "panel_bench.h"

#include "await_task.h"
#include "recording_panel_metatypes.h"

#include <QtTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// An import source that does no work: a test puts it into any state with move(), and the calls the
// panel makes on it are counted.
class ScriptedImports : public RecorderImportSource
{
    Q_OBJECT
public:
    RecorderImportState current;
    bool retryable = false;
    int resets = 0;
    int cancels = 0;
    int retries = 0;

    // The state is stored before the signal goes out, because a listener reads it back through
    // state() while handling the signal.
    void move(RecorderImportState next)
    {
        current = std::move(next);
        emit stateChanged();
    }

    RecorderImportState state() const override { return current; }
    std::optional<double> progressPercent(const QDateTime &) const override { return std::nullopt; }
    // Goes back to a default state and signals it, so the panel hears the result of its own
    // request just as it hears a scripted step.
    void reset() override
    {
        ++resets;
        move({});
    }
    void clearFile() override {}
    void startImport(QString, std::optional<QString>, QString) override {}
    // Counted apart from reset(), so a test can tell an abandoned import from a finished one that
    // was let go of, though both end in the default state.
    void cancelImport() override
    {
        ++cancels;
        move({});
    }
    bool canRetryImport() const override { return retryable; }
    // Only counted; the state stays as it was, so a retry does not move the panel by itself.
    void retryImport() override { ++retries; }
};

// Notes what the panel asks of its import mode; the card opens and closes as a real one would.
class NotedImportMode : public PanelImportMode
{
    Q_OBJECT
public:
    bool shown = false;
    QStringList accepted;
    int transcribes = 0;
    // The note this import has already opened. It is what keeps a finished import from opening the
    // same note twice.
    std::optional<QString> opened;

    bool importMode() const override { return shown; }
    void enterImportMode() override { show(true); }
    void exitImportMode() override { show(false); }
    void startTranscription() override { ++transcribes; }
    // Asks the panel to collapse but leaves the card's own flag alone and does not emit changed().
    void openAcceptedImportNote(const QString &noteId) override
    {
        accepted << noteId;
        opened = noteId;
        emit expansionRequested(false);
    }
    const std::optional<QString> &openedImportNoteId() const override { return opened; }
    void forgetOpenedImportNote() override { opened.reset(); }

private:
    // The flag is set before either signal, so a listener asking importMode() gets the new value.
    void show(bool value)
    {
        shown = value;
        emit expansionRequested(value);
        emit changed();
    }
};

// Builds a state whose flags agree with its step: a file for every step but idle, a job only while
// processing. For example, at(PanelImportStep::processing) has both and no note id, while
// at(PanelImportStep::idle) has neither.
RecorderImportState at(PanelImportStep step, std::optional<QString> noteId = std::nullopt)
{
    RecorderImportState state;
    state.step = step;
    state.noteId = std::move(noteId);
    state.hasFile = step != PanelImportStep::idle;
    state.hasJob = step == PanelImportStep::processing;
    state.durationSeconds = 42;
    return state;
}

// A panel wired to the scripted import and import mode. The panel is declared last and so
// destroyed first, while the objects its services point to are still alive.
struct ImportPanel
{
    PanelBench bench;
    ScriptedImports imports;
    NotedImportMode importMode;
    std::unique_ptr<RecordingPanelController> panel;

    ImportPanel()
    {
        // Starts from the bench's usual services and replaces only the two import ones; this must
        // happen before the controller is built from them.
        RecordingPanelServices services = bench.services();
        services.imports = &imports;
        services.importMode = &importMode;
        panel = std::make_unique<RecordingPanelController>(services);
    }
};

} // namespace

// Each test, and each data row, builds its own ImportPanel, so counters and scripted states start
// fresh.
class TestRecordingPanelImports : public QObject
{
    Q_OBJECT

private slots:
    void importStepGivesThePanelMode_data()
    {
        QTest::addColumn<PanelImportStep>("step");
        QTest::addColumn<PanelMode>("mode");
        // Picking and extracting leave the panel idle even though the scripted state already has a
        // file: the step decides the mode, not the file.
        QTest::newRow("a file being picked shows nothing") << PanelImportStep::picking << PanelMode::idle;
        QTest::newRow("a video's audio being taken out shows nothing") << PanelImportStep::extracting << PanelMode::idle;
        QTest::newRow("checked") << PanelImportStep::validating << PanelMode::processing;
        QTest::newRow("uploading") << PanelImportStep::uploading << PanelMode::processing;
        QTest::newRow("transcribed by the server") << PanelImportStep::processing << PanelMode::processing;
        QTest::newRow("done") << PanelImportStep::completed << PanelMode::completed;
        QTest::newRow("failed") << PanelImportStep::error << PanelMode::error;
    }
    void importStepGivesThePanelMode()
    {
        QFETCH(PanelImportStep, step);
        QFETCH(PanelMode, mode);
        ImportPanel p;
        p.imports.move(at(step));
        QCOMPARE(p.panel->mode(), mode);
        // Active means any mode but idle, so a completed or failed import still counts until it is
        // let go of.
        QCOMPARE(p.panel->isImportActive(), mode != PanelMode::idle);
    }

    void importModeGoesThroughTheImportMode()
    {
        ImportPanel p;
        // WHEN the shell asks to import, THEN the card opens in an expanded panel
        p.panel->enterImportMode();
        // The panel keeps step with the import mode here: entering shows the card, and the
        // expansion request from show() opens the panel.
        QVERIFY(p.panel->importMode());
        QVERIFY(p.panel->expanded());
        // WHEN Transcribe is pressed, THEN the import mode starts the import
        p.panel->pressTranscribe();
        QCOMPARE(p.importMode.transcribes, 1);
        // WHEN the shell collapses the panel, THEN the card closes with it
        p.panel->setExpanded(false);
        QVERIFY(!p.importMode.shown);
        QVERIFY(!p.panel->expanded());
        // AND Transcribe without the card does nothing
        p.panel->pressTranscribe();
        // Still 1: the press was dropped because the card is closed.
        QCOMPARE(p.importMode.transcribes, 1);
    }

    void acceptedImportOpensItsNoteOnce()
    {
        ImportPanel p;
        p.panel->enterImportMode();
        // Closes the card without a signal, unlike show(false), so no collapse is requested here
        // and the one checked at the end has to come from opening the note.
        p.importMode.shown = false;
        p.imports.move(at(PanelImportStep::uploading));
        // GIVEN the server accepted the file: its note id comes after the step
        p.imports.move(at(PanelImportStep::processing));
        // Processing without a note id gives the panel nothing to open yet.
        QVERIFY(p.importMode.accepted.isEmpty());
        p.imports.move(at(PanelImportStep::processing, QStringLiteral("note-7")));
        // The same state again, as when an import signals progress, must not open the note a
        // second time.
        p.imports.move(at(PanelImportStep::processing, QStringLiteral("note-7")));
        // THEN its note is opened once, and the panel yields to it
        QCOMPARE(p.importMode.accepted, QStringList{QStringLiteral("note-7")});
        // The collapse comes from the request openAcceptedImportNote() emits, and it is recorded
        // as minimised so that the panel stays out of the note's way.
        QVERIFY(!p.panel->expanded());
        QVERIFY(p.panel->userMinimised());
    }

    void finishedImportHandsItsNoteOver_data()
    {
        QTest::addColumn<std::optional<QString>>("opened");
        QTest::addColumn<std::optional<QString>>("openNote");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("snacks");
        const QString route = QStringLiteral("/note/note-9?fresh=1");
        // With nothing opened before and no note on screen, the finished note takes the route at
        // once.
        QTest::newRow("never opened: the note opens") << std::optional<QString>() << std::optional<QString>()
                                                     << QStringList{route} << QStringList{};
        QTest::newRow("opened and still open: nothing more opens")
            << std::optional<QString>(QStringLiteral("note-9")) << std::optional<QString>(QStringLiteral("note-9"))
            << QStringList{} << QStringList{};
        // The note was opened earlier but the user has moved on to note-1, so it is offered in a
        // snack and note-1 stays.
        QTest::newRow("opened, another note open now: it is offered")
            << std::optional<QString>(QStringLiteral("note-9")) << std::optional<QString>(QStringLiteral("note-1"))
            << QStringList{} << QStringList{noteCreatedText()};
    }
    void finishedImportHandsItsNoteOver()
    {
        QFETCH(std::optional<QString>, opened);
        QFETCH(std::optional<QString>, openNote);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, snacks);
        ImportPanel p;
        // Set directly, as if an earlier acceptance had opened the note.
        p.importMode.opened = opened;
        p.bench.openNote = openNote;
        // Sent without a note id on purpose: with one, the panel would open the note as accepted
        // and overwrite the value just set.
        p.imports.move(at(PanelImportStep::processing));

        p.imports.move(at(PanelImportStep::completed, QStringLiteral("note-9")));

        // THEN whoever waits hears of the note, the import is let go of, and the note opens or is offered
        QCOMPARE(p.bench.publishedNotes, QStringList{QStringLiteral("note-9")});
        // Waits in the event loop, since the reset need not happen inside the signal that reports
        // completion. Exactly one is expected.
        QTRY_COMPARE(p.imports.resets, 1);
        QCOMPARE(p.bench.routes, routes);
        QCOMPARE(p.bench.snacks, snacks);
        // Forgotten along with the import, so the next one does not take this note for its own.
        QVERIFY(!p.importMode.opened);
        QCOMPARE(p.panel->mode(), PanelMode::idle);
    }

    void importGoneBackToNothingClosesTheCard_data()
    {
        QTest::addColumn<PanelImportStep>("from");
        QTest::addColumn<bool>("keepsFile");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("cardOpen");
        // The card closes only if the import had got past picking and comes back with neither a
        // file nor an error message. The rows after the first two each break one of those
        // conditions, and the card stays open.
        QTest::newRow("after a failure") << PanelImportStep::error << false << QString() << false;
        QTest::newRow("after validating") << PanelImportStep::validating << false << QString() << false;
        QTest::newRow("a file without a length stays chosen") << PanelImportStep::validating << true << QString() << true;
        QTest::newRow("a file too large is cleared with its reason")
            << PanelImportStep::validating << false << QStringLiteral("This file is too large") << true;
        QTest::newRow("a pick that ended stays") << PanelImportStep::picking << false << QString() << true;
    }
    void importGoneBackToNothingClosesTheCard()
    {
        QFETCH(PanelImportStep, from);
        QFETCH(bool, keepsFile);
        QFETCH(QString, error);
        QFETCH(bool, cardOpen);
        ImportPanel p;
        p.panel->enterImportMode();
        p.imports.move(at(from));
        RecorderImportState idle = at(PanelImportStep::idle);
        // Overrides what at() sets for idle, which is no file, to script an import that stopped
        // but kept its choice.
        idle.hasFile = keepsFile;
        idle.errorMessage = error;
        p.imports.move(idle);
        QCOMPARE(p.panel->importMode(), cardOpen);
        // Card and panel have to agree: an expanded panel without its card, or a card in a
        // collapsed panel, fails here.
        QCOMPARE(p.panel->expanded(), cardOpen);
    }

    void failedImportIsLetGoOfAfterAsking_data()
    {
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("cancels");
        // Taken from the same text function as the question itself, so the comparison holds in any
        // locale; this class sets none.
        const QString partTitle = discardImportedPartConfirm().title;
        // The scripted answer is no, yet the import is cancelled, which shows that the answer is
        // not consulted for a plain failure.
        QTest::newRow("plain failure: no question") << false << false << QStringList{} << 1;
        QTest::newRow("stopped part-way, discarded") << true << true << QStringList{partTitle} << 1;
        QTest::newRow("stopped part-way, kept") << true << false << QStringList{partTitle} << 0;
    }
    void failedImportIsLetGoOfAfterAsking()
    {
        QFETCH(bool, recovery);
        QFETCH(bool, confirm);
        QFETCH(QStringList, asked);
        QFETCH(int, cancels);
        ImportPanel p;
        p.bench.confirmAnswer = confirm;
        RecorderImportState failed = at(PanelImportStep::error);
        failed.recovery = recovery;
        p.imports.move(failed);

        const bool dismissed = awaitTask(p.panel->saver().dismissFromError());

        QCOMPARE(p.bench.confirmTitles, asked);
        QCOMPARE(p.imports.cancels, cancels);
        // One cancel stands for "let go": dismissal reports true and the panel goes idle. With
        // none, it reports false and the error stays on show.
        QCOMPARE(dismissed, cancels == 1);
        QCOMPARE(p.panel->mode(), cancels == 1 ? PanelMode::idle : PanelMode::error);
    }

    void cancellingARunningImportAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("yes, cancel") << true;
        QTest::newRow("keep going") << false;
    }
    void cancellingARunningImportAsksFirst()
    {
        QFETCH(bool, confirm);
        ImportPanel p;
        p.bench.confirmAnswer = confirm;
        p.imports.move(at(PanelImportStep::processing));

        // The task's result is the user's answer: true once the import is cancelled, false when it
        // goes on.
        QCOMPARE(awaitTask(p.panel->cancelProcessing()), confirm);

        QCOMPARE(p.bench.confirmTitles, QStringList{cancelImportConfirm().title});
        QCOMPARE(p.imports.cancels, confirm ? 1 : 0);
        // Idle follows from cancelImport(), which moves the script to its default state; a refusal
        // leaves it processing.
        QCOMPARE(p.panel->mode(), confirm ? PanelMode::idle : PanelMode::processing);
    }

    void retryReachesOnlyARetryableImport()
    {
        ImportPanel p;
        p.imports.move(at(PanelImportStep::error));
        p.panel->pressRetryImport();
        QCOMPARE(p.imports.retries, 0);
        // Changed without a signal, so the second press gets through only if the panel asks
        // canRetryImport() at the moment of pressing.
        p.imports.retryable = true;
        p.panel->pressRetryImport();
        QCOMPARE(p.imports.retries, 1);
    }

    void liveButtonOpensAFinishedImportsNote()
    {
        ImportPanel p;
        // Assigned directly rather than through move(), so no signal starts the automatic handover
        // and the route below can only come from the button.
        p.imports.current = at(PanelImportStep::completed, QStringLiteral("note-3"));
        p.panel->openFromLiveButton();
        QCOMPARE(p.bench.routes, QStringList{QStringLiteral("/note/note-3?fresh=1")});
    }
};

QTEST_MAIN(TestRecordingPanelImports)
#include "tst_recording_panel_imports.moc"
