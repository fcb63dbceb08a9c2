#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <functional>

namespace corvella {

// The note maps as other areas reach them. Until the maps exist no note has one and opening a map shows
// nothing; the maps replace both when they are built, and tests override them.
class NoteMapSeams : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the note can be drawn as a mind map.
    std::function<bool(const Note &)> noteHasMap = [](const Note &) { return false; };
    // Opens the full-window mind map of the note above every page.
    std::function<void(const Note &)> open = [](const Note &) {};
};

extern const Provider<NoteMapSeams> noteMapSeamsProvider;

} // namespace corvella
