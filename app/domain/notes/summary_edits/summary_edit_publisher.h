#pragma once

#include "domain/notes/models/note.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

// Where an overview edit shows: the one list of notes. The service's provider implements it over the notes
// list; tests write the notes down.
class SummaryEditPublisher
{
public:
    virtual ~SummaryEditPublisher() = default;

    // Puts a note a write returned into the one list of notes.
    virtual void replaceLocal(const Note &note) = 0;
    // Reads the note from the backend again and publishes it.
    virtual QCoro::Task<> refreshOne(QString noteId) = 0;
};

} // namespace corvella
