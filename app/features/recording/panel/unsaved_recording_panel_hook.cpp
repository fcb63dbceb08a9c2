/*
 * Looks the recorder panel up afresh for each offered take and passes the session to the panel's
 * saver, answering false when there is no panel.
 */
#include "features/recording/panel/unsaved_recording_panel_hook.h"

#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_saver.h"

namespace corvella {

// The QPointer turns null once the panel is destroyed, so m_panel never returns a dangling
// pointer.
UnsavedRecordingPanelHook::UnsavedRecordingPanelHook(RecordingPanelController *panel)
    : m_panel([guarded = QPointer<RecordingPanelController>(panel)] { return guarded.data(); })
{
}

UnsavedRecordingPanelHook::UnsavedRecordingPanelHook(std::function<RecordingPanelController *()> panel)
    : m_panel(std::move(panel))
{
}

bool UnsavedRecordingPanelHook::offer(std::shared_ptr<ChunkManager> session)
{
    RecordingPanelController *panel = m_panel ? m_panel() : nullptr;
    return panel && panel->saver().holdUnsavedSession(std::move(session));
}

} // namespace corvella
