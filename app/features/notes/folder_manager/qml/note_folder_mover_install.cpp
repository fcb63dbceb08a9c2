#include "features/notes/folder_manager/qml/note_folder_mover_install.h"

#include "core/widgets/view_entry.h"
#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

class MoveSheetMover final : public NoteFolderMover
{
public:
    void openMoveSheet(QPointer<QQuickItem> context, QString noteId) override
    {
        // The sheet confirms a move with its own toast; the page follows the note's folder through the notes.
        callViewEntry(context, QStringLiteral("Corvella.FolderManager"), QStringLiteral("MoveToFolderSheet"),
                      QStringLiteral("show"), {QJSValue(noteId)}, QStringLiteral("notes"));
    }
};

} // namespace

void installNoteFolderMover(ProviderScope &scope)
{
    scope.overrideWith(noteFolderMoverProvider, [](ProviderScope &) -> std::unique_ptr<NoteFolderMover> {
        return std::make_unique<MoveSheetMover>();
    });
}

} // namespace corvella
