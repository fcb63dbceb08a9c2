/*
 * Checks how the state of a take, together with the panel's mode or the transcription's step where
 * needed, becomes what the recorder shows: the mini bar, the header, the message line, the clock's
 * label and the two waveforms. The helpers take and run build the states, and the _data slots
 * adjust copies of them, often setting several conditions at once to pin which one wins. The
 * matching slot then runs once per row and compares the fields of the result. The expected texts
 * are English, so a test that changes the locale has to set it back.
 */
#include "expected_device_word.h"
#include "core/l10n/current_app_locale.h"
#include "features/recording/recorder_panel/panel_status_rows.h"
#include "features/recording/recorder_panel/recorder_message.h"
#include "recording_panel_metatypes.h"

#include <QtTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;
using namespace std::chrono_literals;

namespace {

// Builds a take of 125 s, which is where the "02:05" in the expected texts comes from (2 × 60 +
// 5). The flags are independent of the status, so a row can combine a paused take with a stall, a
// call and a silence pause. Silence, volume and amplitude keep their defaults until a row sets
// them.
RecordingState take(RecordingStatus status, bool stalled = false, bool callPaused = false, bool autoPaused = false)
{
    RecordingState state;
    state.status = status;
    state.elapsed = 125s;
    state.captureStalled = stalled;
    state.callPaused = callPaused;
    state.silenceAutoPaused = autoPaused;
    return state;
}

// Sets the step alone; the other fields keep their defaults, so a row's text can depend on nothing
// else of the run.
TranscriptionState run(TranscriptionStep step)
{
    TranscriptionState state;
    state.step = step;
    return state;
}

} // namespace

// Makes RecordingState usable as a column type. It has to stay at global scope, after the unnamed
// namespace has closed.
Q_DECLARE_METATYPE(corvella::RecordingState)

// The mini bar, the card's header and the message line under the clock, by mode and state of the take.
class TestRecorderPanelRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    // The mark column holds either an icon name or the word "dot", which stands for the pulsing
    // dot. Tones travel as int and are compared as int.
    void miniBarByModeAndState_data()
    {
        QTest::addColumn<PanelMode>("mode");
        QTest::addColumn<RecordingState>("recording");
        QTest::addColumn<TranscriptionState>("transcription");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("miniWave");
        QTest::addColumn<bool>("close");

        const TranscriptionState idle = run(TranscriptionStep::idle);
        QTest::newRow("recording: live dot and waveform")
            << PanelMode::recording << take(RecordingStatus::recording) << idle << u"dot"_qs << u"Recording"_qs
            << QString() << int(PanelTone::live) << true << false;
        // The take is both stalled and paused. The stall wins, and the trailing text invites a tap
        // instead of giving the time.
        QTest::newRow("stalled over paused")
            << PanelMode::recording << take(RecordingStatus::paused, true) << idle << u"microphone-off"_qs
            << u"Microphone stopped"_qs << u"Tap to see"_qs << int(PanelTone::alert) << false << false;
        // Both pause reasons are set, and the call's must be the one shown. The next row drops the
        // call flag and gets the silence text.
        QTest::newRow("call-paused over auto-paused")
            << PanelMode::recording << take(RecordingStatus::paused, false, true, true) << idle << u"pause"_qs
            << u"Paused for a call"_qs << u"02:05"_qs << int(PanelTone::warning) << false << false;
        QTest::newRow("auto-paused")
            << PanelMode::recording << take(RecordingStatus::paused, false, false, true) << idle << u"pause"_qs
            << u"Auto-paused · silence"_qs << u"02:05"_qs << int(PanelTone::warning) << false << false;
        QTest::newRow("paused") << PanelMode::recording << take(RecordingStatus::paused) << idle << u"pause"_qs
                                << u"Paused"_qs << u"02:05"_qs << int(PanelTone::warning) << false << false;
        // While stopping, the text and the live tone stay as in recording, but the pulsing dot
        // gives way to a microphone icon and the small waveform goes.
        QTest::newRow("stopping shows the microphone, no waveform")
            << PanelMode::recording << take(RecordingStatus::stopping) << idle << u"microphone"_qs
            << u"Recording"_qs << QString() << int(PanelTone::live) << false << false;
        // In processing mode the text follows the transcription's step, so the recording is left
        // at its defaults.
        QTest::newRow("transcribing") << PanelMode::processing << RecordingState{} << run(TranscriptionStep::transcribing)
                                      << u"waveform"_qs << u"Transcribing..."_qs << QString() << int(PanelTone::busy)
                                      << false << false;
        QTest::newRow("refining") << PanelMode::processing << RecordingState{} << run(TranscriptionStep::refining)
                                  << u"sparkle"_qs << u"Refining..."_qs << QString() << int(PanelTone::busy) << false
                                  << false;
        // In this table only the completed and error rows expect the close button; a take that is
        // recording, paused or stopping must not offer it in the mini bar.
        QTest::newRow("completed") << PanelMode::completed << RecordingState{} << run(TranscriptionStep::completed)
                                   << u"check-circle"_qs << u"Note created!"_qs << QString()
                                   << int(PanelTone::success) << false << true;
        QTest::newRow("error") << PanelMode::error << RecordingState{} << run(TranscriptionStep::error) << u"error"_qs
                               << u"Needs attention"_qs << u"Tap to see"_qs << int(PanelTone::alert) << false << true;
    }

    void miniBarByModeAndState()
    {
        QFETCH(PanelMode, mode);
        QFETCH(RecordingState, recording);
        QFETCH(TranscriptionState, transcription);
        QFETCH(QString, mark);
        QFETCH(QString, text);
        QFETCH(QString, trailing);
        QFETCH(int, tone);
        QFETCH(bool, miniWave);
        QFETCH(bool, close);

        const PanelStatusRow row = miniBarRow(mode, recording, transcription);
        // Folds two fields into one value. When the dot is set, the icon is not looked at.
        QCOMPARE(row.pulsingDot ? u"dot"_qs : row.icon, mark);
        QCOMPARE(row.text, text);
        QCOMPARE(row.trailing, trailing);
        QCOMPARE(int(row.tone), tone);
        QCOMPARE(row.miniWave, miniWave);
        QCOMPARE(row.closeOrDiscard, close);
        // The spoken label is the text with the trailing part after a comma, as in "Paused,
        // 02:05". Without a trailing part it is the text alone, with no comma left hanging.
        QCOMPARE(miniBarAccessibleLabel(row), trailing.isEmpty() ? text : text + u", "_qs + trailing);
    }

    void idleMiniBarShowsNothing()
    {
        QVERIFY(miniBarRow(PanelMode::idle, RecordingState{}, TranscriptionState{}).text.isEmpty());
    }

    // The header gets no transcription, so processing has one text here, whatever the run's step.
    // Its discard flag is the reverse of the mini bar's close flag: true for a take in progress,
    // false for processing, error and completed.
    void headerByModeAndState_data()
    {
        QTest::addColumn<PanelMode>("mode");
        QTest::addColumn<bool>("importMode");
        QTest::addColumn<RecordingState>("recording");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("discard");

        QTest::newRow("recording") << PanelMode::recording << false << take(RecordingStatus::recording) << u"dot"_qs
                                   << u"Recording"_qs << true;
        QTest::newRow("stalled while paused") << PanelMode::recording << false << take(RecordingStatus::paused, true)
                                              << u"microphone-off"_qs << u"Microphone stopped"_qs << true;
        // The same state shows a "pause" icon in the mini bar, so the two rows cannot share one
        // icon table.
        QTest::newRow("call-paused shows the phone") << PanelMode::recording << false
                                                     << take(RecordingStatus::paused, false, true) << u"phone"_qs
                                                     << u"Paused for a call"_qs << true;
        QTest::newRow("processing") << PanelMode::processing << false << RecordingState{} << u"sparkle"_qs
                                    << u"Preparing your note…"_qs << false;
        QTest::newRow("error") << PanelMode::error << false << RecordingState{} << u"error"_qs
                               << u"Needs attention"_qs << false;
        // Import mode comes before the recording: even with a take running, the mark and the text
        // are empty and there is no discard.
        QTest::newRow("import mode shows no status") << PanelMode::recording << true << take(RecordingStatus::recording)
                                                     << QString() << QString() << false;
        QTest::newRow("completed shows no status") << PanelMode::completed << false << RecordingState{} << QString()
                                                   << QString() << false;
    }

    void headerByModeAndState()
    {
        QFETCH(PanelMode, mode);
        QFETCH(bool, importMode);
        QFETCH(RecordingState, recording);
        QFETCH(QString, mark);
        QFETCH(QString, text);
        QFETCH(bool, discard);

        const PanelStatusRow row = headerRow(mode, importMode, recording);
        QCOMPARE(row.pulsingDot ? u"dot"_qs : row.icon, mark);
        QCOMPARE(row.text, text);
        QCOMPARE(row.closeOrDiscard, discard);
    }

    // Each row sets the condition that should win, in most cases next to one that should lose. The
    // order that comes out is stall, call pause, long silence, quiet, and a headset before too
    // loud; the saved message comes last. An empty text means that no message is expected.
    void messagePrecedence_data()
    {
        QTest::addColumn<RecordingState>("recording");
        QTest::addColumn<bool>("includeSaved");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");

        // Nine seconds of silence would be long enough for the silence hint, so this shows the
        // stall going before it.
        RecordingState stalled = take(RecordingStatus::paused, true);
        stalled.silenceDuration = 9s;
        QTest::newRow("stalled over everything") << stalled << true
            << u"Your microphone stopped — a call or another app may have taken it. Tap Finish to keep what was recorded."_qs
            << int(PanelTone::alert);
        QTest::newRow("call-paused keeps the time") << take(RecordingStatus::paused, false, true) << true
                                                    << u"Your call paused the recording — 02:05 is saved."_qs
                                                    << int(PanelTone::warning);
        // Silence of exactly 5 s already counts as long, and it hides the low volume set beside
        // it. The copy below differs only by 4.9 s of silence, and the quiet hint comes through.
        RecordingState silentAndQuiet = take(RecordingStatus::recording);
        silentAndQuiet.silenceDuration = 5s;
        silentAndQuiet.lowVolumeDetected = true;
        QTest::newRow("silence over quiet") << silentAndQuiet << true << u"Silence detected"_qs << int(PanelTone::warning);
        RecordingState fourSeconds = silentAndQuiet;
        fourSeconds.silenceDuration = 4900ms;
        // The word for the device comes from a helper rather than being written out, so the
        // expected text follows what the helper gives.
        QTest::newRow("4.9 s of silence is not long: quiet")
            << fourSeconds << true << QStringLiteral("Too quiet — move the %1 closer to the speaker").arg(expectedDeviceWord()) << int(PanelTone::warning);
        // The headset hint is only a warning and too loud is an alert, yet the headset wins: the
        // order does not follow the tones.
        RecordingState headset = take(RecordingStatus::recording);
        headset.inputRoute.kind = InputRouteKind::bluetoothHeadset;
        headset.tooLoudDetected = true;
        QTest::newRow("headset over too loud")
            << headset << true << QStringLiteral("Recording through your headset mic — the %1's mic hears the room better").arg(expectedDeviceWord())
            << int(PanelTone::warning);
        RecordingState loud = take(RecordingStatus::recording);
        loud.tooLoudDetected = true;
        QTest::newRow("too loud is an alert") << loud << true << QStringLiteral("Too loud — move the %1 a little further away").arg(expectedDeviceWord())
                                              << int(PanelTone::alert);
        // The silence is as long as in the stalled row, but hints about sound belong to a running
        // take. While paused, the line falls back to the saved message.
        RecordingState pausedSilent = take(RecordingStatus::paused);
        pausedSilent.silenceDuration = 9s;
        QTest::newRow("paused: no hint, the saved message")
            << pausedSilent << true << QStringLiteral("Saved on this %1 as you go").arg(expectedDeviceWord()) << int(PanelTone::neutral);
        // With includeSaved false and nothing to report, no message at all is expected, rather
        // than one with an empty text.
        QTest::newRow("nothing without the saved message") << take(RecordingStatus::recording) << false << QString()
                                                           << int(PanelTone::neutral);
    }

    void messagePrecedence()
    {
        QFETCH(RecordingState, recording);
        QFETCH(bool, includeSaved);
        QFETCH(QString, text);
        QFETCH(int, tone);

        const std::optional<RecorderMessage> message = recorderMessage(recording, includeSaved);
        // Presence is compared first, so an unexpected or a missing message fails here. The check
        // below then reads the message only when there is one.
        QCOMPARE(message.has_value(), !text.isEmpty());
        if (message) {
            QCOMPARE(message->text, text);
            QCOMPARE(int(message->tone), tone);
        }
    }

    // Covers the change of format at the hour: 3599 s is still minutes and seconds, 3600 s adds an
    // hour without a leading zero, and 36005 s (10 × 3600 + 5) keeps zeros in the minutes and
    // seconds.
    void clockLabel_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("label");

        QTest::newRow("59:59") << 3599 << false << u"Recording, 59:59"_qs;
        QTest::newRow("one hour") << 3600 << true << u"Recording paused, 1:00:00"_qs;
        QTest::newRow("ten hours and five seconds") << 36005 << false << u"Recording, 10:00:05"_qs;
    }

    void clockLabel()
    {
        QFETCH(int, seconds);
        QFETCH(bool, paused);
        QFETCH(QString, label);

        RecordingState state = take(paused ? RecordingStatus::paused : RecordingStatus::recording);
        // Replaces the 125 s that take sets.
        state.elapsed = std::chrono::seconds(seconds);
        QCOMPARE(recorderClockLabel(state), label);
    }

    void recorderWave_data()
    {
        QTest::addColumn<RecordingState>("recording");
        QTest::addColumn<bool>("levelShown");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("pauseEnabled");

        // An amplitude of -20 gives a level above zero. The stalled copies keep that amplitude, so
        // their level of 0 can only come from the stall.
        RecordingState loud = take(RecordingStatus::recording);
        loud.amplitude = -20;
        QTest::newRow("recording") << loud << true << true << false << false << true;
        RecordingState stalledRecording = loud;
        stalledRecording.captureStalled = true;
        QTest::newRow("stalled while recording: level 0, Pause disabled")
            << stalledRecording << false << true << true << false << false;
        // The same stall as above, but paused: the button now resumes, so it has to stay enabled.
        // With the take still recording it would pause, and is disabled.
        RecordingState stalledPaused = take(RecordingStatus::paused, true);
        stalledPaused.amplitude = -20;
        QTest::newRow("stalled while paused: Resume still works")
            << stalledPaused << false << true << true << false << true;
        // Stopping differs from a stall: the level is still shown and the wave is not dimmed, but
        // it is no longer active and the button is off.
        RecordingState stopping = loud;
        stopping.status = RecordingStatus::stopping;
        QTest::newRow("stopping: Pause disabled") << stopping << true << false << false << false << false;
        // The quiet mark has the same 5 s limit as the message line: at 4.9 s of silence it is
        // shown, at 5 s it gives way, although the low volume flag is still set.
        RecordingState quiet = loud;
        quiet.lowVolumeDetected = true;
        quiet.silenceDuration = 4900ms;
        QTest::newRow("quiet under 5 s of silence") << quiet << true << true << false << true << true;
        RecordingState quietSilent = quiet;
        quietSilent.silenceDuration = 5s;
        QTest::newRow("quiet but 5 s silent") << quietSilent << true << true << false << false << true;
    }

    void recorderWave()
    {
        QFETCH(RecordingState, recording);
        QFETCH(bool, levelShown);
        QFETCH(bool, active);
        QFETCH(bool, dimmed);
        QFETCH(bool, quiet);
        QFETCH(bool, pauseEnabled);

        // Qualified because the slot of the same name would hide the function.
        const RecorderWave wave = corvella::recorderWave(recording);
        // Only whether there is a level is checked, so the scale from dBFS to level can change
        // without breaking this test.
        QCOMPARE(wave.level > 0, levelShown);
        QCOMPARE(wave.active, active);
        QCOMPARE(wave.dimmed, dimmed);
        QCOMPARE(wave.quiet, quiet);
        QCOMPARE(wave.pauseEnabled, pauseEnabled);
    }

    // Gives the lowest and highest bar expected over one full pass. At -50 dBFS and below the two
    // are equal, which means that the bars stand still; at -10 dBFS they move between 6 and 16
    // pixels.
    void miniWaveform_data()
    {
        QTest::addColumn<double>("levelDb");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");

        QTest::newRow("-50 dBFS: five still 6-pixel bars") << -50.0 << 6.0 << 6.0;
        QTest::newRow("below -50 dBFS the same") << -80.0 << 6.0 << 6.0;
        QTest::newRow("-10 dBFS waves up to 16 pixels") << -10.0 << 6.0 << 16.0;
    }

    void miniWaveform()
    {
        QFETCH(double, levelDb);
        QFETCH(double, lowest);
        QFETCH(double, highest);

        // Both start outside the expected range of 6 to 16, so the first height measured replaces
        // them.
        double low = 100;
        double high = 0;
        // Samples all five bars at 101 positions from 0 to 1, both ends included. Counting in
        // whole steps and dividing reaches 1 exactly, which adding 0.01 each time might not.
        for (int step = 0; step <= 100; ++step) {
            for (int bar = 0; bar < 5; ++bar) {
                const double height = miniWaveBarHeight(bar, step / 100.0, levelDb);
                low = std::min(low, height);
                high = std::max(high, height);
            }
        }
        // A wave's top or bottom can fall between two samples, so the extremes are allowed to be
        // off by up to 0.05 pixels.
        QVERIFY(qAbs(low - lowest) < 0.05);
        QVERIFY(qAbs(high - highest) < 0.05);
    }

    // Shows that the row's text follows the locale current at the time of the call.
    void burmeseTexts()
    {
        setCurrentAppLocale(u"my"_qs);
        const PanelStatusRow row = miniBarRow(PanelMode::error, RecordingState{}, run(TranscriptionStep::error));
        // English comes back before the comparison, because a failing QCOMPARE returns at once and
        // would leave the locale on Burmese for whatever runs next. The row already holds its
        // text, so the switch does not affect it.
        setCurrentAppLocale(u"en"_qs);
        QCOMPARE(row.text, u"ဂရုပြုရန် လိုအပ်သည်"_qs);
    }
};

QTEST_GUILESS_MAIN(TestRecorderPanelRows)
#include "tst_recorder_panel_rows.moc"
