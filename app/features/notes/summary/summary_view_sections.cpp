/*
 * Gives the summary view a NoteDetailViews under a provider of its own.
 */
#include "features/notes/summary/summary_view_sections.h"

#include "providers/provider_scope.h"

namespace corvella {

const Provider<NoteDetailViews> summaryViewSectionsProvider{
    "summaryViewSectionsProvider", [](ProviderScope &) { return std::make_unique<NoteDetailViews>(); }};

} // namespace corvella
