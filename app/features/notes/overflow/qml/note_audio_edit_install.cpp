/*
 * Registers a handler that reads the shown note and hands its id, and whether it has text, to the
 * trim sheet opener. The handler and the pause callback both run later, so each checks the guarded
 * scope again before using it.
 */
#include "features/notes/overflow/qml/note_audio_edit_install.h"

#include "core/note_audio_sheets/audio_trim_sheet_opener.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/player/note_player_providers.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

void installNoteAudioEdit(ProviderScope &scope)
{
    QPointer<ProviderScope> guard(&scope);
    scope.read(notePageActionsProvider)
        .setHandler(QStringLiteral("editAudio"), [guard](QPointer<QQuickItem> context, NoteDetailScreenState *page) {
            if (!guard || !page)
                return;
            const std::optional<Note> &note = page->shownNote();
            // A page without a shown note counts as having no text, and the sheet is still opened
            // by id.
            const bool hasText = note && (!note->originalText().isEmpty() || !note->refinedText().isEmpty());
            const QString noteId = page->noteId();
            guard->read(audioTrimSheetOpenerProvider).open(std::move(context), noteId, hasText, [guard, noteId] {
                if (guard)
                    pauseNotePlayerIfAny(*guard, noteId);
            });
        });
}

} // namespace corvella
