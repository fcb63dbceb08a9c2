#pragma once

#include "core/recording_strip/recording_state.h"
#include "features/recording/mic_prime/recording_hint.h"
#include "features/recording/recorder_panel/panel_look.h"

#include <QString>

#include <optional>

namespace corvella {

// The line under the big clock: an icon, its tone and the text.
struct RecorderMessage
{
    QString icon;
    PanelTone tone = PanelTone::neutral;
    QString text;

    bool operator==(const RecorderMessage &) const = default;
};

// The hint of a running take, most urgent first; no advice but the stalled microphone while paused.
RecordingHint recorderHint(const RecordingState &state);

// The message line: the stalled microphone, then a call's pause, then a hint; else the saved message unless
// includeSaved is false (nothing then).
std::optional<RecorderMessage> recorderMessage(const RecordingState &state, bool includeSaved = true);

// The big clock's label for screen readers: "Recording paused" or "Recording", then the clock.
QString recorderClockLabel(const RecordingState &state);

// What the recorder body's waveform and Pause pill show of a take.
struct RecorderWave
{
    // 0 to 1; 0 while paused or stalled.
    double level = 0;
    bool active = false;
    bool dimmed = false;
    bool quiet = false;
    // Pause works while recording with a live microphone; Resume always works while paused.
    bool pauseEnabled = false;

    bool operator==(const RecorderWave &) const = default;
};

RecorderWave recorderWave(const RecordingState &state);

// Height in pixels of bar index (0 to 4) of the mini waveform at phase t (0 to 1) and the level in dBFS.
double miniWaveBarHeight(int index, double phase, double levelDb);

} // namespace corvella
