/*
 * Maps a key press and a snapshot of the shell to one action and keeps no state;
 * ShellScreenState::recorderKey carries the action out.
 */
#include "features/shell/screen/recorder_keys.h"

#include "features/shell/screen/shell_layout.h"

namespace corvella {

RecorderKeyAction recorderKeyAction(RecorderKey key, const RecorderKeyContext &context)
{
    // The width edge is inclusive: 600 passes and 599 does not, the same test as
    // ShellScreenState::wide().
    if (!context.keyDown || !context.expanded || context.windowWidth < kShellWideMinWidth || context.typing)
        return RecorderKeyAction::passOn;
    switch (key) {
    case RecorderKey::space:
        if (context.status == RecordingStatus::recording)
            return RecorderKeyAction::pause;
        if (context.status == RecordingStatus::paused)
            return RecorderKeyAction::resume;
        return RecorderKeyAction::passOn;
    case RecorderKey::escape:
        return RecorderKeyAction::minimise;
    case RecorderKey::other:
        return RecorderKeyAction::passOn;
    }
    return RecorderKeyAction::passOn;
}

} // namespace corvella
