#pragma once

// Puts the summary flow on the note page: the "summarize" page action, the summary panels in the page's
// "summarizePanel" slot and the reveal around the Summary section's view.

#include "features/notes/summarize/note_summarize_flow.h"

namespace corvella {

class NoteDetailScreenState;
class ProviderScope;

// The app's services for the flow: the "overview" server function, the notes list, the network guard, the
// note's suggestions, the to-dos, analytics and the window's snack bar.
NoteSummarizeServices summarizeServices(ProviderScope &scope);

// The page's flow, made on first ask and dropped with the page.
NoteSummarizeFlow *summarizeFlowFor(NoteDetailScreenState *page, ProviderScope &scope);

// The component the reveal wraps: the Summary section's view as it was placed before installing.
QString revealedSummaryView(ProviderScope &scope);

void installNoteSummarize(ProviderScope &scope);

} // namespace corvella
