#pragma once

namespace corvella {

class ProviderScope;

// Places the "AI on this note" block under the body of a simple note.
void installNoteAiActivity(ProviderScope &scope);

} // namespace corvella
