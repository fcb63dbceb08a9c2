/*
 * Derives what the recorder body says and draws about a take from a RecordingState: the hint, the
 * message line, the clock's spoken label, the waveform flags and the mini wave's bar heights.
 * recorderHint ranks the problems, and recorderMessage turns the winner into text and tone, adding
 * the call pause and the saved note. The functions keep no state, so the same take in the same
 * locale gives the same answer.
 */
#include "features/recording/recorder_panel/recorder_message.h"

#include "core/l10n/app_localizations.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/capture/elapsed_clock.h"

#include <cmath>
#include <numbers>

namespace corvella {

namespace {

// A quiet take shows its quiet waveform only until the silence itself is worth a hint.
constexpr int kQuietSilenceSeconds = 5;

// Silence of more than four whole seconds counts as long.
bool longSilence(const RecordingState &state)
{
    // The division drops the fraction: 4999 ms becomes 4 and is not long, 5000 ms becomes 5 and
    // is. This matches kQuietSilenceSeconds, so the quiet waveform ends at the moment the silence
    // hint begins.
    return state.silenceDuration.count() / 1000 > 4;
}

bool headsetInput(const RecordingState &state)
{
    return state.inputRoute.kind == InputRouteKind::bluetoothHeadset;
}

} // namespace

RecordingHint recorderHint(const RecordingState &state)
{
    const bool paused = state.status == RecordingStatus::paused;
    // Has to precede the pause check, since a stalled microphone is the one hint that a paused
    // take still reports.
    if (state.captureStalled)
        return RecordingHint::micStopped;
    if (paused)
        return RecordingHint::none;
    // From here on the first match wins, so a long silence hides the headset, loudness and low
    // volume hints even when their conditions hold too.
    if (longSilence(state))
        return RecordingHint::silence;
    if (headsetInput(state))
        return RecordingHint::headsetMic;
    if (state.tooLoudDetected)
        return RecordingHint::tooLoud;
    if (state.lowVolumeDetected)
        return RecordingHint::tooQuiet;
    return RecordingHint::none;
}

std::optional<RecorderMessage> recorderMessage(const RecordingState &state, bool includeSaved)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const RecordingHint hint = recorderHint(state);
    const std::optional<RecordingHintDescription> described = RecordingHintSlot::describe(hint, l10n);
    // The stall is given the alert tone here regardless of the description's own alert flag, and
    // it returns before the call message can replace it.
    if (state.captureStalled && described)
        return RecorderMessage{described->icon, PanelTone::alert, described->text};
    const QString clock = formatElapsedClock(state.elapsed);
    if (state.status == RecordingStatus::paused && state.callPaused)
        return RecorderMessage{QStringLiteral("shield"), PanelTone::warning,
                               l10n.text(QStringLiteral("Your call paused the recording — %1 is saved."),
                                         QStringLiteral("ဖုန်းခေါ်ဆိုမှုကြောင့် မှတ်တမ်းတင်ခြင်း ခဏရပ်ထားပါသည် — %1 ကို သိမ်းပြီးပါပြီ။"))
                                   .arg(clock)};
    if (described)
        return RecorderMessage{described->icon, described->alert ? PanelTone::alert : PanelTone::warning,
                               described->text};
    if (!includeSaved)
        return std::nullopt;
    return RecorderMessage{QStringLiteral("shield"), PanelTone::neutral,
                           l10n.text(QStringLiteral("Saved on this %1 as you go"),
                                     QStringLiteral("မှတ်တမ်းတင်နေစဉ် ဤ %1 ပေါ်တွင် သိမ်းနေပါသည်"))
                               .arg(deviceWord(l10n))};
}

// Here the pause alone decides the wording; a stalled take that is not paused is still read out as
// "Recording".
QString recorderClockLabel(const RecordingState &state)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString what = state.status == RecordingStatus::paused
        ? l10n.text(QStringLiteral("Recording paused"), QStringLiteral("မှတ်တမ်းတင်ခြင်း ခဏရပ်ထားသည်"))
        : l10n.text(QStringLiteral("Recording"), QStringLiteral("မှတ်တမ်းတင်နေသည်"), "recorder panel");
    return what + QStringLiteral(", ") + formatElapsedClock(state.elapsed);
}

RecorderWave recorderWave(const RecordingState &state)
{
    const bool paused = state.status == RecordingStatus::paused;
    const bool still = paused || state.captureStalled;
    RecorderWave wave;
    // A still take is forced to level 0, so the last amplitude measured before a pause or stall
    // does not stay on screen.
    wave.level = still ? 0.0 : normalizeAmplitudeForWaveform(state.amplitude);
    wave.active = state.status == RecordingStatus::recording || paused;
    wave.dimmed = still;
    wave.quiet = state.lowVolumeDetected && state.silenceDuration.count() / 1000 < kQuietSilenceSeconds;
    // The paused case is accepted first, so Resume stays available even if the microphone has
    // stalled; a running take that stalls loses its Pause.
    wave.pauseEnabled = paused || (state.status == RecordingStatus::recording && !state.captureStalled);
    return wave;
}

// Heights run from 6 to 16 pixels. At full level, index 0 and phase 0.25 the sine is 1, giving 6 +
// 10 * 1 * 1 = 16; at phase 0.75 it is -1, giving 6. Level 0 leaves the bars flat at 6. Each index
// shifts the sine by 0.8 radians, and phase 1 equals phase 0, so a looping phase does not jump.
double miniWaveBarHeight(int index, double phase, double levelDb)
{
    const double level = normalizeAmplitudeForWaveform(levelDb);
    return 6.0 + 10.0 * level * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * phase + 0.8 * index));
}

} // namespace corvella
