#pragma once

namespace corvella {

class ProviderScope;

// Puts the three-dots button with its menu in the note page's "overflowMenu" slot, and makes Rewrite (from
// the menu, the body card and the Rewrite button) run the page's rewrite.
void installNoteOverflowMenu(ProviderScope &scope);

} // namespace corvella
