/*
 * Registers the note page's AI parts in the provider scope found from a view's context object.
 */
#include "features/notes/ai_on_note/note_ai_samples.h"

#include "features/notes/ai_column/note_ai_column_install.h"
#include "features/notes/ai_on_note/note_ai_activity_install.h"
#include "features/notes/suggestions/note_suggestions_install.h"
#include "providers/provider_scope.h"

namespace corvella {

bool NoteAiSamples::install(QObject *context)
{
    ProviderScope *scope = ProviderScope::of(context);
    // The scope is checked before the first install, so false means that nothing was registered.
    if (!scope)
        return false;
    installNoteAiColumn(*scope);
    installNoteAiActivity(*scope);
    installNoteSuggestionsStrip(*scope);
    return true;
}

} // namespace corvella
