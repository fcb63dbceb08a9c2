#include "features/notes/overflow/qml/note_overflow_install.h"

#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/overflow/qml/note_page_rewriter.h"
#include "providers/provider_scope.h"

namespace corvella {

void installNoteOverflowMenu(ProviderScope &scope)
{
    scope.overrideWith(noteRewriterProvider, [](ProviderScope &owner) -> std::unique_ptr<NoteRewriter> {
        return std::make_unique<NotePageRewriter>(owner);
    });
    scope.read(noteDetailViewsProvider)
        .setComponent(QStringLiteral("overflowMenu"), QStringLiteral("qrc:/qt/qml/Corvella/NoteOverflow/NoteOverflowButton.qml"));
}

} // namespace corvella
