#pragma once

// The calls the note page's flows make through the app's services, as functions that stay safe to call after
// the services or the view that made them are gone: a write then fails, a refresh or an event does nothing.

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;

struct NotePageCalls
{
    // Writes the note's columns through the column writer; throws when refused or when it is gone.
    std::function<QCoro::Task<std::optional<Note>>(QString noteId, QJsonObject columns)> updateColumns;
    // Reads the note again into the list.
    std::function<QCoro::Task<>(QString noteId)> refreshOne;
    // Records an analytics event without waiting for it.
    std::function<void(QString name, QVariantMap parameters)> track;
};

NotePageCalls notePageCalls(ProviderScope &scope);

} // namespace corvella
