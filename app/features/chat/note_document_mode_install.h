#pragma once

namespace corvella {

class ProviderScope;

// Document mode of the chat about a note writes drafts: the sheets' controllers are NoteDocumentWriters.
void installNoteDocumentMode(ProviderScope &scope);

} // namespace corvella
