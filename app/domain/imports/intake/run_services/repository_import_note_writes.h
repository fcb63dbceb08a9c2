#pragma once

#include "domain/imports/run/import_note_writes.h"

#include <QPointer>

namespace corvella {

class NotesNotifier;
class NotesRepository;

// The notes repository, which must outlive the import, for a deleted note; the notes list for a refresh.
class RepositoryImportNoteWrites : public ImportNoteWrites
{
public:
    RepositoryImportNoteWrites(NotesRepository *repository, QPointer<NotesNotifier> notes);

    QCoro::Task<void> deleteNote(QString noteId) override;
    QCoro::Task<void> refreshNotes() override;

private:
    NotesRepository *m_repository;
    QPointer<NotesNotifier> m_notes;
};

} // namespace corvella
