/*
 * Registers the QML address of the activity block under the name "aiActivity" with the scope's
 * note detail views.
 */
#include "features/notes/ai_on_note/note_ai_activity_install.h"

#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

void installNoteAiActivity(ProviderScope &scope)
{
    scope.read(noteDetailViewsProvider)
        .setComponent(QStringLiteral("aiActivity"), QStringLiteral("qrc:/qt/qml/Corvella/NoteAiActivity/NoteAiActivity.qml"));
}

} // namespace corvella
