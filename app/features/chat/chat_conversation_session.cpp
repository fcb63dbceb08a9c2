// The conversation screen's own conversation: its row made by the first question, the header's title, scope
// and notes as stored or cached, and where the header's buttons lead.
#include "chat_conversation_state.h"

#include "backend_client/backend_client.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/session/session_providers.h"
#include "domain/chat/send/chat_send_controller.h"
#include "domain/chat/state/chat_session_events.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"
#include "router/router.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace corvella {

namespace {

QString conversationNoteTitle(const QJsonValue &title)
{
    const QString text = title.toString();
    return text.trimmed().isEmpty() ? l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့")) : text;
}

} // namespace

QString ChatConversationState::title() const
{
    if (m_headerTitle && !m_headerTitle->isEmpty())
        return *m_headerTitle;
    if (!m_threadSessionId.isEmpty() && m_scope && m_scope->exists(chatSessionsProvider)) {
        for (const ChatSession &session : m_scope->read(chatSessionsProvider).state().value.value_or(QList<ChatSession>())) {
            if (session.id == m_threadSessionId && session.title && !session.title->trimmed().isEmpty())
                return session.title->trimmed();
        }
    }
    return l10nText(QStringLiteral("Ask AI"), QStringLiteral("AI ကို မေးပါ"));
}

// The cached list as it stands, without waiting for a load: the header has a title and scope at once.
void ChatConversationState::takeCachedSession()
{
    if (!m_scope->exists(chatSessionsProvider))
        return;
    for (const ChatSession &session : m_scope->read(chatSessionsProvider).state().value.value_or(QList<ChatSession>())) {
        if (session.id != m_threadSessionId)
            continue;
        if (session.title && !session.title->trimmed().isEmpty())
            m_headerTitle = session.title->trimmed();
        m_scopeName = session.scope;
        m_cachedNoteCount = session.noteCount;
        return;
    }
}

QCoro::Task<QString> ChatConversationState::createPendingSession(QString title)
{
    QPointer<ChatConversationState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    const QString userId = scope ? scope->read(currentUserProvider).userId() : QString();
    if (userId.isEmpty())
        throw std::runtime_error("Cannot create chat session without a signed-in user.");
    const QString scopeName = scopeOrAll();
    const QStringList noteIds = newChatNoteIds();
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QJsonObject row{{QStringLiteral("user_id"), userId}, {QStringLiteral("scope"), scopeName},
                          {QStringLiteral("title"), title}, {QStringLiteral("message_count"), 0},
                          {QStringLiteral("created_at"), now}, {QStringLiteral("last_message_at"), now}};
    QCoro::Task<PostgrestResponse> inserting =
        scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).insert(row).select(QStringLiteral("id")).single().execute();
    const PostgrestResponse created = co_await std::move(inserting);
    const QString id = created.row() ? created.row()->value(QStringLiteral("id")).toString() : QString();
    if (id.isEmpty())
        throw std::runtime_error("The new conversation came back without an id.");
    if (scopeName == QLatin1String("selected") && !noteIds.isEmpty() && scope) {
        QJsonArray links;
        for (const QString &noteId : noteIds)
            links.append(QJsonObject{{QStringLiteral("session_id"), id}, {QStringLiteral("note_id"), noteId}});
        std::exception_ptr failure;
        try {
            QCoro::Task<PostgrestResponse> linking = scope->read(supabaseClientProvider).from(QStringLiteral("chat_session_notes")).insert(links).execute();
            co_await std::move(linking);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // No conversation without its notes is left in the lists: the row goes before the send fails.
            if (scope) {
                try {
                    QCoro::Task<PostgrestResponse> removing =
                        scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).remove().eq(QStringLiteral("id"), id).execute();
                    co_await std::move(removing);
                } catch (const std::exception &) {
                    logLine(QStringLiteral("chat"), QStringLiteral("could not remove a conversation whose notes were not linked"));
                }
            }
            std::rethrow_exception(failure);
        }
    }
    if (scope) {
        const QVariantMap event{{QStringLiteral("scope"), scopeName}, {QStringLiteral("note_count"), noteIds.size()}};
        QCoro::connect(scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_session_created"), event), scope.data(), [] { });
        scope->invalidate(chatSessionsProvider);
        emit scope->read(chatSessionEventsProvider).sessionsChanged();
        for (const QString &noteId : noteIds) {
            if (scope->exists(noteSessionsProvider, noteId))
                scope->read(noteSessionsProvider, noteId).reload();
        }
    }
    co_return id;
}

QCoro::Task<> ChatConversationState::loadPendingChatInfo()
{
    const QStringList noteIds = newChatNoteIds();
    if (scopeOrAll() != QLatin1String("selected") || noteIds.isEmpty() || !m_scope)
        co_return;
    QPointer<ChatConversationState> self(this);
    QList<SessionNote> notes;
    try {
        QCoro::Task<PostgrestResponse> reading =
            m_scope->read(supabaseClientProvider).from(QStringLiteral("notes")).select(QStringLiteral("id,title")).in(QStringLiteral("id"), noteIds).execute();
        const PostgrestResponse response = co_await std::move(reading);
        for (const QJsonValue &row : response.rows()) {
            const QJsonObject note = row.toObject();
            notes.append({note.value(QStringLiteral("id")).toString(), conversationNoteTitle(note.value(QStringLiteral("title")))});
        }
    } catch (const std::exception &) {
        notes.clear();
    }
    if (!self)
        co_return;
    self->m_sessionNotes = notes;
    emit self->headerChanged();
}

QCoro::Task<> ChatConversationState::loadSessionInfo()
{
    if (!m_scope)
        co_return;
    QPointer<ChatConversationState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    const QString sessionId = m_threadSessionId;
    try {
        QCoro::Task<PostgrestResponse> reading =
            scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).select().eq(QStringLiteral("id"), sessionId).limit(1).execute();
        const PostgrestResponse response = co_await std::move(reading);
        if (!self)
            co_return;
        if (response.rows().isEmpty()) {
            self->m_sessionMissing = true;
            emit self->headerChanged();
            self->rebuildThread();
            co_return;
        }
        const QJsonObject row = response.rows().first().toObject();
        const QString scopeName = row.value(QStringLiteral("scope")).toString(QStringLiteral("all"));
        QList<SessionNote> notes;
        if (scopeName == QLatin1String("selected") && scope) {
            QCoro::Task<PostgrestResponse> linked = scope->read(supabaseClientProvider)
                                                        .from(QStringLiteral("chat_session_notes"))
                                                        .select(QStringLiteral("note_id,notes(title)"))
                                                        .eq(QStringLiteral("session_id"), sessionId)
                                                        .execute();
            const PostgrestResponse links = co_await std::move(linked);
            for (const QJsonValue &link : links.rows()) {
                const QJsonObject entry = link.toObject();
                if (entry.value(QStringLiteral("note_id")).toString().isEmpty() || !entry.value(QStringLiteral("notes")).isObject())
                    continue;
                notes.append({entry.value(QStringLiteral("note_id")).toString(),
                              conversationNoteTitle(entry.value(QStringLiteral("notes")).toObject().value(QStringLiteral("title")))});
            }
        }
        if (!self)
            co_return;
        self->m_scopeName = scopeName;
        const QString title = row.value(QStringLiteral("title")).toString().trimmed();
        if (!title.isEmpty())
            self->m_headerTitle = title;
        self->m_sessionNotes = notes;
        emit self->headerChanged();
    } catch (const std::exception &) {
        logLine(QStringLiteral("chat"), QStringLiteral("could not read the conversation's details"));
    }
}

void ChatConversationState::openNote(const QString &noteId)
{
    if (m_scope && !noteId.isEmpty())
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/note/") + noteId);
}

void ChatConversationState::newChatFromMenu()
{
    if (!m_scope)
        return;
    NewChatArgs args;
    args.scope = scopeOrAll();
    for (const SessionNote &note : m_sessionNotes)
        args.noteIds.append(note.id);
    args.autofocus = true;
    m_scope->read(appRouterProvider).router().go(QStringLiteral("/conversation/new"), QVariant::fromValue(args));
}

void ChatConversationState::renamed(const QString &title)
{
    if (title.trimmed().isEmpty())
        return;
    m_headerTitle = title.trimmed();
    emit headerChanged();
}

void ChatConversationState::goBack()
{
    if (!m_scope)
        return;
    Router &router = m_scope->read(appRouterProvider).router();
    if (router.canPop())
        router.pop();
    else
        router.go(QStringLiteral("/chat"));
}

} // namespace corvella
