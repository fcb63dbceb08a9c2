/*
 * Lets QML fetch a page's column state and look up, by a plain name, the component address that
 * the seams object in the engine's provider scope gives; an unknown name or an engine without a
 * scope yields an empty string.
 */
#include "features/notes/ai_column/note_ai_columns.h"

#include "features/notes/ai_column/note_chat_seams.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteAiColumnState *NoteAiColumns::of(NoteDetailScreenState *page)
{
    return NoteAiColumnState::of(page);
}

QString NoteAiColumns::seamComponent(const QString &name) const
{
    ProviderScope *scope = ProviderScope::ofEngine(qmlEngine(this));
    if (!scope)
        return {};
    const NoteChatSeams &seams = scope->read(noteChatSeamsProvider);
    if (name == QLatin1String("recordingChip"))
        return seams.recordingChipComponent();
    if (name == QLatin1String("whoSpokeTile"))
        return seams.whoSpokeTileComponent();
    if (name == QLatin1String("studyTiles"))
        return seams.studyTilesComponent();
    if (name == QLatin1String("versionRow"))
        return seams.versionHistoryRowComponent();
    return {};
}

} // namespace corvella
