#pragma once

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// The notes a text note is written to.
class TextNoteStore
{
public:
    virtual ~TextNoteStore() = default;

    virtual QCoro::Task<Note> createNote(Note note) = 0;
    // None when the row no longer exists.
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) = 0;
    virtual void replaceLocal(const Note &note) = 0;
    virtual QCoro::Task<> deleteNote(QString id) = 0;
};

} // namespace corvella
