#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

// The note maps as other areas reach them. Until the maps exist no note has one and opening a map shows
// nothing; the maps install their own when they are built, and tests override it.
class NoteMaps : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the note can be drawn as a mind map.
    virtual bool noteHasMap(const Note &note) const = 0;
    // Opens the full-window mind map of the note above every page. Completes when the map closes: with the
    // text of the item the user asked the assistant about, else with nothing.
    virtual QCoro::Task<std::optional<QString>> open(Note note) = 0;
};

extern const Provider<NoteMaps> noteMapsProvider;

} // namespace corvella
