/*
 * Defines the provider that builds the seams object with its default callbacks, reading nothing
 * from the scope.
 */
#include "features/note_maps/note_map_seams.h"

namespace corvella {

const Provider<NoteMapSeams> noteMapSeamsProvider{"noteMapSeamsProvider", [](ProviderScope &) {
    return std::make_unique<NoteMapSeams>();
}};

} // namespace corvella
