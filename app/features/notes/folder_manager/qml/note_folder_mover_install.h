#pragma once

namespace corvella {

class ProviderScope;

// The note page's folder chip and its "Move to folder" item open the same move sheet as the note's actions
// sheet and the selection toolbar.
void installNoteFolderMover(ProviderScope &scope);

} // namespace corvella
