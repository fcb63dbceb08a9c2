/*
 * Passes plain values to the panel's decision functions and compares the results with tables. No
 * controller, audio or service is built, so rows don't affect each other; the one shared setting
 * is the app locale, fixed before the first test. Many rows combine inputs that would lead to
 * different results on their own, and so pin down which one wins. Changing the order of checks in
 * those functions shows up here even when each single case still works.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/recording/panel/finish_judgement.h"
#include "features/recording/panel/panel_mode.h"
#include "features/recording/panel/panel_texts.h"
#include "domain/audio/voice_memo/voice_memo_title.h"
#include "recording_panel_metatypes.h"
#include "recording_status_metatype.h"

#include <QtTest>

using namespace corvella;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(corvella::FinishOutcome)
Q_DECLARE_METATYPE(corvella::AudioCaptureVerdict)

// The pure decisions of the recorder panel: its mode, the voice memo's title, and what a finished recording
// leads to.
class TestPanelJudgement : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. finishOutcomeMessage takes no language argument, and its
    // texts are compared in English below. The title tests pass their own language instead.
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    // The order of precedence: a transcription step other than idle decides first, then a
    // recording that isn't idle, and the import step only when both are idle.
    void modeFollowsTranscriptionThenRecordingThenImport_data()
    {
        QTest::addColumn<RecordingStatus>("recording");
        QTest::addColumn<TranscriptionStep>("transcription");
        QTest::addColumn<PanelImportStep>("import");
        QTest::addColumn<PanelMode>("mode");

        using R = RecordingStatus;
        using T = TranscriptionStep;
        using I = PanelImportStep;
        QTest::newRow("all idle") << R::idle << T::idle << I::idle << PanelMode::idle;
        QTest::newRow("recording") << R::recording << T::idle << I::idle << PanelMode::recording;
        QTest::newRow("paused") << R::paused << T::idle << I::idle << PanelMode::recording;
        // A recording that is stopping still counts as recording, so the panel doesn't fall back
        // to idle before the stop is over.
        QTest::newRow("stopping") << R::stopping << T::idle << I::idle << PanelMode::recording;
        QTest::newRow("save failed after stop") << R::idle << T::error << I::idle << PanelMode::error;
        // The recording is still running, yet the error is shown: transcription is looked at
        // first.
        QTest::newRow("error outranks a running recording") << R::recording << T::error << I::idle << PanelMode::error;
        QTest::newRow("completed outranks recording") << R::paused << T::completed << I::idle << PanelMode::completed;
        QTest::newRow("transcribing") << R::idle << T::transcribing << I::idle << PanelMode::processing;
        // Transcription work hides the recording in the same way as its end states do.
        QTest::newRow("refining while recording") << R::recording << T::refining << I::idle << PanelMode::processing;
        // The import error has to wait: it surfaces as PanelMode::error only once recording is
        // idle, as in the "import error" row.
        QTest::newRow("recording outranks import error") << R::recording << T::idle << I::error << PanelMode::recording;
        QTest::newRow("import completed") << R::idle << T::idle << I::completed << PanelMode::completed;
        QTest::newRow("import error") << R::idle << T::idle << I::error << PanelMode::error;
        QTest::newRow("import validating") << R::idle << T::idle << I::validating << PanelMode::processing;
        QTest::newRow("import uploading") << R::idle << T::idle << I::uploading << PanelMode::processing;
        QTest::newRow("import processing") << R::idle << T::idle << I::processing << PanelMode::processing;
        // Picking and extracting leave the panel idle, while validating, uploading and processing
        // count as processing.
        QTest::newRow("import picking") << R::idle << T::idle << I::picking << PanelMode::idle;
        QTest::newRow("import extracting") << R::idle << T::idle << I::extracting << PanelMode::idle;
        // A finished import can't cover up a failed transcription.
        QTest::newRow("transcription error outranks import")
            << R::idle << T::error << I::completed << PanelMode::error;
    }

    void modeFollowsTranscriptionThenRecordingThenImport()
    {
        QFETCH(RecordingStatus, recording);
        QFETCH(TranscriptionStep, transcription);
        QFETCH(PanelImportStep, import);
        QFETCH(PanelMode, mode);
        QCOMPARE(panelMode(recording, transcription, import), mode);
    }

    void voiceMemoTitleReadsTheLocalClock_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("title");

        // Builds the time in the local zone, so the hour and minute given here are the ones the
        // title has to show; a title made from UTC would fail on machines in other zones. The year
        // doesn't appear in the titles.
        const auto at = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::LocalTime);
        };
        // Hour 0 is written as 12, and the minutes keep two digits: 0:05 becomes 12:05 AM.
        QTest::newRow("just after midnight is 12 AM")
            << u"en"_qs << at(1, 1, 0, 5) << u"Voice memo — Jan 1, 12:05 AM"_qs;
        // Hour 12 stays 12 and turns to PM. Simply subtracting 12 from it would give 0:30.
        QTest::newRow("half past noon is 12 PM") << u"en"_qs << at(1, 1, 12, 30) << u"Voice memo — Jan 1, 12:30 PM"_qs;
        // 21 - 12 = 9, written without a leading zero.
        QTest::newRow("evening") << u"en"_qs << at(3, 7, 21, 5) << u"Voice memo — Mar 7, 9:05 PM"_qs;
        QTest::newRow("last minute of the morning")
            << u"en"_qs << at(12, 31, 11, 59) << u"Voice memo — Dec 31, 11:59 AM"_qs;
        // Burmese says the time of day in words, as the note cards do, never "AM" or "PM".
        QTest::newRow("Burmese at night") << u"my"_qs << at(3, 7, 21, 5) << u"အသံမှတ်စု — မတ် 7၊ ည 9:05"_qs;
        // The hour follows the same 12-hour rule as in English, so hour 0 is 12 here too. Only the
        // word in front tells this apart from 12:30 in the afternoon row.
        QTest::newRow("Burmese at midnight") << u"my"_qs << at(1, 1, 0, 5) << u"အသံမှတ်စု — ဇန် 1၊ နံနက် 12:05"_qs;
        QTest::newRow("Burmese in the afternoon") << u"my"_qs << at(1, 1, 12, 30) << u"အသံမှတ်စု — ဇန် 1၊ နေ့လယ် 12:30"_qs;
    }

    void voiceMemoTitleReadsTheLocalClock()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, time);
        QFETCH(QString, title);
        QCOMPARE(voiceMemoTitle(time, lookupAppLocalizations(language)), title);
    }

    // Two ways to look accidental: shorter than three seconds whatever was heard, or without
    // speech when nothing excuses the silence. Suspended sampling and sound heard by the meeting
    // capture are the two excuses.
    void accidentalRecordingsSkipTheConfirmation_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("everSpeech");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("meetingHeard");
        QTest::addColumn<bool>("accidental");

        QTest::newRow("two seconds of speech") << 2 << true << false << false << true;
        // Both excuses are set and still don't help, because they only answer for silence, not for
        // length.
        QTest::newRow("zero seconds") << 0 << false << true << true << true;
        // The limit itself is long enough: 2 seconds is accidental, 3 is not.
        QTest::newRow("three seconds of speech") << 3 << true << false << false << false;
        QTest::newRow("long and silent") << 20 << false << false << false << true;
        QTest::newRow("long, silent, meeting heard sound") << 20 << false << false << true << false;
        // While sampling was suspended, speech could have gone unnoticed, so the silence proves
        // nothing.
        QTest::newRow("long, silent, sampling suspended") << 20 << false << true << false << false;
        QTest::newRow("long with speech") << 20 << true << false << false << false;
    }

    void accidentalRecordingsSkipTheConfirmation()
    {
        QFETCH(int, seconds);
        QFETCH(bool, everSpeech);
        QFETCH(bool, suspended);
        QFETCH(bool, meetingHeard);
        QFETCH(bool, accidental);
        QCOMPARE(looksAccidental(std::chrono::seconds(seconds), everSpeech, suspended, meetingHeard), accidental);
    }

    // Chunks are decided first and are always saved in these rows. Without them, an empty verdict
    // reports that nothing was recorded, unexcused silence asks about speech, under three seconds
    // asks about length, and the rest is saved. Only a plain save carries the truncated flag.
    void finishedRecordingTakesOneRoad_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("everSpeech");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("meetingHeard");
        QTest::addColumn<AudioCaptureVerdict>("verdict");
        QTest::addColumn<bool>("hasChunks");
        QTest::addColumn<FinishOutcome>("outcome");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        using V = AudioCaptureVerdict;
        using O = FinishOutcome;
        // An empty title tells the test that the outcome must have no message.
        const QString none;
        QTest::newRow("twenty seconds of speech is saved")
            << 20 << true << false << false << V::ok << false << O::save << false << none << none;
        QTest::newRow("exactly three seconds of speech is saved")
            << 3 << true << false << false << V::ok << false << O::save << false << none << none;
        QTest::newRow("truncated speech is saved with a notice")
            << 40 << true << false << false << V::truncated << false << O::save << true << none << none;
        // everSpeech is false, but suspended is true, so the silence isn't held against the
        // recording.
        QTest::newRow("quiet recording made in the background is saved")
            << 10 << false << true << false << V::ok << false << O::save << false << none << none;
        QTest::newRow("silent but the meeting capture heard sound")
            << 20 << false << false << true << V::ok << false << O::save << false << none << none;
        // Speech was heard, so only the length is left to ask about: 2 is below the limit of 3,
        // while the row with exactly 3 is saved.
        QTest::newRow("two seconds of speech asks")
            << 2 << true << false << false << V::ok << false << O::askVeryShort << false << u"Very short recording"_qs
            << u"This recording is only a few seconds long. Discard it?"_qs;
        QTest::newRow("twenty silent seconds asks")
            << 20 << false << false << false << V::ok << false << O::askNoSpeech << false << u"Nothing was heard"_qs
            << u"This recording has no speech in it. Discard it?"_qs;
        // Both questions would fit a silent second; just one is asked, and silence comes before
        // length.
        QTest::newRow("silent and short asks about speech first")
            << 1 << false << false << false << V::ok << false << O::askNoSpeech << false << u"Nothing was heard"_qs
            << u"This recording has no speech in it. Discard it?"_qs;
        // The verdict is truncated, yet the flag stays false: the user is asked about discarding
        // first, and the notice belongs to a save.
        QTest::newRow("truncated silence asks without the notice")
            << 40 << false << false << false << V::truncated << false << O::askNoSpeech << false
            << u"Nothing was heard"_qs << u"This recording has no speech in it. Discard it?"_qs;
        // Speech and a good length don't count when the bytes are empty, since there is nothing to
        // save.
        QTest::newRow("empty bytes report nothing recorded")
            << 20 << true << false << false << V::empty << false << O::nothingRecorded << false
            << u"Nothing was recorded"_qs
            << u"This recording didn't capture any sound, so there was nothing to save. Your microphone may have been "
               "taken over by a call or another app. Please check your microphone and record again."_qs;
        // The verdict speaks for the last bytes only. The 1500 seconds may sit in earlier chunks,
        // so an empty end must not throw the recording away.
        QTest::newRow("chunks are joined even with empty last bytes")
            << 1500 << false << false << false << V::empty << true << O::saveChunked << false << none << none;
        // Without chunks, 2 silent seconds would ask about speech; with them the recording is
        // saved without a question.
        QTest::newRow("chunks skip the short and speech questions")
            << 2 << false << false << false << V::ok << true << O::saveChunked << false << none << none;
    }

    void finishedRecordingTakesOneRoad()
    {
        QFETCH(int, seconds);
        QFETCH(bool, everSpeech);
        QFETCH(bool, suspended);
        QFETCH(bool, meetingHeard);
        QFETCH(AudioCaptureVerdict, verdict);
        QFETCH(bool, hasChunks);
        QFETCH(FinishOutcome, outcome);
        QFETCH(bool, truncated);
        QFETCH(QString, title);
        QFETCH(QString, message);

        // The braces fill the struct by position, and hasChunks comes before the verdict here, the
        // other way round than in the table. Four of the values are bools, so swapping two of them
        // would still compile.
        const FinishJudgement judgement =
            judgeFinish({std::chrono::seconds(seconds), everSpeech, suspended, meetingHeard, hasChunks, verdict});
        QCOMPARE(judgement.outcome, outcome);
        QCOMPARE(judgement.truncated, truncated);
        const std::optional<PanelMessage> shown = finishOutcomeMessage(judgement.outcome);
        // Checks both directions: a question or report must have a message, and a save must have
        // none.
        QCOMPARE(shown.has_value(), !title.isEmpty());
        if (shown) {
            QCOMPARE(shown->title, title);
            QCOMPARE(shown->message, message);
        }
    }

    // Zero seconds is raised to 1.0, so a saved recording never gets a length of zero; from one
    // second on the value passes through unchanged.
    void durationIsWholeSecondsButAtLeastOne_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("duration");
        QTest::newRow("nothing elapsed") << 0 << 1.0;
        QTest::newRow("one second") << 1 << 1.0;
        QTest::newRow("twenty seconds") << 20 << 20.0;
    }

    void durationIsWholeSecondsButAtLeastOne()
    {
        QFETCH(int, seconds);
        QFETCH(double, duration);
        QCOMPARE(recordingDurationSeconds(std::chrono::seconds(seconds)), duration);
    }
};

QTEST_GUILESS_MAIN(TestPanelJudgement)
#include "tst_panel_judgement.moc"
