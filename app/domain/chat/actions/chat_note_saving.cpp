/*
 * Saves a chat answer along one of two paths, the assistant API when refining or a row inserted
 * through the notes repository otherwise, and then has an existing notes list reload. Both paths
 * pass their id through chatSavedNoteId, so one rule decides whether the caller gets an id to
 * open. An exception on either path leaves before the reload.
 */
#include "domain/chat/actions/chat_note_saving.h"

#include "core/api/api_providers.h"
#include "core/api/assistant_api.h"
#include "core/session/session_providers.h"
#include "domain/chat/models/chat_answer_texts.h"
#include "domain/chat/models/chat_plain_text.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

#include <QJsonObject>

namespace corvella {

QCoro::Task<SavedChatNote> saveChatAnswerAsNote(QPointer<ProviderScope> scope, QString title, QString content, bool refine)
{
    if (!scope)
        throw std::runtime_error("The note has nowhere to be saved.");
    // A title of blanks alone trims to nothing and takes the default.
    QString noteTitle = title.trimmed();
    if (noteTitle.isEmpty())
        noteTitle = chatSaveNoteDefaultTitle();
    SavedChatNote saved;
    saved.refined = refine;
    if (refine) {
        QCoro::Task<QJsonObject> saving = scope->read(assistantApiProvider).chatSaveNote(content, noteTitle);
        const QJsonObject reply = co_await std::move(saving);
        saved.noteId = chatSavedNoteId(reply);
    } else {
        const QString userId = scope->read(currentUserProvider).userId();
        if (userId.isEmpty())
            throw NotesRepositoryError("Cannot save a note while signed out.");
        // Nothing was refined here, so the original and the refined text get the same plain
        // version.
        const QString plain = markdownToPlain(content);
        const QJsonObject row{{QStringLiteral("user_id"), userId}, {QStringLiteral("title"), noteTitle},
                              {QStringLiteral("original_text"), plain}, {QStringLiteral("refined_text"), plain},
                              {QStringLiteral("language"), QStringLiteral("NONE")}};
        QCoro::Task<Note> inserting = scope->read(notesRepositoryProvider).insert(row);
        const Note note = co_await std::move(inserting);
        saved.noteId = chatSavedNoteId(QJsonObject{{QStringLiteral("id"), note.id()}});
    }
    // The scope may have gone during the save, and a notes list that does not exist yet has
    // nothing to reload.
    if (scope && scope->exists(notesProvider))
        scope->read(notesProvider).refresh();
    co_return saved;
}

} // namespace corvella
