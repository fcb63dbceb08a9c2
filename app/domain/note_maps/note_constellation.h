#pragma once

#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// The constellation of all notes as other parts open it (the shell's "map.allNotes", the notes list's header,
// the mind map). Until it is built it shows nothing; it installs its own when it is.
class NoteConstellation : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the map of all notes, or goes back to it when it is open already.
    virtual void show() = 0;
};

extern const Provider<NoteConstellation> noteConstellationProvider;

} // namespace corvella
