#pragma once

#include "features/recording/panel/recording_panel_controller.h"
#include "providers/provider.h"

namespace corvella {

class ProviderScope;

// The app's one recorder panel logic, shared by the narrow panel, the desktop dock and the record button.
extern const Provider<RecordingPanelController> recordingPanelControllerProvider;

// From now on a take left on disk without any transcript is handed to the app's recorder panel, which holds it
// for Retry. Call once at start-up, before the transcription state is first read.
void installUnsavedRecordingPanelHook(ProviderScope &scope);

} // namespace corvella
