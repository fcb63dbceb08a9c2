#include "features/recording/panel/recording_panel_provider.h"

#include "features/recording/session/recording_session.h"
#include "features/recording/transcription/transcription_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

const Provider<RecordingPanelController> recordingPanelControllerProvider{"recordingPanelControllerProvider",
    [](ProviderScope &scope) {
        RecordingPanelServices services;
        services.recording = &recordingNotifier(scope);
        services.transcription = &scope.read(transcriptionProvider);
        return std::make_unique<RecordingPanelController>(std::move(services));
    }};

} // namespace corvella
