#pragma once

#include "domain/audio/save/voice_memo_save_manager.h"
#include "providers/provider.h"

#include <chrono>

namespace corvella {

class ProviderScope;

// The app's one save pipeline of voice memos, following the outcomes of the background uploads. It also keeps
// the local audio store's notes "saved only here" current, so their recordings are never evicted.
extern const Provider<VoiceMemoSaveManager> voiceMemoSaveManagerProvider;

// For the moment the app is about to quit: hands saves still cleaning to the background uploads, on a loop of
// its own since the app's loop has stopped, giving up after the limit. Nothing when no save ever started.
void handOffSavesAtQuit(ProviderScope &scope, std::chrono::milliseconds limit = std::chrono::seconds(5));

} // namespace corvella
