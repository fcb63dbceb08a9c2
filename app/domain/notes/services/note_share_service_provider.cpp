/*
 * Wires the share service to the repository, analytics, the web address and the list of notes.
 */
#include "domain/notes/services/note_share_service_provider.h"

#include "core/config/env.h"
#include "core/providers/platform_providers.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_providers.h"

#include <QPointer>

namespace corvella {

const Provider<NoteShareService> noteShareServiceProvider{"noteShareServiceProvider", [](ProviderScope &scope) {
    // A share can finish after the notifier is destroyed; the QPointer is null by then, and the
    // saved note is simply not put into the list.
    QPointer<NotesNotifier> notes = &scope.read(notesProvider);
    return std::make_unique<NoteShareService>(
        &scope.read(notesRepositoryProvider),
        [notes](const Note &note) {
            if (notes)
                notes->edits().replaceLocal(note);
        },
        &scope.read(analyticsClientProvider), Env::webBaseUrl());
}};

} // namespace corvella
