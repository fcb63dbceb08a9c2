#pragma once

#include "core/recording_strip/recording_state.h"
#include "domain/transcription/recording/transcription_state.h"

namespace corvella {

// What the recorder panel shows, derived from the recording, the transcription run and the audio import.
enum class PanelMode { idle, recording, processing, completed, error };

// Where an audio import is, as far as the panel's mode cares.
enum class PanelImportStep { idle, picking, extracting, validating, uploading, processing, completed, error };

// A transcription run outranks the recording, which outranks an import: the panel reports its own save
// failures through the transcription state, so a failed save shows as error even after the recording stopped.
PanelMode panelMode(RecordingStatus recording, TranscriptionStep transcription,
                    PanelImportStep import = PanelImportStep::idle);

} // namespace corvella
