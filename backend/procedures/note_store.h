#pragma once

namespace corvella::backend {
struct BackendContext;
// capture_vocabulary_term.
void registerNoteStoreHandlers(BackendContext &context);
} // namespace corvella::backend
