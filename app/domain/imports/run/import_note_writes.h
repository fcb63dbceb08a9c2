#pragma once

#include <QCoroTask>
#include <QString>

namespace corvella {

// What the run changes in the user's notes: the note of a job it gave up, and the list once a note arrived.
// Every call may throw.
class ImportNoteWrites
{
public:
    virtual ~ImportNoteWrites() = default;

    virtual QCoro::Task<void> deleteNote(QString noteId) = 0;
    virtual QCoro::Task<void> refreshNotes() = 0;
};

} // namespace corvella
