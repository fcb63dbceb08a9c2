#pragma once

#include "domain/transcription/recording/unsaved_recording_hook.h"

#include <QPointer>

#include <functional>

namespace corvella {

class RecordingPanelController;

// Hands a take left on disk without any transcript to the recorder panel, which holds it for Retry. Without a
// panel the take stays on disk for a later start.
class UnsavedRecordingPanelHook final : public UnsavedRecordingHook
{
public:
    explicit UnsavedRecordingPanelHook(RecordingPanelController *panel);
    // The panel is looked up when a take is offered: the panel reads the transcription state, which is made
    // with this hook, so it cannot exist yet when the hook is made.
    explicit UnsavedRecordingPanelHook(std::function<RecordingPanelController *()> panel);
    bool offer(std::shared_ptr<ChunkManager> session) override;

private:
    std::function<RecordingPanelController *()> m_panel;
};

} // namespace corvella
