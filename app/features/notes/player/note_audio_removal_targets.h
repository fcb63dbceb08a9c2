#pragma once

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What removing a note's audio reaches: storage, the note's row, the notes list, its player and the
// recording on this device.
class NoteAudioRemovalTargets
{
public:
    virtual ~NoteAudioRemovalTargets() = default;

    // The note as the list holds it, else as the server or the cache has it; none when it is unknown.
    virtual QCoro::Task<std::optional<Note>> findNote(QString noteId) = 0;
    // Removes the object from the recordings bucket; throws when storage refuses.
    virtual QCoro::Task<> removeObject(QString storagePath) = 0;
    // Writes the columns of the note; none when there is no such note.
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) = 0;
    virtual void replaceLocal(const Note &note) = 0;
    // Stops the note's player, only when one exists.
    virtual void releasePlayer(QString noteId) = 0;
    virtual QCoro::Task<> deleteLocal(QString noteId) = 0;
    virtual void localAudioChanged() = 0;
};

} // namespace corvella
