#pragma once

#include "domain/folders/state/folders_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

// The way from the folder state of a provider scope to its loaded notes: the list of notesProvider and the
// note of currentNoteProvider. Both are looked up when the folder state asks, never kept, so that a list
// rebuilt after a sign-out is the one reached, and a list nobody has read yet is not started for it.
FolderNotesLink folderNotesLinkOf(ProviderScope &scope);

// Makes foldersProvider of the scope build its notifier with that link installed. Call it once, before
// anything reads foldersProvider (a folder state built earlier is disposed and built again on next read).
void installFolderNotesLink(ProviderScope &scope);

} // namespace corvella
