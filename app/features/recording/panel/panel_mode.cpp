/*
 * Folds three independent states into the one mode the panel shows, by asking them in order of
 * rank and stopping at the first that has something to say.
 */
#include "features/recording/panel/panel_mode.h"

namespace corvella {

PanelMode panelMode(RecordingStatus recording, TranscriptionStep transcription, PanelImportStep import)
{
    switch (transcription) {
    case TranscriptionStep::completed: return PanelMode::completed;
    case TranscriptionStep::error: return PanelMode::error;
    case TranscriptionStep::transcribing:
    case TranscriptionStep::refining: return PanelMode::processing;
    case TranscriptionStep::idle: break;
    }
    // Whatever is not idle counts here, so a paused take still shows as recording.
    if (recording != RecordingStatus::idle)
        return PanelMode::recording;
    switch (import) {
    case PanelImportStep::completed: return PanelMode::completed;
    case PanelImportStep::error: return PanelMode::error;
    case PanelImportStep::validating:
    case PanelImportStep::uploading:
    case PanelImportStep::processing: return PanelMode::processing;
    // Choosing a file and extracting from it leave the mode idle; processing begins with
    // validating.
    case PanelImportStep::idle:
    case PanelImportStep::picking:
    case PanelImportStep::extracting: break;
    }
    return PanelMode::idle;
}

} // namespace corvella
