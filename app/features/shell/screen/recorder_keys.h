#pragma once

#include "core/recording_strip/recording_state.h"

namespace corvella {

// The keys the shell gives the expanded recorder of wide windows.
enum class RecorderKey { space, escape, other };

// What a key press does to the recorder. passOn: the key is not handled and reaches other handlers.
enum class RecorderKeyAction { passOn, pause, resume, minimise };

struct RecorderKeyContext
{
    bool keyDown = true;
    bool expanded = false;
    double windowWidth = 0;
    // A text field has the keyboard focus: its keys are its own.
    bool typing = false;
    RecordingStatus status = RecordingStatus::idle;
};

// Space pauses a recording and resumes a paused one; Escape minimises the recorder (handled even when there is
// no panel to minimise). Only while the recorder is expanded on a window at least 600 wide and no text field
// has the focus; every other key, and Space in any other status, passes on.
RecorderKeyAction recorderKeyAction(RecorderKey key, const RecorderKeyContext &context);

} // namespace corvella
