#pragma once

#include "features/recording/import_mode/import_mode_controller.h"
#include "providers/provider.h"

namespace corvella {

// The app's one import mode, beside the recorder panel's logic. Over the app's session, transcription, import
// service, style picker, notes list and router; the guest limit and the shell's expansion flag reach the views
// through its signals until the shell hands over its own.
extern const Provider<ImportModeController> importModeControllerProvider;

} // namespace corvella
