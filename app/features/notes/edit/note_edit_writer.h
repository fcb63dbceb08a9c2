#pragma once

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// Where edit mode saves the note's body. The editor implements it over the page's calls; tests write the
// writes down.
class NoteEditWriter
{
public:
    virtual ~NoteEditWriter() = default;

    // Writes only these columns of the note; offline the change is kept on this device and queued. The saved
    // row, or none when the note no longer exists. Throws when the write is refused.
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) = 0;
    // Puts the saved row into the notes list, unless the write already did.
    virtual void replaceLocal(const Note &note) = 0;
};

} // namespace corvella
