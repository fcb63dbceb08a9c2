#pragma once

#include "providers/provider.h"

#include <memory>

namespace corvella {

class ChunkManager;

// Where a take left on disk with parts but no transcript goes at start-up: the recorder panel saves such a
// take as a voice memo. Until the panel takes it, the take stays on disk and is looked at again at the next
// start.
class UnsavedRecordingHook
{
public:
    virtual ~UnsavedRecordingHook() = default;
    // True when the hook took the session over; false leaves it on disk untouched.
    virtual bool offer(std::shared_ptr<ChunkManager> session)
    {
        Q_UNUSED(session);
        return false;
    }
};

// The panel's hook; the default takes nothing.
extern const Provider<UnsavedRecordingHook> unsavedRecordingHookProvider;

} // namespace corvella
