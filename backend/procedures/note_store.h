#pragma once

namespace corvella::backend {
struct BackendContext;
// capture_vocabulary_term and my_missing_audio_notes.
void registerNoteStoreHandlers(BackendContext &context);
} // namespace corvella::backend
