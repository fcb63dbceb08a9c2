/*
 * Builds the default hydrateNewest on hydrate(), cutting its list down.
 */
#include "domain/notes/data/notes_list_source.h"

#include "domain/notes/data/notes_repository.h"

#include <algorithm>

namespace corvella {

QCoro::Task<QList<Note>> NotesListSource::hydrateNewest(int limit)
{
    const QList<Note> notes = co_await hydrate();
    // mid() takes -1 as everything, hence the clamp to 0.
    co_return notes.mid(0, std::max(0, limit));
}

} // namespace corvella
