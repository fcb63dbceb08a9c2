/*
 * Finds the AI column for a view by climbing from it to the nearest note page, recognised as a
 * "page" property or as the object itself.
 */
#include "features/notes/ai_column/note_ai_column_scope.h"

#include "features/notes/ai_column/note_ai_column_state.h"
#include "features/notes/detail/note_detail_screen_state.h"

#include <QQuickItem>

namespace corvella {

NoteAiColumnState *NoteAiColumnScope::maybeOf(const QObject *context)
{
    for (const QObject *at = context; at;) {
        const QVariant page = at->property("page");
        // The nearest page decides: if its column is unavailable the answer is null, and the climb
        // does not go on to an outer page.
        if (auto *state = page.value<NoteDetailScreenState *>())
            return state->conditions().aiColumnAvailable ? NoteAiColumnState::of(state) : nullptr;
        if (auto *pageItself = qobject_cast<const NoteDetailScreenState *>(at))
            return pageItself->conditions().aiColumnAvailable ? NoteAiColumnState::of(const_cast<NoteDetailScreenState *>(pageItself)) : nullptr;
        // The visual parent goes first because it can differ from the QObject parent, which is the
        // way up for everything else.
        const auto *item = qobject_cast<const QQuickItem *>(at);
        at = item && item->parentItem() ? static_cast<const QObject *>(item->parentItem()) : at->parent();
    }
    return nullptr;
}

} // namespace corvella
