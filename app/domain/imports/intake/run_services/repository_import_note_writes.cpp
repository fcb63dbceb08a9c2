/*
 * Deletes a note through the repository and refreshes the notes list through its notifier. The two
 * are separate: deleting does not refresh the list here.
 */
#include "domain/imports/intake/run_services/repository_import_note_writes.h"

#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"

namespace corvella {

RepositoryImportNoteWrites::RepositoryImportNoteWrites(NotesRepository *repository, QPointer<NotesNotifier> notes)
    : m_repository(repository)
    , m_notes(std::move(notes))
{
}

QCoro::Task<void> RepositoryImportNoteWrites::deleteNote(QString noteId)
{
    auto deleting = m_repository->deleteNote(std::move(noteId));
    co_await std::move(deleting);
}

// Without a notifier there is no list to refresh, so this ends quietly.
QCoro::Task<void> RepositoryImportNoteWrites::refreshNotes()
{
    QPointer<NotesNotifier> notes = m_notes;
    if (!notes)
        co_return;
    auto refreshing = notes->refreshNotes();
    co_await std::move(refreshing);
}

} // namespace corvella
