/*
 * Follows the chats of one note and turns a tap on the bar into a request to open a chat. The
 * scope and the note can arrive in either order, and the watch starts once both are there: from
 * QML at componentComplete(), from code with the first setNote(). Each change in the watched
 * notifier is passed on as sessionsChanged, and the session to resume is worked out anew from its
 * state on each read. A tap logs the event first, then hands the request to openNoteChat().
 */
#include "features/notes/ai_column/note_ask_bar_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"

namespace corvella {

std::optional<ChatSession> askBarSession(const QList<ChatSession> &sessions)
{
    for (const ChatSession &session : sessions) {
        if (!session.isDocument())
            return session;
    }
    return std::nullopt;
}

QVariantMap askBarTapParameters(const Note &note, const QString &surface, bool hasSessions)
{
    return {{QStringLiteral("surface"), surface},
            {QStringLiteral("tier"), note.transcriptionMode().value_or(QStringLiteral("legacy"))},
            {QStringLiteral("has_sessions"), hasSessions}};
}

NoteAskBarModel::NoteAskBarModel(QObject *parent)
    : QObject(parent)
{
}

NoteAskBarModel::NoteAskBarModel(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
}

NoteAskBarModel::~NoteAskBarModel()
{
    // QObject's own disconnect runs after m_sessions has been destroyed, so the link is cut here,
    // before the members go.
    disconnect(m_sessionsConnection);
}

void NoteAskBarModel::componentComplete()
{
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    follow();
}

void NoteAskBarModel::setNote(const QVariant &note)
{
    if (note.canConvert<Note>())
        setNote(note.value<Note>());
}

void NoteAskBarModel::setNote(const Note &note)
{
    // A fresh copy of the same note replaces m_note, so a tap sends its current title, but the
    // watch goes on; a different id restarts it.
    const bool otherNote = !m_note || m_note->id() != note.id();
    m_note = note;
    emit noteChanged();
    if (otherNote)
        follow();
}

void NoteAskBarModel::follow()
{
    disconnect(m_sessionsConnection);
    m_sessions = {};
    if (!m_scope || !m_note)
        return;
    try {
        m_sessions = m_scope->watch(noteSessionsProvider, m_note->id());
    } catch (const std::exception &error) {
        // Without the app's environment (a preview) the bar starts fresh chats.
        logLine(QStringLiteral("noteAi"), QStringLiteral("the note's chats are unavailable: ") + safeErrorText(error));
    }
    if (NoteConversationsNotifier *sessions = m_sessions.get())
        m_sessionsConnection = connect(sessions, &NoteConversationsNotifier::changed, this, &NoteAskBarModel::sessionsChanged);
    emit sessionsChanged();
}

QList<ChatSession> NoteAskBarModel::sessions() const
{
    const NoteConversationsNotifier *sessions = m_sessions.get();
    // While the chats load or after they failed there is no value, so a tap then counts as having
    // no chats and starts a fresh one.
    if (!sessions || !sessions->state().hasValue())
        return {};
    return *sessions->state().value;
}

QString NoteAskBarModel::hint() const
{
    return l10nText(QStringLiteral("Ask about this note..."), QStringLiteral("ဒီမှတ်စုအကြောင်း မေးကြည့်ပါ..."));
}

QString NoteAskBarModel::resumedSessionId() const
{
    const std::optional<ChatSession> session = askBarSession(sessions());
    return session ? session->id : QString();
}

void NoteAskBarModel::tap(QQuickItem *context)
{
    if (!m_note)
        return;
    const QList<ChatSession> known = sessions();
    if (m_scope) {
        // Any session counts for has_sessions, documents included: a note with a single draft logs
        // true, yet the tap below opens a fresh chat.
        auto sending = m_scope->read(analyticsClientProvider)
                           .logEvent(QStringLiteral("note_ask_bar_tapped"), askBarTapParameters(*m_note, m_surface, !known.isEmpty()));
        QCoro::connect(std::move(sending), this, [] { });
    }
    NoteChatRequest request;
    request.noteId = m_note->id();
    request.noteTitle = m_note->title();
    request.note = *m_note;
    request.autofocus = true;
    // Without a session to resume the id stays unset, and the request's key becomes "chat:new:".
    if (const std::optional<ChatSession> session = askBarSession(known))
        request.sessionId = session->id;
    QCoro::connect(openNoteChat(m_scope, context, request), this, [] { });
}

} // namespace corvella
