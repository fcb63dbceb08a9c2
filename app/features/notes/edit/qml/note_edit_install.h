#pragma once

namespace corvella {

class ProviderScope;

// Puts the editor in the note page's "editView" slot.
void installNoteEditMode(ProviderScope &scope);

} // namespace corvella
