/*
 * Checks the functions that turn a transcription, an import and a held take into the panel's
 * texts: the error body with its buttons, the import's detail line, the three rail steps and the
 * rotating status line. Apart from errorMessageIsShownAsGiven, each test is a pair: the _data slot
 * declares columns and rows, and the slot of the same name runs once per row, builds the input
 * states from it and compares the result of one call. English is set before the first test,
 * because the expected texts are English literals.
 */
#include "core/l10n/current_app_locale.h"
#include "features/recording/recorder_panel/panel_contents.h"

#include <QtTest>

using namespace corvella;

namespace {

// Passed to the functions as an argument, so the boundary is the test's own: an import of 179 s is
// polished, one of 180 s is summarized.
constexpr int kSummarySeconds = 180;

// Joins the buttons into one string such as "Dismiss:secondary, Retry:primary", so that a single
// comparison covers labels, styles, order and count. A missing or extra button changes the string
// too.
QString buttonsText(const QList<ErrorButton> &buttons)
{
    QStringList parts;
    for (const ErrorButton &button : buttons)
        parts << button.label + u":"_qs + button.style;
    return parts.join(u", "_qs);
}

} // namespace

// Lets a whole PanelImport be a test column, which railSteps_data needs. The macro specialises a
// Qt template, so it has to stand outside the namespaces and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(corvella::PanelImport)

// The processing and error bodies: the rail's steps and lines, and which buttons a failure offers.
class TestRecorderPanelContents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    // Values are streamed in the order of the columns and must have the column's exact type, so a
    // length is written 45.0 and not 45. A new column needs a value in each row at the same
    // position.
    void errorButtons_data()
    {
        QTest::addColumn<bool>("holds");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("importStep");
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("amber");
        QTest::addColumn<QString>("buttons");

        const int noImport = int(PanelImportStep::idle);
        const int failedImport = int(PanelImportStep::error);
        // This row and the next differ only in the seconds held: at 12 s Discard is the red
        // button, at 45 s it turns secondary and Keep becomes primary. The exact limit between the
        // two is not pinned here.
        QTest::newRow("speechless 12 s: red Discard at once, secondary Keep")
            << true << 12.0 << true << false << noImport << false << u"Nothing was heard"_qs << true
            << u"Discard:danger, Keep:secondary"_qs;
        QTest::newRow("speechless 45 s: Discard asks, teal Keep")
            << true << 45.0 << true << false << noImport << false << u"Nothing was heard"_qs << true
            << u"Discard:secondary, Keep:primary"_qs;
        // Also holds 45 s, but without the discard question: the buttons become Dismiss and Retry,
        // and the amber look goes.
        QTest::newRow("failed save: Dismiss and Retry")
            << true << 45.0 << false << false << noImport << false << u"Nothing was heard"_qs << false
            << u"Dismiss:secondary, Retry:primary"_qs;
        QTest::newRow("partial run: Dismiss, Retry failed, Save with gaps")
            << false << 0.0 << false << true << noImport << false << u"Partly Transcribed"_qs << false
            << u"Dismiss:secondary, Retry failed:outline, Save with gaps:primary"_qs;
        QTest::newRow("import without recovery: Retry")
            << false << 0.0 << false << false << failedImport << false << u"Import Failed"_qs << false
            << u"Dismiss:secondary, Retry:primary"_qs;
        // The test sets canRetryImport for every row, so this one shows that recovery takes the
        // place of Retry even when a retry is possible.
        QTest::newRow("import with recovery: Recover, never Retry")
            << false << 0.0 << false << false << failedImport << true << u"Stopped Partway"_qs << false
            << u"Dismiss:secondary, Recover:primary"_qs;
        QTest::newRow("nothing held: Dismiss only")
            << false << 0.0 << false << false << noImport << false << u"Something went wrong"_qs << false
            << u"Dismiss:secondary"_qs;
    }

    void errorButtons()
    {
        QFETCH(bool, holds);
        QFETCH(double, seconds);
        QFETCH(bool, question);
        QFETCH(bool, partial);
        QFETCH(int, importStep);
        QFETCH(bool, recovery);
        QFETCH(QString, title);
        QFETCH(bool, amber);
        QFETCH(QString, buttons);

        TranscriptionState transcription;
        // Only one side fails per row: with an idle import the transcription is in error,
        // otherwise the import is and the transcription stays idle.
        transcription.step = importStep == int(PanelImportStep::idle) ? TranscriptionStep::error : TranscriptionStep::idle;
        transcription.partialRecoverable = partial;
        PanelImport import;
        import.step = PanelImportStep(importStep);
        import.recovery = recovery;
        import.canRetryImport = true;
        ErrorHold hold;
        // The title is set only for rows with a held take, so titles such as "Partly Transcribed"
        // or "Import Failed" must come from the transcription or the import.
        if (holds || question)
            hold.errorTitle = u"Nothing was heard"_qs;
        hold.holdsRecording = holds;
        hold.heldSeconds = seconds;
        hold.discardQuestion = question;

        const ErrorContent content = errorContent(transcription, import, hold);
        QCOMPARE(content.title, title);
        QCOMPARE(content.amber, amber);
        QCOMPARE(buttonsText(content.buttons), buttons);
    }

    // Markup in a server's message must come through unchanged, neither stripped nor escaped. With
    // no message at all, the fixed fallback text is expected.
    void errorMessageIsShownAsGiven()
    {
        TranscriptionState transcription;
        transcription.step = TranscriptionStep::error;
        transcription.errorMessage = u"<b>Server</b> said no"_qs;
        QCOMPARE(errorContent(transcription, {}, {}).message, u"<b>Server</b> said no"_qs);
        transcription.errorMessage.reset();
        QCOMPARE(errorContent(transcription, {}, {}).message, u"An unknown error occurred."_qs);
    }

    void importDetailLine_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("refining");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("line");

        const int processing = int(PanelImportStep::processing);
        QTest::newRow("uploading") << int(PanelImportStep::uploading) << false << 0.0 << 0 << 0 << u"Uploading audio..."_qs;
        QTest::newRow("validating without status") << int(PanelImportStep::validating) << false << 0.0 << 0 << 0
                                                   << u"Preparing audio…"_qs;
        // More parts reported than exist must not show as "Part 5 of 3": the count is held between
        // 0 and the total, so 5 of 3 gives 3 and, in the next row, -2 of 4 gives 0.
        QTest::newRow("3 chunks with 5 reported") << processing << false << 0.0 << 5 << 3 << u"Part 3 of 3"_qs;
        QTest::newRow("negative done clamps to 0") << processing << false << 0.0 << -2 << 4 << u"Part 0 of 4"_qs;
        // With a single chunk a part count would say nothing, so the plain text is expected.
        QTest::newRow("a single chunk") << processing << false << 0.0 << 1 << 1 << u"Transcribing..."_qs;
        QTest::newRow("refining under the summary length") << processing << true << 179.0 << 0 << 0
                                                            << u"Polishing your note..."_qs;
        QTest::newRow("refining at the summary length") << processing << true << 180.0 << 0 << 0 << u"Summarizing…"_qs;
    }

    void importDetailLine()
    {
        QFETCH(int, step);
        QFETCH(bool, refining);
        QFETCH(double, duration);
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, line);

        PanelImport import;
        import.step = PanelImportStep(step);
        import.durationSeconds = duration;
        import.completedChunks = done;
        import.totalChunks = total;
        // The namespace is needed: inside the class the bare name finds the slot, which takes no
        // arguments and hides the function under test.
        QCOMPARE(corvella::importDetailLine(import, refining, kSummarySeconds), line);
    }

    void railSteps_data()
    {
        QTest::addColumn<PanelImport>("import");
        QTest::addColumn<int>("transcriptionStep");
        QTest::addColumn<QString>("third");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("determinate");

        // At 600 s this import is past the 180 s summary length, so its third step reads
        // "Summary"; its estimate of 0.4 is what makes the rail determinate.
        PanelImport longImport;
        longImport.step = PanelImportStep::processing;
        longImport.durationSeconds = 600;
        longImport.etaFraction = 0.4;
        PanelImport uploading;
        uploading.step = PanelImportStep::uploading;
        // The import's own step stays at processing here; the job status "refining" alone must
        // move the rail from step 1 to step 2.
        PanelImport refiningImport;
        refiningImport.step = PanelImportStep::processing;
        refiningImport.jobStatus = u"refining"_qs;
        QTest::newRow("a run transcribing") << PanelImport{} << int(TranscriptionStep::transcribing) << u"Refine"_qs << 1 << false;
        QTest::newRow("a run refining") << PanelImport{} << int(TranscriptionStep::refining) << u"Refine"_qs << 2 << false;
        QTest::newRow("a long import at 40 %") << longImport << int(TranscriptionStep::idle) << u"Summary"_qs << 1 << true;
        QTest::newRow("an import uploading, no estimate") << uploading << int(TranscriptionStep::idle) << u"Refine"_qs << 0 << false;
        QTest::newRow("an import refining") << refiningImport << int(TranscriptionStep::idle) << u"Refine"_qs << 2 << false;
    }

    void railSteps()
    {
        QFETCH(PanelImport, import);
        QFETCH(int, transcriptionStep);
        QFETCH(QString, third);
        QFETCH(int, current);
        QFETCH(bool, determinate);

        TranscriptionState transcription;
        transcription.step = TranscriptionStep(transcriptionStep);
        const ProcessingContent content = processingContent(transcription, import, 0, kSummarySeconds);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(content.steps, (QStringList{u"Upload"_qs, u"Transcript"_qs, third}));
        QCOMPARE(content.currentStep, current);
        QCOMPARE(content.fraction.has_value(), determinate);
        // The fraction is read only when one is expected, and must be the import's estimate
        // unchanged.
        if (determinate)
            QCOMPARE(*content.fraction, 0.4);
    }

    // The counter picks a message by its remainder: with four transcribing messages, 5 gives index
    // 1, the second one; with five refining messages, 5 gives index 0, the first again.
    void statusLineRotates_data()
    {
        QTest::addColumn<bool>("refining");
        QTest::addColumn<QString>("statusMessage");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("line");

        QTest::newRow("first transcribing message") << false << QString() << 0 << u"Listening carefully…"_qs;
        QTest::newRow("wraps after four") << false << QString() << 5 << u"Picking up every word…"_qs;
        QTest::newRow("refining list") << true << QString() << 3 << u"Almost there…"_qs;
        QTest::newRow("refining wraps after five") << true << QString() << 5 << u"Structuring your thoughts…"_qs;
        QTest::newRow("the run's own status wins") << false << u"Part 2 of 4"_qs << 3 << u"Part 2 of 4"_qs;
    }

    void statusLineRotates()
    {
        QFETCH(bool, refining);
        QFETCH(QString, statusMessage);
        QFETCH(int, counter);
        QFETCH(QString, line);

        TranscriptionState transcription;
        // Rows without a status pass an empty string, which has to count as no status and leave
        // the rotating list in place.
        transcription.statusMessage = statusMessage;
        QCOMPARE(processingStatusMessage(transcription, refining, counter), line);
    }
};

QTEST_GUILESS_MAIN(TestRecorderPanelContents)
#include "tst_recorder_panel_contents.moc"
