#include "features/recording/panel/unsaved_recording_panel_hook.h"

#include "features/recording/panel/recording_panel_controller.h"

namespace corvella {

UnsavedRecordingPanelHook::UnsavedRecordingPanelHook(RecordingPanelController *panel)
    : m_panel(panel)
{
}

bool UnsavedRecordingPanelHook::offer(std::shared_ptr<ChunkManager> session)
{
    return m_panel && m_panel->holdUnsavedSession(std::move(session));
}

} // namespace corvella
