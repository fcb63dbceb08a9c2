#include "features/notes/list/qml/note_constellation_entry.h"

#include "domain/note_maps/note_constellation.h"
#include "providers/provider_scope.h"

namespace corvella {

void NoteConstellationEntry::show(QObject *context)
{
    // A view outside any scope (a preview) has no map to open.
    if (ProviderScope *scope = context ? ProviderScope::of(context) : nullptr)
        scope->read(noteConstellationProvider).show();
}

} // namespace corvella
