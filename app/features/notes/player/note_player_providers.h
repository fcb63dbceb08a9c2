#pragma once

#include "features/notes/player/note_player_controller.h"
#include "providers/provider_scope.h"

#include <QString>

namespace corvella {

// What every note's player reaches: the app's player, local audio store, notes repository, storage and
// network state. Tests replace it with overrideWith.
extern const Provider<NotePlayerServices> notePlayerServicesProvider;

// One controller per note id, disposed once nothing watches it and no download holds it.
extern const ProviderFamily<NotePlayerController, QString> notePlayerProvider;

// Pauses the note's player only when one exists; never makes one.
void pauseNotePlayerIfAny(ProviderScope &scope, const QString &noteId);

} // namespace corvella
