#pragma once

namespace corvella {

class ProviderScope;

// Places the Ask AI column, the wide toolbar and the sticky ask bar on the note page, and answers the page's
// "askAi" action (Ctrl+J and the toolbar's "Ask AI") by opening or closing the column; views of other parts
// offered to the page's column (the who-spoke sheet) stack over its chat.
void installNoteAiColumn(ProviderScope &scope);

} // namespace corvella
