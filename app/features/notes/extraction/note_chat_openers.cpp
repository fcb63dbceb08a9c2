/*
 * Opens the assistant's chat about a note, either from a question or directly on a given session.
 * Both paths fill a NoteChatRequest: a session id when an earlier conversation goes on, the whole
 * note when a new one starts. askAboutNoteOrResume looks among the sessions already loaded and
 * awaits the chat, while openNoteChatSheet lets it run detached and logs a failure.
 */
#include "features/notes/extraction/note_chat_openers.h"

#include "core/errors/error_helpers.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("NoteChat");

} // namespace

QList<ChatSession> loadedNoteSessions(ProviderScope &scope, const QString &noteId)
{
    // Without an existing provider for the note the answer is an empty list, the same as while its
    // sessions load.
    if (!scope.exists(noteSessionsProvider, noteId))
        return {};
    return scope.read(noteSessionsProvider, noteId).state().value.value_or(QList<ChatSession>());
}

QCoro::Task<> askAboutNoteOrResume(QPointer<ProviderScope> scope, QPointer<QObject> context, Note note, QString question)
{
    if (!scope)
        co_return;
    NoteChatRequest request;
    request.noteId = note.id();
    request.noteTitle = note.title();
    const std::optional<ChatSession> earlier = findAskSession(loadedNoteSessions(*scope, note.id()), question);
    if (earlier) {
        request.sessionId = earlier->id;
    } else {
        request.note = note;
        request.initialPrompt = question;
    }
    QCoro::Task<> showing = openNoteChat(scope, qobject_cast<QQuickItem *>(context.data()), request);
    co_await std::move(showing);
    // A resumed conversation was already in the list, so only a new one calls for a reload. Scope
    // and context may both have gone during the wait.
    if (earlier || !scope || !context)
        co_return;
    // The conversation just started is found the next time the same question is asked.
    if (scope->exists(noteSessionsProvider, note.id()))
        scope->read(noteSessionsProvider, note.id()).reload();
}

void openNoteChatSheet(ProviderScope &scope, QObject *context, const Note &note, const std::optional<ChatSession> &session)
{
    NoteChatRequest request;
    request.noteId = note.id();
    request.noteTitle = note.title();
    request.autofocus = true;
    if (session)
        request.sessionId = session->id;
    else
        request.note = note;
    QCoro::Task<> showing = openNoteChat(&scope, qobject_cast<QQuickItem *>(context), request);
    // The task is moved into the coroutine's own parameter, so it outlives this function.
    [](QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            logLine(kTag, QStringLiteral("chat sheet failed: ") + safeErrorText(std::current_exception()));
        }
    }(std::move(showing));
}

} // namespace corvella
