/*
 * Stores the published note id first and signals afterwards, so a slot that reads noteId() gets
 * the new value.
 */
#include "domain/capture/recording_saved_note.h"

#include "providers/provider_scope.h"

namespace corvella {

void RecordingSavedNote::publish(std::optional<QString> noteId)
{
    m_noteId = std::move(noteId);
    Q_EMIT published();
}

const Provider<RecordingSavedNote> recordingSavedNoteProvider{"recordingSavedNoteProvider",
    [](ProviderScope &) { return std::make_unique<RecordingSavedNote>(); }};

} // namespace corvella
