#pragma once

namespace corvella {

class ProviderScope;

// The note page's "share" and "download" actions open the share sheet and the download sheet, and the summary
// card offers the meeting minutes of the notes that qualify.
void installNoteSharing(ProviderScope &scope);

} // namespace corvella
