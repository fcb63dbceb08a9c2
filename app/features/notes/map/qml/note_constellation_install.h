#pragma once

namespace corvella {

class ProviderScope;

// The map of all notes, opened from the window menu, the notes list's header and the mind map: one page at
// "/note-links" that a second opening goes back to rather than stacking another.
void installNoteConstellation(ProviderScope &scope);

} // namespace corvella
