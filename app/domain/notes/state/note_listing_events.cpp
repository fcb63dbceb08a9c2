/*
 * Defines how a provider scope builds the object whose signals report listing changes.
 */
#include "domain/notes/state/note_listing_events.h"

namespace corvella {

const Provider<NoteListingEvents> noteListingEventsProvider{"noteListingEventsProvider", [](ProviderScope &) {
    return std::make_unique<NoteListingEvents>();
}};

} // namespace corvella
