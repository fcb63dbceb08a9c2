/*
 * Turns the sessions linked to a note into rows for the views, and opens or deletes the entry
 * behind a row. follow() ties the model to the notifier for the current note id; the notifier's
 * changes, the locale and the model's inputs then lead to refresh(), which rebuilds both row lists
 * and signals the changed groups. Status, count and rows are derived from the notifier's state on
 * each call, so no second copy of the sessions needs keeping in step. Deleting goes through the
 * backend and then reloads the providers, which brings the new list back along the same path.
 */
#include "features/notes/ai_on_note/note_ai_activity_model.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/ai_on_note/note_ai_entry_texts.h"
#include "features/notes/ai_on_note/note_chat_deletion.h"
#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"

namespace corvella {

namespace {
const QString kTag = QStringLiteral("noteAiActivity");

QString kindName(AiEntryKind kind)
{
    // Without a default label, compilers that check switches can point out a newly added kind;
    // until it gets a case it reads as "chat".
    switch (kind) {
    case AiEntryKind::practise: return QStringLiteral("practise");
    case AiEntryKind::draft: return QStringLiteral("draft");
    case AiEntryKind::chat: break;
    }
    return QStringLiteral("chat");
}
} // namespace

NoteAiActivityModel::NoteAiActivityModel(QObject *parent)
    : QObject(parent)
{
    // The rows hold texts that are already translated, so a change of language has to rebuild
    // them.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteAiActivityModel::refresh);
    // The rows name the note and mark the chat the caller has open.
    connect(this, &NoteAiActivityModel::inputsChanged, this, &NoteAiActivityModel::refresh);
}

NoteAiActivityModel::NoteAiActivityModel(ProviderScope &scope, QObject *parent)
    : NoteAiActivityModel(parent)
{
    // Nothing is followed yet, as the note id is still empty; setNote() or setNoteId() starts the
    // watch.
    m_scope = &scope;
}

NoteAiActivityModel::~NoteAiActivityModel()
{
    disconnect(m_sessionsConnection);
}

void NoteAiActivityModel::componentComplete()
{
    // A note set from QML before this point found no scope to watch in, so follow() runs again
    // now; a scope given to the constructor is kept.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    follow();
}

void NoteAiActivityModel::setNote(const QVariant &note)
{
    if (note.canConvert<Note>())
        setNote(note.value<Note>());
}

void NoteAiActivityModel::setNote(const Note &note)
{
    m_note = note;
    m_noteTitle = note.title();
    emit inputsChanged();
    // Compared with m_noteId rather than the earlier note, so a note arriving after setNoteId()
    // with the same id keeps the running watch.
    if (m_noteId != note.id()) {
        m_noteId = note.id();
        follow();
    }
}

void NoteAiActivityModel::setNoteId(const QString &id)
{
    if (m_noteId == id)
        return;
    m_noteId = id;
    emit inputsChanged();
    follow();
}

void NoteAiActivityModel::follow()
{
    // The old link and watch go first, so changes to the previous note's chats no longer reach
    // this model. Without a scope or a note id the watch stays empty, and the refresh at the end
    // clears the rows.
    disconnect(m_sessionsConnection);
    m_sessions = {};
    if (m_scope && !m_noteId.isEmpty()) {
        try {
            m_sessions = m_scope->watch(noteSessionsProvider, m_noteId);
        } catch (const std::exception &error) {
            // Without the app's environment (a preview) the list stays empty.
            logLine(kTag, QStringLiteral("the note's chats are unavailable: ") + safeErrorText(error));
        }
    }
    if (NoteConversationsNotifier *sessions = m_sessions.get())
        m_sessionsConnection = connect(sessions, &NoteConversationsNotifier::changed, this, &NoteAiActivityModel::refresh);
    refresh();
}

void NoteAiActivityModel::refresh()
{
    if (m_loadStateGroup.changedTo({status(), errorMessage()}))
        emit loadStateChanged();
    const QList<QVariantMap> rows = rowMaps();
    m_rowList.setRows(rows);
    // Both lists come from one build of the rows: with 5 sessions the block gets the first 2,
    // while count() stays 5 and so showsSeeAll() is true.
    m_blockRowList.setRows(rows.mid(0, kBlockRows));
    if (m_countGroup.changedTo({count(), seeAllText()}))
        emit countChanged();
}

QList<ChatSession> NoteAiActivityModel::sessions() const
{
    const NoteConversationsNotifier *sessions = m_sessions.get();
    if (!sessions || !sessions->state().hasValue())
        return {};
    return *sessions->state().value;
}

std::optional<ChatSession> NoteAiActivityModel::session(const QString &id) const
{
    for (const ChatSession &session : sessions()) {
        if (session.id == id)
            return session;
    }
    return std::nullopt;
}

QString NoteAiActivityModel::status() const
{
    const NoteConversationsNotifier *sessions = m_sessions.get();
    // A value is checked before an error, so a state holding both still shows the list. With no
    // notifier at all the status is "empty", not "loading".
    if (sessions && !sessions->state().hasValue())
        return sessions->state().hasError() ? QStringLiteral("error") : QStringLiteral("loading");
    return count() > 0 ? QStringLiteral("list") : QStringLiteral("empty");
}

QString NoteAiActivityModel::errorMessage() const
{
    const NoteConversationsNotifier *sessions = m_sessions.get();
    if (!sessions || !sessions->state().hasError())
        return {};
    return friendlyErrorMessage(classifyError(sessions->state().error));
}

QVariantMap NoteAiActivityModel::rowOf(const ChatSession &session, const QDateTime &now) const
{
    const AiEntryKind kind = aiEntryKind(session);
    return {{QStringLiteral("id"), session.id},
            {QStringLiteral("kind"), kindName(kind)},
            {QStringLiteral("kindLabel"), aiEntryKindLabel(kind)},
            {QStringLiteral("title"), aiEntryTitle(session)},
            {QStringLiteral("subtitle"), aiEntrySubtitle(session, now)},
            {QStringLiteral("current"), !m_currentSessionId.isEmpty() && session.id == m_currentSessionId}};
}

QList<QVariantMap> NoteAiActivityModel::rowMaps() const
{
    // One reading of the clock serves the whole list, so the subtitles are measured from the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    QList<QVariantMap> rows;
    for (const ChatSession &session : sessions())
        rows.append(rowOf(session, now));
    return rows;
}

QVariantList NoteAiActivityModel::rows() const
{
    QVariantList rows;
    for (const QVariantMap &row : rowMaps())
        rows.append(row);
    return rows;
}

QVariantList NoteAiActivityModel::blockRows() const
{
    return rows().mid(0, kBlockRows);
}

QString NoteAiActivityModel::seeAllText() const
{
    const QString n = QString::number(count());
    return l10nText(QStringLiteral("See all ") + n, QStringLiteral("အားလုံး ") + n + QStringLiteral(" ခု ကြည့်ရန်"));
}

QString NoteAiActivityModel::deleteTitle(const QString &sessionId) const
{
    // An id that is not in the loaded list falls back to the chat wording.
    const std::optional<ChatSession> found = session(sessionId);
    if (found && found->isDocument())
        return l10nText(QStringLiteral("Delete this draft?"), QStringLiteral("ဒီမူကြမ်းကို ဖျက်မလား။"));
    return l10nText(QStringLiteral("Delete this chat?"), QStringLiteral("ဒီစကားဝိုင်းကို ဖျက်မလား။"));
}

void NoteAiActivityModel::openEntry(const QString &sessionId, QQuickItem *context)
{
    const std::optional<ChatSession> found = session(sessionId);
    if (!found || !m_scope)
        return;
    // Practice is tested before the document check, so a session that is both opens as a practice
    // set.
    if (found->practice) {
        m_scope->read(noteChatSeamsProvider).openStudySet(context, m_noteId, found->id, *found->practice);
        return;
    }
    if (found->isDocument()) {
        ChatDocumentArgs request;
        request.noteId = m_noteId;
        // With the session id set, noteDocumentKey() gives "doc:" and that id, so a changed title
        // does not make it a different draft to the column.
        request.sessionId = found->id;
        request.actionKey = found->actionKey;
        request.styleId = found->styleId;
        request.styleName = found->styleName;
        request.outputLanguage = QStringLiteral("ORIGINAL");
        request.title = aiEntryTitle(*found);
        QCoro::connect(openNoteDocument(m_scope, context, request, m_noteTitle), this, [] { });
        return;
    }
    // The note itself is not sent along, so the view gets its id and title but no "note" property.
    NoteChatRequest request;
    request.noteId = m_noteId;
    request.noteTitle = m_noteTitle;
    request.sessionId = found->id;
    QCoro::connect(openNoteChat(m_scope, context, request), this, [] { });
}

void NoteAiActivityModel::deleteEntry(const QString &sessionId, QQuickItem *context)
{
    // The result is dropped here; the view hears of a finished or failed deletion through deleted
    // and deleteFailed.
    QCoro::connect(deleteEntryAndWait(sessionId, context), this, [](bool) { });
}

QCoro::Task<bool> NoteAiActivityModel::deleteEntryAndWait(QString sessionId, QPointer<QQuickItem> context)
{
    // The model, the scope and the item may each be destroyed while the deletion is awaited. After
    // it the code relies on these guarded pointers and local copies, testing them before use.
    QPointer<NoteAiActivityModel> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return false;
    // Asked again after the confirmation: the connection may have gone while the dialog was open.
    if (onlineGuard(AppToast::currentStatus(context)).allowed == false) {
        AppToast::requireOnline(context);
        co_return false;
    }
    // Copied because the model may have moved to another note by the time the deletion ends; the
    // reloads must concern the note it began with.
    const QString noteId = m_noteId;
    try {
        auto deleting = deleteNoteChat(scope->read(supabaseClientProvider), sessionId);
        co_await std::move(deleting);
    } catch (...) {
        const QString message = friendlyErrorMessage(classifyError(std::current_exception()));
        logLine(kTag, QStringLiteral("deleting a chat failed: ") + safeErrorText(std::current_exception()));
        if (context)
            AppToast::error(context, message);
        if (self)
            emit self->deleteFailed(message);
        co_return false;
    }
    // The chat is already deleted at this point, so the answer is true even though, without a
    // scope, there is nothing left to reload.
    if (!scope)
        co_return true;
    // Sessions and documents are separate providers for the same note, so each is reloaded, and
    // the assistant's own list is told separately.
    scope->read(noteSessionsProvider, noteId).reload();
    scope->read(noteDocumentsProvider, noteId).reload();
    scope->read(noteChatSeamsProvider).chatListChanged();
    if (context)
        AppToast::success(context, l10nText(QStringLiteral("Deleted"), QStringLiteral("ဖျက်ပြီးပါပြီ")));
    if (self)
        emit self->deleted();
    co_return true;
}

void NoteAiActivityModel::retry()
{
    // Without a watched notifier there is nothing to reload, and the call does nothing.
    if (NoteConversationsNotifier *sessions = m_sessions.get())
        sessions->reload();
}

} // namespace corvella
