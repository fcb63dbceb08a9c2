#pragma once

#include "domain/notes/models/note.h"

#include <QJsonObject>

#include <QCoroTask>

namespace corvella {

// The notes a saved recording becomes, as the panel's save path writes them.
class VoiceMemoNotes
{
public:
    virtual ~VoiceMemoNotes() = default;

    // Writes the note row (server, else this device) and gives the stored note; throws when it could not.
    virtual QCoro::Task<Note> writeRow(QJsonObject row) = 0;
    // Shows the note in the loaded list at once.
    virtual void insertLocal(const Note &note) = 0;
    // Reloads the notes list; false when it could not.
    virtual QCoro::Task<bool> refresh() = 0;
};

} // namespace corvella
