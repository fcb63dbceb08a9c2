#pragma once

namespace corvella {

class ProviderScope;

// The people editor's voice samples play in the note's own player, so that the page's player bar shows them.
void installNoteVoiceSamples(ProviderScope &scope);

} // namespace corvella
