/*
 * Connects the AI column to the note page through a provider scope. It registers three QML
 * addresses under slot names, makes the "askAi" action toggle the page's column, and overrides the
 * column opener with one that looks for the page around the given context.
 */
#include "features/notes/ai_column/note_ai_column_install.h"

#include "core/router/note_column_opener.h"
#include "features/notes/ai_column/note_ai_column_scope.h"
#include "features/notes/ai_column/note_ai_column_state.h"
#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Views of other parts (the who-spoke sheet) stack over the chat in the page's column when it has one.
class PageColumnOpener final : public NoteColumnOpener
{
public:
    bool open(QPointer<QObject> context, QVariantMap view) override
    {
        // False means that no page with an available column was found above the context, and
        // nothing was opened.
        NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context.data());
        if (!column)
            return false;
        column->openPanel(view);
        return true;
    }
};

} // namespace

void installNoteAiColumn(ProviderScope &scope)
{
    const QString base = QStringLiteral("qrc:/qt/qml/Corvella/NoteAiColumn/");
    NoteDetailViews &views = scope.read(noteDetailViewsProvider);
    views.setComponent(QStringLiteral("aiColumn"), base + QStringLiteral("NoteAiColumn.qml"));
    views.setComponent(QStringLiteral("wideToolbar"), base + QStringLiteral("NoteWideToolbar.qml"));
    views.setComponent(QStringLiteral("askBar"), base + QStringLiteral("NoteAskStickyBar.qml"));
    scope.read(notePageActionsProvider).setHandler(QStringLiteral("askAi"), [](QPointer<QQuickItem>, NoteDetailScreenState *page) {
        // The column is made here if this is its first use, so it is null only without a page;
        // toggle itself ignores an unavailable column.
        if (NoteAiColumnState *column = NoteAiColumnState::of(page))
            column->toggle();
    });
    scope.overrideWith(noteColumnOpenerProvider, [](ProviderScope &) -> std::unique_ptr<NoteColumnOpener> {
        return std::make_unique<PageColumnOpener>();
    });
}

} // namespace corvella
