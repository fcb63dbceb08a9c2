/*
 * Registers the editor's QML resource with the scope's note detail views, under the slot name the
 * page uses.
 */
#include "features/notes/edit/qml/note_edit_install.h"

#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

void installNoteEditMode(ProviderScope &scope)
{
    scope.read(noteDetailViewsProvider)
        .setComponent(QStringLiteral("editView"), QStringLiteral("qrc:/qt/qml/Corvella/NoteEdit/EditView.qml"));
}

} // namespace corvella
