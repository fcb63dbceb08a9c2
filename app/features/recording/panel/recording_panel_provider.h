#pragma once

#include "features/recording/panel/recording_panel_controller.h"
#include "providers/provider.h"

namespace corvella {

// The app's one recorder panel logic, shared by the narrow panel, the desktop dock and the record button.
extern const Provider<RecordingPanelController> recordingPanelControllerProvider;

} // namespace corvella
