#pragma once

#include "features/audio/save/voice_memo_save_manager.h"
#include "providers/provider.h"

namespace corvella {

// The app's one save pipeline of voice memos, following the outcomes of the background uploads. It also keeps
// the local audio store's notes "saved only here" current, so their recordings are never evicted.
extern const Provider<VoiceMemoSaveManager> voiceMemoSaveManagerProvider;

} // namespace corvella
