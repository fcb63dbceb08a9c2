/*
 * Table-driven checks of the free functions behind the transcription row, with no widget or
 * backend involved. Each data slot lists inputs next to the expected result, and the test slot of
 * the same name turns marker values such as -1 or an empty string into missing optionals before
 * calling the function. Time enters only through the fixed kNow, so labels for elapsed and
 * remaining time are exact. Some tests feed one rule into the next, as the row does: the error
 * text decides the button label and the row state, and the recording's whereabouts decide which
 * line is shown.
 */
#include "expected_device_word.h"
#include "domain/notes/models/note.h"
#include "features/notes/player_bar/transcribe_row_rules.h"
#include "optional_value_metatypes.h"

#include <QTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;
using namespace corvella::transcribe_row;

using OptDouble = std::optional<double>;
using OptSave = std::optional<VoiceMemoSaveStep>;
// QTest columns carry their values through QMetaType, and this macro has to stand at global scope,
// so the declarations come before the anonymous namespace and the test class.
Q_DECLARE_METATYPE(OptSave)
Q_DECLARE_METATYPE(corvella::transcribe_row::Step)
Q_DECLARE_METATYPE(corvella::transcribe_row::AudioWhereLine)

namespace {

// Each start time is computed back from this one instant, and it is also passed in as "now", so no
// result depends on the clock or on how long a test takes.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &my() { return lookupAppLocalizations(QStringLiteral("my")); }

// The path and the purge mark are set independently, because the table needs notes with either
// one, both or neither. Leaving audioPurgedAt unset is what "not purged" means here; the rows vary
// only whether the mark is there, not its time.
Note cloudNote(std::optional<QString> path, bool purged)
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.userId = QStringLiteral("u");
    fields.audioStoragePath = std::move(path);
    if (purged)
        fields.audioPurgedAt = Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000);
    return Note(std::move(fields));
}

} // namespace

// The context row's decisions: its labels and estimates over time, the rail per step, and where the recording
// is said to be stored.
class TestTranscribeRowRules : public QObject
{
    Q_OBJECT

private slots:
    // Minutes are unpadded until an hour is reached, then they take two digits: 247 s is 4:07,
    // while 3847 s is 3600 + 247 and reads 1:04:07.
    void elapsed_data()
    {
        QTest::addColumn<int>("secondsAgo"); // -1: no start
        QTest::addColumn<QString>("label");
        QTest::newRow("no start") << -1 << QString();
        QTest::newRow("just started") << 0 << "0:00";
        QTest::newRow("59 s") << 59 << "0:59";
        QTest::newRow("4:07") << 247 << "4:07";
        QTest::newRow("one hour") << 3600 << "1:00:00";
        QTest::newRow("1:04:07") << 3847 << "1:04:07";
        // 9999 s is 2 h (7200) + 46 min (2760) + 39 s. The next row shows that a longer run stays
        // at this label instead of counting on.
        QTest::newRow("the cap") << 9999 << "2:46:39";
        QTest::newRow("past the cap") << 20000 << "2:46:39";
        // This is -30 and not -1 because -1 already means "no start". kNow.addSecs(30) lies ahead
        // of now, and the negative age is shown as zero.
        QTest::newRow("start in the future") << -30 << "0:00";
    }
    void elapsed()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, label);
        std::optional<QDateTime> start;
        if (secondsAgo != -1)
            start = kNow.addSecs(-secondsAgo);
        QCOMPARE(elapsedLabel(start, kNow), label);
    }

    // The expected values follow elapsed × (1 − progress) / progress: at 0.25 after 15 s, 15 ×
    // 0.75 / 0.25 = 45 s are left. An estimate needs a start, at least 5 whole seconds of running
    // and enough progress; otherwise there is none.
    void remaining_data()
    {
        QTest::addColumn<OptDouble>("progress");
        QTest::addColumn<int>("elapsedMs"); // -1: no start
        QTest::addColumn<QString>("label");   // empty: no estimate
        QTest::newRow("no progress") << OptDouble() << 60'000 << QString();
        QTest::newRow("no start") << OptDouble(0.5) << -1 << QString();
        QTest::newRow("0.07 is too little") << OptDouble(0.07) << 60'000 << QString();
        // 60 × 0.92 / 0.08 = 690 s, which is 11.5 minutes and is rounded up to 12. One hundredth
        // less progress, in the row above, gives no estimate at all.
        QTest::newRow("0.08 is enough") << OptDouble(0.08) << 60'000 << "~12 min remaining";
        QTest::newRow("4 s is too early") << OptDouble(0.5) << 4'000 << QString();
        // Elapsed time is cut to whole seconds before it is compared with the 5 s minimum, so 4900
        // ms is still too early and 5000 ms is the first value that counts.
        QTest::newRow("4.9 s counts as 4") << OptDouble(0.1) << 4'900 << QString();
        QTest::newRow("5 s is not") << OptDouble(0.1) << 5'000 << "~45s remaining";
        // At half way the time left equals the time spent, here 20 s, which is short enough for
        // the wording without a number. The 31 s row below already shows its seconds.
        QTest::newRow("0.5 after 20 s") << OptDouble(0.5) << 20'000 << "Almost done…";
        QTest::newRow("0.25 after 15 s") << OptDouble(0.25) << 15'000 << "~45s remaining";
        // 10 × 0.9 / 0.1 = 90 s, or 1.5 minutes, rounded up to 2.
        QTest::newRow("0.1 after 10 s") << OptDouble(0.1) << 10'000 << "~2 min remaining";
        QTest::newRow("31 s left") << OptDouble(0.5) << 31'000 << "~31s remaining";
        QTest::newRow("60 s left") << OptDouble(0.5) << 60'000 << "~1 min remaining";
        // Minutes round up, so a single second past 60 already reads as 2 minutes; from 60 s on,
        // seconds are no longer shown.
        QTest::newRow("61 s left rounds up") << OptDouble(0.5) << 61'000 << "~2 min remaining";
        // At 1 nothing is left to estimate, and above 1 the formula would turn negative, so both
        // give no label.
        QTest::newRow("progress 1") << OptDouble(1.0) << 60'000 << QString();
        QTest::newRow("progress above 1") << OptDouble(1.2) << 60'000 << QString();
    }
    void remaining()
    {
        QFETCH(OptDouble, progress);
        QFETCH(int, elapsedMs);
        QFETCH(QString, label);
        std::optional<QDateTime> start;
        if (elapsedMs != -1)
            start = kNow.addMSecs(-elapsedMs);
        // A missing estimate becomes an empty string here, which is how the table writes "no
        // label".
        QCOMPARE(remainingLabel(progress, start, kNow, en()).value_or(QString()), label);
    }

    // The inputs repeat the "0.25 after 15 s" and "0.1 after 10 s" rows, so 45 seconds and 2
    // minutes are already settled and only the wording is under test, once for each unit.
    void remainingInBurmese()
    {
        QCOMPARE(remainingLabel(0.25, kNow.addSecs(-15), kNow, my()).value_or(QString()),
                 QStringLiteral("~45 စက္ကန့် ကျန်ပါသေးတယ်"));
        QCOMPARE(remainingLabel(0.1, kNow.addSecs(-10), kNow, my()).value_or(QString()),
                 QStringLiteral("~2 မိနစ် ကျန်ပါသေးတယ်"));
    }

    // The test passes progress and a start that do give an estimate (45 s left), so when the text
    // is absent the step alone is the reason.
    void trailingOnlyOnTheTranscriptStep_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("shown");
        QTest::newRow("preparing") << Step::preparing << false;
        QTest::newRow("transcribing") << Step::transcribing << true;
        QTest::newRow("refining") << Step::refining << false;
    }
    void trailingOnlyOnTheTranscriptStep()
    {
        QFETCH(Step, step);
        QFETCH(bool, shown);
        QCOMPARE(railTrailing(step, 0.25, kNow.addSecs(-15), kNow, en()).has_value(), shown);
    }

    // One row fixes all that the working state shows for a step: the position in the rail, the
    // status text, the name of the last step and the hint. The summary flag changes the last
    // step's name and, once that step is reached, the status text.
    void workingRow_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<OptDouble>("progress");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("lastStep");
        QTest::addColumn<bool>("hint");
        QTest::newRow("preparing") << Step::preparing << OptDouble() << false << 0 << "Preparing audio" << "Refine" << false;
        // 0.416 is 41.6 %, so 42 shows that the percentage is rounded and not cut off. Known
        // progress brings no notify hint during this step.
        QTest::newRow("preparing 42%") << Step::preparing << OptDouble(0.416) << false << 0 << "Preparing audio · 42%" << "Refine" << false;
        QTest::newRow("preparing, summary") << Step::preparing << OptDouble() << true << 0 << "Preparing audio" << "Summary" << false;
        QTest::newRow("transcribing") << Step::transcribing << OptDouble() << false << 1 << "Transcribing..." << "Refine" << false;
        // From this step on, known progress turns the hint on, but the status text leaves the
        // percentage out.
        QTest::newRow("transcribing with progress") << Step::transcribing << OptDouble(0.3) << true << 1 << "Transcribing..." << "Summary" << true;
        QTest::newRow("refining") << Step::refining << OptDouble() << false << 2 << "Polishing your note..." << "Refine" << false;
        QTest::newRow("refining, summary") << Step::refining << OptDouble(0.95) << true << 2 << "Summarizing…" << "Summary" << true;
        // The steps that are not part of a running job, this one and the two below, share the last
        // index and its status text, so the functions have an answer for them too.
        QTest::newRow("completed") << Step::completed << OptDouble() << false << 2 << "Polishing your note..." << "Refine" << false;
        QTest::newRow("error") << Step::error << OptDouble() << true << 2 << "Summarizing…" << "Summary" << false;
        QTest::newRow("idle") << Step::idle << OptDouble() << false << 2 << "Polishing your note..." << "Refine" << false;
    }
    void workingRow()
    {
        QFETCH(Step, step);
        QFETCH(OptDouble, progress);
        QFETCH(bool, summary);
        QFETCH(int, index);
        QFETCH(QString, status);
        QFETCH(QString, lastStep);
        QFETCH(bool, hint);
        QCOMPARE(currentStepIndex(step), index);
        QCOMPARE(statusLabel(step, progress, summary, en()), status);
        const QStringList steps = railSteps(summary, en());
        // The parentheses around the list keep the preprocessor from splitting it at its commas
        // into extra macro arguments.
        QCOMPARE(steps, (QStringList{QStringLiteral("Upload"), QStringLiteral("Transcript"), lastStep}));
        QCOMPARE(showsNotifyHint(step, progress), hint);
    }

    // Zero is treated like unknown progress: both give no fraction, and only a real value such as
    // 0.4 is passed on. The -1 fallback makes a wrongly missing fraction fail the comparison.
    void railFractionMovesWithoutEndUntilKnown()
    {
        QVERIFY(!railFraction(std::nullopt));
        QVERIFY(!railFraction(0.0));
        QCOMPARE(railFraction(0.4).value_or(-1), 0.4);
    }

    // The rows pin which fact wins when several apply. A save in progress comes before a stored
    // path, a path comes before a purge mark, and a missing upload overrules the path unless the
    // save step says the file was uploaded.
    void audioWhereTable_data()
    {
        QTest::addColumn<bool>("hasPath");
        QTest::addColumn<bool>("purged");
        QTest::addColumn<OptSave>("save");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<AudioWhereLine>("line");
        using L = AudioWhereLine;
        using S = VoiceMemoSaveStep;
        QTest::newRow("in the cloud") << true << false << OptSave() << false << L::savedToCloud;
        QTest::newRow("only here") << false << false << OptSave() << false << L::onlyHere;
        // The path alone would read as saved to the cloud. With the missing flag set it no longer
        // counts, so the recording is said to be on this device only.
        QTest::newRow("missing, not uploaded, despite a path") << true << false << OptSave(S::notUploaded) << true << L::onlyHere;
        QTest::newRow("missing, no save state, despite a path") << true << false << OptSave() << true << L::onlyHere;
        // A finished upload outweighs the missing flag, since the file has been put back.
        QTest::newRow("missing but uploaded again") << true << false << OptSave(S::uploaded) << true << L::savedToCloud;
        QTest::newRow("purge mark without path") << false << true << OptSave() << false << L::removedFromCloud;
        // The purge mark stays on the note after a new upload, so it must only count when there is
        // no path.
        QTest::newRow("purge mark with a path again") << true << true << OptSave() << false << L::savedToCloud;
        QTest::newRow("backing up") << false << false << OptSave(S::uploading) << false << L::backingUp;
        // Cleaning is a stage of the same save, so it shows the same line as uploading even though
        // this note already has a path.
        QTest::newRow("cleaning counts as backing up") << true << false << OptSave(S::cleaning) << false << L::backingUp;
        QTest::newRow("upload failed") << false << false << OptSave(S::failed) << false << L::onlyHere;
    }
    void audioWhereTable()
    {
        QFETCH(bool, hasPath);
        QFETCH(bool, purged);
        QFETCH(OptSave, save);
        QFETCH(bool, missing);
        QFETCH(AudioWhereLine, line);
        // Both arms of the conditional need a common type, hence the explicit optional next to
        // nullopt. The path's text is arbitrary; only its presence differs between rows.
        const Note note = cloudNote(hasPath ? std::optional<QString>(QStringLiteral("u/a.m4a")) : std::nullopt, purged);
        // Passing true keeps the savedToCloud line. With false that line is dropped, as the next
        // test shows.
        QCOMPARE(audioWhereLine(audioWhere(note, save, missing), true), line);
    }

    // With false as the second argument only the reassuring line goes; a recording that exists on
    // this device alone is still reported.
    void savedLineLeftOutOfTheCompactControls()
    {
        AudioWhere where;
        where.inCloud = true;
        QCOMPARE(audioWhereLine(where, false), AudioWhereLine::nothing);
        where.inCloud = false;
        QCOMPARE(audioWhereLine(where, false), AudioWhereLine::onlyHere);
    }

    // The device word comes from expectedDeviceWord() and is put into the sentences with arg(), so
    // the expected texts do not hard-code one kind of device. In the Burmese case only the word
    // itself is looked for, not the full sentence.
    void composedLines()
    {
        QCOMPARE(audioWhereText(AudioWhereLine::onlyHere, en()), QStringLiteral("On this %1 only").arg(expectedDeviceWord()));
        QCOMPARE(audioWhereText(AudioWhereLine::removedFromCloud, en()),
                 QStringLiteral("Removed from the cloud · still on this %1").arg(expectedDeviceWord()));
        QVERIFY(audioWhereText(AudioWhereLine::onlyHere, my()).contains(expectedDeviceWord(true)));
        QVERIFY(audioRemovedText(true, en()).contains(QStringLiteral("This %1 still has its own copy").arg(expectedDeviceWord())));
        QCOMPARE(audioRemovedTitle(false, en()), QStringLiteral("Audio removed"));
    }

    // The lower limit is inclusive: 60.0 s is offered the choice and 59.9 s is not, so the length
    // must not be rounded before the check.
    void modeSelector_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("offered");
        QTest::newRow("59.9 s") << 59.9 << false;
        QTest::newRow("60 s") << 60.0 << true;
        QTest::newRow("5 min") << 300.0 << true;
    }
    void modeSelector()
    {
        QFETCH(double, seconds);
        QFETCH(bool, offered);
        QCOMPARE(offersModeSelector(seconds), offered);
    }

    // An error can come from this run (the error step with its message) or from the stored entry
    // status "failed" while the step is idle. Any error text changes both the button and the state
    // key.
    void buttonAndErrors_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("entryStatus");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::newRow("fresh") << Step::idle << QString() << "none" << false << false << "Transcribe this recording" << "pre";
        QTest::newRow("fresh, summary") << Step::idle << QString() << "none" << true << false << "Transcribe & summarize" << "pre";
        // The retry label wins over the summary wording, although summary is on in this row.
        QTest::newRow("run failed") << Step::error << "No connection" << "none" << true << true << "Try transcribing again" << "pre-error";
        QTest::newRow("failed last time") << Step::idle << QString() << "failed" << false << true << "Try transcribing again" << "pre-error";
        // The error step alone is not enough: without a message, and without a failed entry, the
        // row looks like a fresh one.
        QTest::newRow("error without message") << Step::error << QString() << "none" << false << false << "Transcribe this recording" << "pre";
    }
    void buttonAndErrors()
    {
        QFETCH(Step, step);
        QFETCH(QString, message);
        QFETCH(QString, entryStatus);
        QFETCH(bool, summary);
        QFETCH(bool, hasError);
        QFETCH(QString, button);
        QFETCH(QString, key);
        // An empty message column stands for no message at all, so it is passed on as nullopt and
        // not as an empty text.
        const std::optional<QString> error = errorText(step, message.isEmpty() ? std::nullopt : std::optional(message),
                                                       entryStatus, en());
        QCOMPARE(error.has_value(), hasError);
        // Only an error from this run must repeat its message word for word. For the entry that
        // failed last time the table fixes just that there is some text.
        if (step == Step::error && hasError)
            QCOMPARE(*error, message);
        QCOMPARE(transcribeButtonLabel(error.has_value(), summary, en()), button);
        // The first two flags stay false, so the error flag alone chooses between "pre" and
        // "pre-error". The next test covers their precedence.
        QCOMPARE(rowStateKey(rowState(false, false, error.has_value())), key);
    }

    // The flags rank in argument order: the first hides the other two, and the second hides the
    // error.
    void rowStateKeys()
    {
        QCOMPARE(rowStateKey(rowState(true, true, true)), QStringLiteral("working"));
        QCOMPARE(rowStateKey(rowState(false, true, true)), QStringLiteral("player-only"));
    }

    void pickerLanguage_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the note's own") << "ENGLISH" << "ENGLISH";
        QTest::newRow("empty takes the app's") << "" << "JAPANESE";
        QTest::newRow("NONE takes the app's") << "NONE" << "JAPANESE";
    }
    void pickerLanguage()
    {
        QFETCH(QString, note);
        QFETCH(QString, chosen);
        // The namespace has to be spelled out, because inside this class the plain name finds the
        // test slot pickerLanguage() and hides the free function.
        QCOMPARE(transcribe_row::pickerLanguage(note, QStringLiteral("JAPANESE")), chosen);
    }

    // Cleaning carries progress, so 0.42 appears as 42%, while uploading has only a plain text. A
    // memo that was not uploaded and a memo with no save state both leave the strip hidden.
    void saveStrip()
    {
        QCOMPARE(saveStripLabel(VoiceMemoSaveState::cleaning(0.42)), QStringLiteral("Cleaning up audio… 42%"));
        QCOMPARE(saveStripLabel(VoiceMemoSaveState::at(VoiceMemoSaveStep::uploading)), QStringLiteral("Saving…"));
        QVERIFY(showsSaveStrip(VoiceMemoSaveStep::cleaning));
        QVERIFY(!showsSaveStrip(VoiceMemoSaveStep::notUploaded));
        QVERIFY(!showsSaveStrip(std::nullopt));
    }
};

// The rules need no window system, so a main without a GUI application is enough. The moc include
// after it is required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestTranscribeRowRules)
#include "tst_transcribe_row_rules.moc"
