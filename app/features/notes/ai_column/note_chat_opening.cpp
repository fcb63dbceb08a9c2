/*
 * Routes a request for a chat, a document or a panel to the Ask AI column found from the context
 * item, or for chats and documents to a sheet from the seams when there is no column. What the
 * column receives is a map of three entries: the component's address, the properties to set on it
 * and a key that identifies the content. The column path finishes at once, while the sheet path
 * finishes with the sheet's own task.
 */
#include "features/notes/ai_column/note_chat_opening.h"

#include "features/notes/ai_column/note_ai_column_scope.h"
#include "features/notes/ai_column/note_ai_column_state.h"
#include "providers/provider_scope.h"

#include <QQuickItem>

namespace corvella {

QString noteDocumentKey(const ChatDocumentArgs &request)
{
    // The first value present wins: session "s1" gives "doc:s1" even with an action key, action
    // key "a" alone gives "doc:a", and with none of the three the key is just "doc:".
    return QStringLiteral("doc:") + request.sessionId.value_or(request.actionKey.value_or(request.title.value_or(QString())));
}

QVariantMap noteChatView(const QPointer<ProviderScope> &scope, const NoteChatRequest &request, bool insideColumn)
{
    QVariantMap properties{{QStringLiteral("noteId"), request.noteId},
                           {QStringLiteral("title"), request.noteTitle},
                           {QStringLiteral("autofocus"), request.autofocus},
                           {QStringLiteral("insideColumn"), insideColumn}};
    // Unset options are left out of the map rather than passed as empty values.
    if (request.sessionId)
        properties.insert(QStringLiteral("sessionId"), *request.sessionId);
    if (request.initialPrompt)
        properties.insert(QStringLiteral("initialPrompt"), *request.initialPrompt);
    if (request.note)
        properties.insert(QStringLiteral("note"), QVariant::fromValue(*request.note));
    return {{QStringLiteral("component"), scope ? scope->read(noteChatSeamsProvider).chatViewComponent() : QString()},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("key"), request.key()}};
}

// The pointers and the request are taken by value because a coroutine keeps its own copies of such
// parameters while suspended; references could dangle by then.
QCoro::Task<> openNoteChat(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, NoteChatRequest request)
{
    // The column is tried before the scope is checked, so a page with a column gets the view even
    // without a scope, then with an empty component address.
    if (NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context)) {
        column->open(noteChatView(scope, request, true));
        co_return;
    }
    if (!scope)
        co_return;
    auto showing = scope->read(noteChatSeamsProvider).showChatSheet(context, request);
    co_await std::move(showing);
}

QCoro::Task<> openNoteDocument(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, ChatDocumentArgs request,
                               QString noteTitle)
{
    if (NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context)) {
        QVariantMap properties{{QStringLiteral("noteId"), request.noteId},
                               {QStringLiteral("title"), noteTitle},
                               {QStringLiteral("insideColumn"), true},
                               {QStringLiteral("document"), request.toVariantMap()}};
        column->open({{QStringLiteral("component"), scope ? scope->read(noteChatSeamsProvider).chatViewComponent() : QString()},
                      {QStringLiteral("properties"), properties},
                      {QStringLiteral("key"), noteDocumentKey(request)}});
        co_return;
    }
    if (!scope)
        co_return;
    auto showing = scope->read(noteChatSeamsProvider).showDocumentSheet(context, request, noteTitle);
    co_await std::move(showing);
}

bool openInNoteColumn(QQuickItem *context, const QVariantMap &view)
{
    // Nothing is opened when this finds no column; the caller learns that from the false result.
    NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context);
    if (!column)
        return false;
    column->openPanel(view);
    return true;
}

} // namespace corvella
