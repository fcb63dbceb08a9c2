#pragma once

#include "features/recording/transcription/unsaved_recording_hook.h"

#include <QPointer>

namespace corvella {

class RecordingPanelController;

// Hands a take left on disk without any transcript to the recorder panel, which holds it for Retry. Without a
// panel the take stays on disk for a later start.
class UnsavedRecordingPanelHook final : public UnsavedRecordingHook
{
public:
    explicit UnsavedRecordingPanelHook(RecordingPanelController *panel);
    bool offer(std::shared_ptr<ChunkManager> session) override;

private:
    QPointer<RecordingPanelController> m_panel;
};

} // namespace corvella
