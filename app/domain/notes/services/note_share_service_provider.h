#pragma once

#include "domain/notes/services/note_share_service.h"
#include "providers/provider_scope.h"

namespace corvella {

// The one share service, over the notes repository, the list of notes and analytics.
extern const Provider<NoteShareService> noteShareServiceProvider;

} // namespace corvella
