#pragma once

#include "domain/notes/models/note.h"
#include "features/notes/summarize/promoted_todo_item.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What getting a note's overview needs of the app. Calls that fail throw; the flow decides what a failure means.
class NoteOverviewCalls
{
public:
    virtual ~NoteOverviewCalls() = default;

    // The server function that writes the note's overview into its row.
    virtual QCoro::Task<> regenerateOverview(QString noteId) = 0;
    // Fetches the note again into the notes list.
    virtual QCoro::Task<> refreshOne(QString noteId) = 0;
    // Writes the note's mode ("summary" or "simple") and puts the changed note into the list.
    virtual QCoro::Task<> setTranscriptionMode(QString noteId, QString mode) = 0;
    // The note as the notes list holds it now.
    virtual std::optional<Note> currentNote(QString noteId) const = 0;
    // The note's suggestions are fetched again at their next read.
    virtual void forgetSuggestions(QString noteId) = 0;
    virtual QCoro::Task<> promoteFromNote(QString noteId, std::optional<QString> folderId, QList<PromotedTodoItem> items) = 0;
    virtual void track(QString event, QVariantMap properties) = 0;
};

} // namespace corvella
