#pragma once

namespace corvella {

class ProviderScope;

// Puts the three-dots button with its menu in the note page's "overflowMenu" slot, makes Rewrite (from the
// menu, the body card and the Rewrite button) run the page's rewrite, and makes transcribing a voice memo
// again (from the menu and the failed-transcription card) take the language and style its presentation
// calls for.
void installNoteOverflowMenu(ProviderScope &scope);

} // namespace corvella
