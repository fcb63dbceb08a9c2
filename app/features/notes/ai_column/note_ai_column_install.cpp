#include "features/notes/ai_column/note_ai_column_install.h"

#include "features/notes/ai_column/note_ai_column_state.h"
#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

void installNoteAiColumn(ProviderScope &scope)
{
    const QString base = QStringLiteral("qrc:/qt/qml/Corvella/NoteAiColumn/");
    NoteDetailViews &views = scope.read(noteDetailViewsProvider);
    views.setComponent(QStringLiteral("aiColumn"), base + QStringLiteral("NoteAiColumn.qml"));
    views.setComponent(QStringLiteral("wideToolbar"), base + QStringLiteral("NoteWideToolbar.qml"));
    views.setComponent(QStringLiteral("askBar"), base + QStringLiteral("NoteAskStickyBar.qml"));
    scope.read(notePageActionsProvider).setHandler(QStringLiteral("askAi"), [](QPointer<QQuickItem>, NoteDetailScreenState *page) {
        if (NoteAiColumnState *column = NoteAiColumnState::of(page))
            column->toggle();
    });
}

} // namespace corvella
