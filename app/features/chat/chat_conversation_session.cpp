// The conversation screen's own conversation row, as the backend and the cached list hold it.
#include "chat_conversation_session.h"

#include "backend_client/backend_client.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/chat/state/chat_session_events.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace corvella {

namespace {

// A null or non-string title reads as empty and so becomes "Untitled" too. Only the test trims; a
// title with text keeps its outer spaces.
QString conversationNoteTitle(const QJsonValue &title)
{
    const QString text = title.toString();
    return text.trimmed().isEmpty() ? l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့")) : text;
}

// Takes its arguments by value because they must outlive the suspension. A failed delete is logged
// and not passed on, so the caller can still report the failure that led here.
QCoro::Task<> removeConversationRow(QPointer<ProviderScope> scope, QString id)
{
    if (!scope)
        co_return;
    try {
        QCoro::Task<PostgrestResponse> removing =
            scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).remove().eq(QStringLiteral("id"), id).execute();
        co_await std::move(removing);
    } catch (const std::exception &) {
        logLine(QStringLiteral("chat"), QStringLiteral("could not remove a conversation whose notes were not linked"));
    }
}

// Called once the row and its links are stored, so that whatever reloads because of it finds the
// new conversation complete.
void announceNewConversation(ProviderScope &scope, const QString &scopeName, const QStringList &noteIds)
{
    const QVariantMap event{{QStringLiteral("scope"), scopeName}, {QStringLiteral("note_count"), noteIds.size()}};
    QCoro::connect(scope.read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_session_created"), event), &scope, [] { });
    scope.invalidate(chatSessionsProvider);
    emit scope.read(chatSessionEventsProvider).sessionsChanged();
    for (const QString &noteId : noteIds) {
        // Reloads only the lists of notes whose provider already exists, so that no provider is
        // created just to be refreshed.
        if (scope.exists(noteSessionsProvider, noteId))
            scope.read(noteSessionsProvider, noteId).reload();
    }
}

} // namespace

std::optional<ChatSession> cachedConversation(ProviderScope &scope, const QString &sessionId)
{
    // Tests for existence first, because reading the provider could create it and start a load.
    if (sessionId.isEmpty() || !scope.exists(chatSessionsProvider))
        return std::nullopt;
    // A list that has no value yet counts as empty, so the result is then nullopt, the same as for
    // an unknown id.
    for (const ChatSession &session : scope.read(chatSessionsProvider).state().value.value_or(QList<ChatSession>())) {
        if (session.id == sessionId)
            return session;
    }
    return std::nullopt;
}

// Works in a fixed order: insert the row, link the notes, announce. The links need the id that the
// first insert returns, and the announcement must wait until nothing can fail any more. The scope
// is a guarded pointer and is tested again after each wait.
QCoro::Task<QString> createConversationRow(QPointer<ProviderScope> scope, QString scopeName, QStringList noteIds, QString title)
{
    // A scope that is already gone gives an empty user id and so ends in the same exception as a
    // missing sign-in.
    const QString userId = scope ? scope->read(currentUserProvider).userId() : QString();
    if (userId.isEmpty())
        throw std::runtime_error("Cannot create chat session without a signed-in user.");
    // One timestamp serves both columns, so a new conversation starts with created_at equal to
    // last_message_at.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QJsonObject row{{QStringLiteral("user_id"), userId}, {QStringLiteral("scope"), scopeName},
                          {QStringLiteral("title"), title}, {QStringLiteral("message_count"), 0},
                          {QStringLiteral("created_at"), now}, {QStringLiteral("last_message_at"), now}};
    QCoro::Task<PostgrestResponse> inserting =
        scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).insert(row).select(QStringLiteral("id")).single().execute();
    const PostgrestResponse created = co_await std::move(inserting);
    // A response without a row gives an empty id, which the next check turns into an exception.
    const QString id = created.row() ? created.row()->value(QStringLiteral("id")).toString() : QString();
    if (id.isEmpty())
        throw std::runtime_error("The new conversation came back without an id.");
    if (scopeName == QLatin1String("selected") && !noteIds.isEmpty() && scope) {
        QJsonArray links;
        // Builds one link object per note, all with the new session id, and sends them as one
        // array: two notes make two objects but a single request.
        for (const QString &noteId : noteIds)
            links.append(QJsonObject{{QStringLiteral("session_id"), id}, {QStringLiteral("note_id"), noteId}});
        // C++ does not allow co_await inside a catch handler, so the exception is kept here and
        // the clean-up is awaited after the handler has ended.
        std::exception_ptr failure;
        try {
            QCoro::Task<PostgrestResponse> linking = scope->read(supabaseClientProvider).from(QStringLiteral("chat_session_notes")).insert(links).execute();
            co_await std::move(linking);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // No conversation without its notes is left in the lists: the row goes before the send fails.
            QCoro::Task<> removing = removeConversationRow(scope, id);
            // The delete is awaited before the rethrow, so the caller learns of the failure only
            // after the removal has been tried. What it receives is the linking error, not one
            // from the delete.
            co_await std::move(removing);
            std::rethrow_exception(failure);
        }
    }
    // The row exists by now, so a scope that has gone only means nobody is told; the id is still
    // returned.
    if (scope)
        announceNewConversation(*scope, scopeName, noteIds);
    co_return id;
}

QCoro::Task<QList<ConversationNote>> loadConversationNotes(QPointer<ProviderScope> scope, QStringList noteIds)
{
    QList<ConversationNote> notes;
    // With no ids there is nothing to ask for, so the request is skipped.
    if (!scope || noteIds.isEmpty())
        co_return notes;
    try {
        QCoro::Task<PostgrestResponse> reading =
            scope->read(supabaseClientProvider).from(QStringLiteral("notes")).select(QStringLiteral("id,title")).in(QStringLiteral("id"), noteIds).execute();
        const PostgrestResponse response = co_await std::move(reading);
        // The result follows the response, not noteIds: an id for which no row comes back has no
        // entry, so the two lists must not be matched by position.
        for (const QJsonValue &row : response.rows()) {
            const QJsonObject note = row.toObject();
            notes.append({note.value(QStringLiteral("id")).toString(), conversationNoteTitle(note.value(QStringLiteral("title")))});
        }
    } catch (const std::exception &) {
        // Callers get either the whole list or an empty one, never a part of it.
        notes.clear();
    }
    co_return notes;
}

// Has three outcomes: nullopt when the scope is gone or a read fails, a value with missing set
// when the row does not exist, and otherwise the filled conversation. Callers must keep the first
// two apart, since a failed read does not mean the conversation was deleted.
QCoro::Task<std::optional<StoredConversation>> loadStoredConversation(QPointer<ProviderScope> scope, QString sessionId)
{
    if (!scope)
        co_return std::nullopt;
    StoredConversation stored;
    try {
        // limit(1) lets an absent row arrive as an empty list, whereas single() would make it an
        // error and hide the difference.
        QCoro::Task<PostgrestResponse> reading =
            scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).select().eq(QStringLiteral("id"), sessionId).limit(1).execute();
        const PostgrestResponse response = co_await std::move(reading);
        if (response.rows().isEmpty()) {
            stored.missing = true;
            co_return stored;
        }
        const QJsonObject row = response.rows().first().toObject();
        // The default applies when the column is null or absent, so such a row reads as "all".
        stored.scope = row.value(QStringLiteral("scope")).toString(QStringLiteral("all"));
        // A blank title stays empty here; unlike the note titles it is not replaced with
        // "Untitled".
        stored.title = row.value(QStringLiteral("title")).toString().trimmed();
        stored.document = row.value(QStringLiteral("kind")).toString() == QLatin1String("document");
        // Only a "selected" conversation has note links to read. The scope is tested again because
        // it may have gone during the first request.
        if (stored.scope != QLatin1String("selected") || !scope)
            co_return stored;
        // The select embeds each linked note's title in its link row, so one request brings both
        // the ids and the titles.
        QCoro::Task<PostgrestResponse> linked = scope->read(supabaseClientProvider)
                                                    .from(QStringLiteral("chat_session_notes"))
                                                    .select(QStringLiteral("note_id,notes(title)"))
                                                    .eq(QStringLiteral("session_id"), sessionId)
                                                    .execute();
        const PostgrestResponse links = co_await std::move(linked);
        for (const QJsonValue &link : links.rows()) {
            const QJsonObject entry = link.toObject();
            // Skips a link whose note did not come back as an object, which would otherwise show
            // up as an "Untitled" note.
            if (entry.value(QStringLiteral("note_id")).toString().isEmpty() || !entry.value(QStringLiteral("notes")).isObject())
                continue;
            stored.notes.append({entry.value(QStringLiteral("note_id")).toString(),
                                 conversationNoteTitle(entry.value(QStringLiteral("notes")).toObject().value(QStringLiteral("title")))});
        }
    } catch (const std::exception &) {
        logLine(QStringLiteral("chat"), QStringLiteral("could not read the conversation's details"));
        // A failure while reading the links also drops the row details already filled in, so no
        // conversation is returned with its notes silently left out.
        co_return std::nullopt;
    }
    co_return stored;
}

} // namespace corvella
