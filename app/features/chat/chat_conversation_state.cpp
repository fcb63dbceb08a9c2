/*
 * Runs one conversation screen by joining a stored message thread to the controller that sends
 * questions and streams answers. attachTo sets this up once, seeding the header from the cached
 * list, and afterFirstFrame then loads the fuller details and sends a waiting first prompt.
 * Questions go through sendText, which decides whether they may go, to runSend, which has the row
 * created when there is none. m_threadSessionId steers all this: empty means a new conversation,
 * createAndAdopt fills it, and runSend empties it again if that row is discarded. Thread and
 * controller changes meet in rebuildThread, which merges both into the rows shown.
 */
#include "chat_conversation_state.h"

#include "chat_conversation_thread.h"
#include "chat_views.h"
#include "core/side_pages/side_pages.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "router/router.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/widgets/app_toast.h"
#include "domain/chat/models/chat_title.h"
#include "domain/chat/send/chat_send_controller.h"
#include "domain/chat/state/chat_drafts_notifier.h"
#include "domain/chat/state/chat_messages_notifier.h"
#include "domain/chat/state/chat_shared_state.h"

#include <QTimer>

#include <stdexcept>

namespace corvella {

// The controller goes first: an answer still streaming is read to its end without reaching this screen.
ChatConversationState::~ChatConversationState()
{
    // The thread's handler uses m_controller, so its connection is cut before the controller is
    // destroyed.
    QObject::disconnect(m_threadConnection);
    m_controller.reset();
}

// QML calls this once the item's initial properties are set, so attachTo can rely on sessionId and
// newChat. Without a scope nothing is attached, and the getters answer with their empty defaults.
void ChatConversationState::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void ChatConversationState::attachTo(ProviderScope &scope)
{
    // A second call would replace the controller and any send it is running, so it does nothing.
    if (m_attached)
        return;
    m_attached = true;
    m_scope = &scope;
    m_controller = std::make_unique<ChatSendController>(&scope);
    ChatSendController *controller = m_controller.get();
    connect(controller, &ChatSendController::sendStateChanged, this, [this] {
        // The rows are brought up to date before sendChanged, so bindings that run on that signal
        // see the thread as it now is. A streaming redraw that leaves rows and phase alone
        // announces no thread change.
        rebuildThread(true);
        emit sendChanged();
        // The to-do card waits for the answer's end as well as for its trailer.
        emit trailerChanged();
    });
    connect(controller, &ChatSendController::failureChanged, this, [this] {
        // Rebuilt because the failed question's id goes into the rows: a failure, or its end,
        // changes how that row is marked.
        rebuildThread();
        emit failureChanged();
    });
    connect(controller, &ChatSendController::trailerChanged, this, &ChatConversationState::trailerChanged);
    connect(controller, &ChatSendController::enabledToolsChanged, this, &ChatConversationState::toolsChanged);
    connect(controller, &ChatSendController::scrollToBottomRequested, this, &ChatConversationState::scrollToBottomRequested);
    connect(controller, &ChatSendController::followStreamRequested, this, &ChatConversationState::followStreamRequested);

    // The argument is only the starting point. This copy moves on by itself when a new
    // conversation gets its row, while sessionIdArgument() still gives what the route passed.
    m_threadSessionId = m_sessionIdArgument.value_or(QString());
    if (m_hasNewChat) {
        // A missing scope gives an empty string, not an unset one: scopeOrAll() then says "all",
        // and subtitle() no longer returns early.
        m_scopeName = m_newChat.value(QStringLiteral("scope")).toString();
        const QString title = m_newChat.value(QStringLiteral("title")).toString().trimmed();
        if (!title.isEmpty())
            m_pendingTitle = title;
    }
    m_controller->setThreadSessionId(m_threadSessionId);
    if (!m_threadSessionId.isEmpty()) {
        // Done before rebuildThread below, since the cached row also sets m_isDocument, which
        // decides whether a document's instruction is taken out of the rows.
        takeCachedSession();
        watchThread();
    }
    emit headerChanged();
    rebuildThread();
    // After the first frame, as the view has then shown the conversation it asks in.
    QTimer::singleShot(0, this, &ChatConversationState::afterFirstFrame);
}

void ChatConversationState::afterFirstFrame()
{
    if (!m_scope)
        return;
    // A new conversation has no row to read, so at most the titles of its chosen notes are loaded.
    // A stored one has its whole header read again, as the cached list may lack it.
    if (m_threadSessionId.isEmpty())
        QCoro::connect(loadPendingChatInfo(), this, [] { });
    else
        QCoro::connect(loadSessionInfo(), this, [] { });
    // Cleared before it is sent, so a rebuilt or reopened screen never asks it twice.
    auto &pending = m_scope->read(pendingFirstPromptProvider);
    // Held as a copy, so the text is still here once the provider has been cleared.
    const std::optional<QString> prompt = pending.value();
    if (prompt && !prompt->trimmed().isEmpty()) {
        pending.set(std::nullopt);
        sendText(prompt->trimmed(), false);
    } else if (m_hasNewChat && m_newChat.value(QStringLiteral("autofocus")).toBool()) {
        emit focusComposerRequested();
    }
}

QVariant ChatConversationState::sessionIdArgument() const
{
    return m_sessionIdArgument ? QVariant(*m_sessionIdArgument) : QVariant();
}

void ChatConversationState::setSessionIdArgument(const QVariant &sessionId)
{
    // Invalid, null and empty values all end as "no id", which makes the screen a new
    // conversation. attachTo reads the result once; a later change does not switch the thread.
    const QString id = sessionId.isValid() && !sessionId.isNull() ? sessionId.toString() : QString();
    m_sessionIdArgument = id.isEmpty() ? std::nullopt : std::optional(id);
    emit headerChanged();
}

void ChatConversationState::setNewChat(const QVariantMap &newChat)
{
    m_newChat = newChat;
    // Kept apart from the map's content: an empty map still makes this a new conversation that may
    // send.
    m_hasNewChat = true;
    emit headerChanged();
}

QStringList ChatConversationState::newChatNoteIds() const
{
    return m_newChat.value(QStringLiteral("noteIds")).toStringList();
}

QString ChatConversationState::scopeOrAll() const
{
    return m_scopeName && !m_scopeName->isEmpty() ? *m_scopeName : QStringLiteral("all");
}

QString ChatConversationState::subtitle() const
{
    if (!m_scopeName || m_sessionMissing)
        return {};
    // The best known count wins. A new conversation over 3 note ids counts 3 at first; if loading
    // finds 2 of those notes it counts 2, and if it finds none it stays at 3. A stored one uses
    // the cached count until its notes are loaded.
    qint64 count = 0;
    if (!m_sessionNotes.isEmpty())
        count = m_sessionNotes.size();
    else if (m_hasNewChat)
        count = newChatNoteIds().size();
    else
        count = m_cachedNoteCount.value_or(0);
    return conversationSubtitle(*m_scopeName, count);
}

QVariantList ChatConversationState::sessionNotes() const
{
    QVariantList notes;
    if (m_sessionMissing)
        return notes;
    for (const ConversationNote &note : m_sessionNotes)
        notes.append(QVariantMap{{QStringLiteral("id"), note.id}, {QStringLiteral("title"), note.title}});
    return notes;
}

bool ChatConversationState::canSend() const
{
    // A screen given neither an id nor new-conversation arguments has nowhere to put a question,
    // so it cannot send.
    return !m_sessionMissing && (!m_threadSessionId.isEmpty() || m_hasNewChat);
}

QString ChatConversationState::phase() const
{
    if (m_sessionMissing)
        return QStringLiteral("missing");
    // With no id there is nothing to load, so a new conversation is ready at once.
    if (m_threadSessionId.isEmpty() || !m_thread.get())
        return QStringLiteral("ready");
    const ChatMessagesNotifier::State &state = m_thread->state();
    // The value is tested before the error, so messages already read stay on screen should the
    // state hold both.
    if (state.hasValue())
        return QStringLiteral("ready");
    if (state.hasError())
        return QStringLiteral("error");
    // A question already asked shows with its typing dots, never under the skeleton.
    return m_controller && !m_controller->localMessages().isEmpty() ? QStringLiteral("ready") : QStringLiteral("loading");
}

QString ChatConversationState::threadError() const
{
    if (!m_thread.get() || !m_thread->state().hasError() || !m_thread->state().error)
        return {};
    return friendlyErrorMessage(m_thread->state().error);
}

bool ChatConversationState::threadErrorTransient() const
{
    if (!m_thread.get() || !m_thread->state().error)
        return false;
    return isTransientError(m_thread->state().error);
}

void ChatConversationState::watchThread()
{
    // Called again when a new conversation gets its row, so the old connection must go first or
    // the earlier thread would keep triggering rebuilds. The handler runs on later changes only;
    // attachTo does the first rebuild itself.
    QObject::disconnect(m_threadConnection);
    m_thread = m_scope->watch(chatMessagesForSessionProvider, m_threadSessionId);
    if (ChatMessagesNotifier *thread = m_thread.get()) {
        m_threadConnection = connect(thread, &ChatMessagesNotifier::changed, this, [this] {
            // The controller sees the stored messages before the rebuild, so the merge works with
            // the overlay as that check leaves it. A state without a value, as during a first
            // load, is not passed on.
            if (m_thread.get() && m_controller && m_thread->state().value)
                m_controller->maybeClearPersistOverlay(*m_thread->state().value);
            rebuildThread();
        });
    }
}

void ChatConversationState::rebuildThread(bool onlyIfChanged)
{
    QList<ChatMessage> stored;
    // While the thread has no value the stored list is empty, and the controller's local messages
    // are laid out alone.
    if (m_thread.get())
        stored = m_thread->state().value.value_or(QList<ChatMessage>());
    // Merged over the whole stored thread, which the controller counts; a document's instruction goes after.
    const QList<ChatMessage> merged =
        withoutDocumentInstruction(m_controller ? m_controller->mergeWithLocals(stored) : stored, stored, m_isDocument);
    QVariantList rows = conversationThreadRows(merged, m_controller ? m_controller->failedMessageId() : std::nullopt);
    // Else announced even when the rows stay: the phase (a first load that found nothing) or the error may move.
    if (onlyIfChanged && phase() == m_shownPhase && rows == m_messages)
        return;
    // Rows, phase and list model are all updated before threadChanged, so a handler never finds
    // them at odds. m_shownPhase is what the next onlyIfChanged call compares with.
    m_messages = std::move(rows);
    m_shownPhase = phase();
    m_threadRows->setRows(conversationRowMaps(m_messages));
    emit threadChanged();
}

QString ChatConversationState::streamingText() const
{
    // The overlay counts as well as the stream: after the last word the streamed text goes on
    // showing while the overlay is kept, so the answer does not vanish before its stored copy
    // arrives.
    if (!m_controller || !(m_controller->isStreaming() || m_controller->persistOverlay()))
        return {};
    return m_controller->shownText();
}

QStringList ChatConversationState::enabledTools() const
{
    return m_controller ? m_controller->enabledTools() : QStringList();
}

void ChatConversationState::toggleTool(const QString &tool)
{
    if (m_controller)
        m_controller->toggleTool(tool);
}

bool ChatConversationState::isSending() const { return m_controller && m_controller->isSending(); }
bool ChatConversationState::isStreaming() const { return m_controller && m_controller->isStreaming(); }
bool ChatConversationState::retryChecking() const { return m_controller && m_controller->retryChecking(); }

bool ChatConversationState::awaitingFirstText() const
{
    return m_controller && m_controller->isStreaming() && m_controller->shownText().isEmpty();
}

bool ChatConversationState::composerBusy() const
{
    // "missing" does not count as busy; canSend() is what refuses a question there.
    return isSending() || phase() == QLatin1String("loading") || phase() == QLatin1String("error");
}

QString ChatConversationState::sendError() const
{
    // An error is reported only along with the failed question it belongs to; otherwise the string
    // is empty.
    return m_controller && m_controller->failedMessage() ? m_controller->sendError().value_or(QString()) : QString();
}

QVariantList ChatConversationState::proposedTodos() const
{
    return m_controller ? proposedTodoMaps(m_controller->proposedTodos()) : QVariantList();
}

QString ChatConversationState::todoStatus() const
{
    return m_controller ? todoProposalStatusName(m_controller->todoStatus()) : QStringLiteral("pending");
}

bool ChatConversationState::showTodoCard() const
{
    return m_controller && !m_controller->isSending() && !m_controller->proposedTodos().isEmpty();
}

QStringList ChatConversationState::followUps() const
{
    return m_controller ? m_controller->followUps() : QStringList();
}

bool ChatConversationState::answeredWithoutNotes() const
{
    return m_controller && m_controller->answeredWithoutNotes();
}

bool ChatConversationState::showPostAnswer() const
{
    // Under the stored answer only: not while the streamed copy still stands in for it.
    if (!m_controller || m_controller->isSending() || !streamingText().isEmpty() || m_messages.isEmpty())
        return false;
    // constLast() needs a non-empty list, which the check above ensures. A last row that is a
    // question, such as one that failed, keeps the block hidden.
    const bool lastIsAnswer = m_messages.constLast().toMap().value(QStringLiteral("role")).toString() == QLatin1String("assistant");
    return lastIsAnswer && (!m_controller->proposedTodos().isEmpty() || answeredWithoutNotes() || !followUps().isEmpty());
}

void ChatConversationState::askFollowUp(const QString &question)
{
    // sendText checks this too, but testing it first keeps a tap made during a send from being
    // recorded as a click.
    if (!m_scope || !m_controller || m_controller->isSending())
        return;
    logConversationEvent(m_scope, QStringLiteral("ai_chat_followup_clicked"));
    sendText(question.trimmed(), false);
}

void ChatConversationState::askAgain(int index)
{
    // The index is a row of m_messages, as the view shows them. When no question is found before
    // it, nothing is sent.
    if (const std::optional<QString> question = conversationQuestionBefore(m_messages, index))
        sendText(question->trimmed(), false);
}

void ChatConversationState::reloadThread()
{
    if (m_thread.get())
        m_thread->reload();
}

QString ChatConversationState::draftKey() const
{
    // New conversations share the one key "new". Once the first question has created a row, drafts
    // are kept under its id.
    return m_threadSessionId.isEmpty() ? QStringLiteral("new") : m_threadSessionId;
}

QString ChatConversationState::restoredDraft() const
{
    if (!m_scope)
        return {};
    // A waiting prompt is about to be sent by afterFirstFrame, so the draft stays out of the
    // composer. The same trimmed test is used there, so a blank prompt does not hide a draft.
    const std::optional<QString> pending = m_scope->read(pendingFirstPromptProvider).value();
    if (pending && !pending->trimmed().isEmpty())
        return {};
    return m_scope->read(chatDraftsProvider).draft(draftKey());
}

void ChatConversationState::rememberDraft(const QString &text)
{
    // m_lastDraft starts empty, so an empty composer reporting its text at start changes nothing
    // and a stored draft survives until it is restored.
    if (!m_scope || text == m_lastDraft)
        return;
    m_lastDraft = text;
    ChatDraftsNotifier &drafts = m_scope->read(chatDraftsProvider);
    // Text of spaces alone removes the draft, so that it is not brought back later.
    if (text.trimmed().isEmpty())
        drafts.removeDraft(draftKey());
    else
        drafts.setDraft(draftKey(), text);
}

bool ChatConversationState::sendComposerText(const QString &text)
{
    return sendText(text.trimmed(), true);
}

bool ChatConversationState::sendText(const QString &question, bool fromComposer)
{
    // The network check comes after these, so its message appears only for a question that could
    // otherwise go. True means the send has started, not that it succeeded: a later failure
    // arrives through failureChanged.
    if (question.isEmpty() || !m_controller || m_controller->isSending() || !canSend())
        return false;
    // Offline or blocked: the messenger has said so, and the composer keeps its text.
    if (m_view && !AppToast::requireOnline(m_view))
        return false;
    if (!fromComposer)
        emit blurComposerRequested();
    QCoro::connect(runSend(question), this, [] { });
    return true;
}

QCoro::Task<> ChatConversationState::runSend(QString question)
{
    // The screen can close while this coroutine waits, so after each wait its members are reached
    // through self, once that is checked. The question is taken by value for the same reason.
    QPointer<ChatConversationState> self(this);
    const QString title = m_pendingTitle.value_or(chatTitleFromQuestion(question));
    // Decided before the send starts, because createAndAdopt fills m_threadSessionId while it
    // runs.
    const bool creates = m_threadSessionId.isEmpty();
    // Shared with createAndAdopt, which writes the new row's id here. It stays empty when no row
    // was made, so an existing conversation is never a candidate for discarding below.
    auto created = std::make_shared<QString>();
    ChatSendController::CreateSession create;
    if (creates)
        create = [self, title, created] { return createAndAdopt(self, title, created); };
    const std::optional<QString> sessionId = creates ? std::nullopt : std::optional(m_threadSessionId);
    // Any scope but "selected" searches all notes, including an empty or unknown one.
    const bool scopeAll = scopeOrAll() != QLatin1String("selected");
    QCoro::Task<bool> sending = m_controller->runChatSend(sessionId, create, question, scopeAll, ChatSendController::IsCurrent());
    co_await std::move(sending);
    // Going on needs all three: the screen is still open, this send created a row, and the
    // question failed. Otherwise the conversation stays as it is.
    if (!self || created->isEmpty() || !self->m_controller->failedMessageId())
        co_return;
    const QString createdId = *created;
    QCoro::Task<bool> discarding = self->m_controller->discardSessionIfEmpty(createdId);
    const bool discarded = co_await std::move(discarding);
    // If the row was not discarded, the conversation keeps its id, and Retry sends into that same
    // row.
    if (!discarded || !self)
        co_return;
    // A new conversation again: the failed question and its row stay for Retry.
    self->m_threadSessionId.clear();
    // Only the shown title goes. m_pendingTitle is left alone, so a retry after a prompt chip
    // gives its new row the same title.
    self->m_headerTitle.reset();
    self->m_controller->setThreadSessionId(QString());
    // The old thread is let go before the rebuild, which then finds no stored messages and lays
    // out just the controller's local ones.
    QObject::disconnect(self->m_threadConnection);
    self->m_thread.release();
    emit self->headerChanged();
    self->rebuildThread();
}

QCoro::Task<QString> ChatConversationState::createAndAdopt(QPointer<ChatConversationState> self, QString title,
                                                          std::shared_ptr<QString> created)
{
    // Without the screen there is no scope or title to create a row from, so the throw ends the
    // creation before any row exists.
    if (!self)
        throw std::runtime_error("The conversation closed before its first question was sent.");
    QCoro::Task<QString> making = self->createPendingSession(title);
    const QString id = co_await std::move(making);
    *created = id;
    // The row exists by now even if the screen closed meanwhile, so the id is returned either way
    // and only the screen's own fields are skipped.
    if (self) {
        // Set before watchThread(), which picks the thread to watch by this id.
        self->m_threadSessionId = id;
        self->m_headerTitle = title;
        self->m_controller->setThreadSessionId(id);
        self->watchThread();
        emit self->headerChanged();
    }
    co_return id;
}

void ChatConversationState::stop()
{
    if (m_controller)
        m_controller->stop();
}

void ChatConversationState::retryFailedSend()
{
    if (!m_controller)
        return;
    QPointer<ChatConversationState> self(this);
    // The controller calls this back with the text to ask again. It goes through sendText, so the
    // sending, canSend and network checks apply afresh, and a screen closed by then sends nothing.
    QCoro::connect(m_controller->retryFailedSend([self](QString text) -> QCoro::Task<> {
                       if (self)
                           self->sendText(text, false);
                       co_return;
                   }),
                   this, [] { });
}

QString ChatConversationState::dismissFailedSend(const QString &composerText)
{
    // Without a controller the text comes back unchanged, so the composer loses nothing.
    return m_controller ? m_controller->dismissFailedSend(composerText) : composerText;
}

void ChatConversationState::confirmTodos()
{
    if (m_controller)
        QCoro::connect(m_controller->confirmTodos(), this, [] { });
}

void ChatConversationState::dismissTodos()
{
    if (m_controller)
        m_controller->dismissTodos();
}

QString ChatConversationState::title() const
{
    // The title set by a load, a rename or a new row comes first, then the cached list, then the
    // general name. A cached title of spaces alone counts as none.
    if (m_headerTitle && !m_headerTitle->isEmpty())
        return *m_headerTitle;
    if (m_scope) {
        const std::optional<ChatSession> cached = cachedConversation(*m_scope, m_threadSessionId);
        if (cached && cached->title && !cached->title->trimmed().isEmpty())
            return cached->title->trimmed();
    }
    return l10nText(QStringLiteral("Ask AI"), QStringLiteral("AI ကို မေးပါ"), "conversation header");
}

// The cached list as it stands, without waiting for a load: the header has a title and scope at once.
void ChatConversationState::takeCachedSession()
{
    const std::optional<ChatSession> cached = cachedConversation(*m_scope, m_threadSessionId);
    // With no cached row the header keeps its defaults until loadSessionInfo answers.
    if (!cached)
        return;
    if (cached->title && !cached->title->trimmed().isEmpty())
        m_headerTitle = cached->title->trimmed();
    m_scopeName = cached->scope;
    m_cachedNoteCount = cached->noteCount;
    m_isDocument = cached->isDocument();
}

QCoro::Task<QString> ChatConversationState::createPendingSession(QString title)
{
    return createConversationRow(m_scope, scopeOrAll(), newChatNoteIds(), title);
}

QCoro::Task<> ChatConversationState::loadPendingChatInfo()
{
    // Only a conversation over chosen notes has notes to name; for "all" there is nothing to load.
    if (scopeOrAll() != QLatin1String("selected"))
        co_return;
    QPointer<ChatConversationState> self(this);
    QCoro::Task<QList<ConversationNote>> loading = loadConversationNotes(m_scope, newChatNoteIds());
    const QList<ConversationNote> notes = co_await std::move(loading);
    if (!self)
        co_return;
    self->m_sessionNotes = notes;
    emit self->headerChanged();
}

QCoro::Task<> ChatConversationState::loadSessionInfo()
{
    QPointer<ChatConversationState> self(this);
    QCoro::Task<std::optional<StoredConversation>> loading = loadStoredConversation(m_scope, m_threadSessionId);
    const std::optional<StoredConversation> stored = co_await std::move(loading);
    // A failed read keeps what the header has.
    if (!self || !stored)
        co_return;
    // Three outcomes are kept apart: no result leaves all as it was, "missing" means the
    // conversation is gone, and a found row replaces the cached details.
    if (stored->missing) {
        self->m_sessionMissing = true;
    } else {
        self->m_scopeName = stored->scope;
        // An untitled row does not wipe the title taken from the cached list.
        if (!stored->title.isEmpty())
            self->m_headerTitle = stored->title;
        self->m_sessionNotes = stored->notes;
        self->m_isDocument = stored->document;
    }
    emit self->headerChanged();
    // Needed besides headerChanged: m_sessionMissing changes the phase and m_isDocument changes
    // the rows, and both are announced by threadChanged.
    self->rebuildThread();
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
    for (const ConversationNote &note : m_sessionNotes)
        args.noteIds.append(note.id);
    args.autofocus = true;
    const QString location = QStringLiteral("/conversation/new");
    // In a two-pane window the new conversation opens among the side pages; in a narrow one it
    // takes the place of this screen.
    if (chatTwoPane(windowWidthOf(m_view)))
        m_scope->read(openSidePagesProvider).openChat(location, windowWidthOf(m_view), QVariant::fromValue(args));
    else
        replaceTopRoute(m_scope->read(appRouterProvider).router(), location, QVariant::fromValue(args));
}

void ChatConversationState::afterDeleted()
{
    if (m_scope && chatTwoPane(windowWidthOf(m_view)))
        m_scope->read(openSidePagesProvider).closeGroup(QStringLiteral("chat"));
    else
        goBack();
}

QVariantList ChatConversationState::prompts() const
{
    return conversationPromptMaps(scopeOrAll() == QLatin1String("selected"));
}

void ChatConversationState::askPrompt(const QVariantMap &prompt)
{
    if (!m_scope || !m_controller || m_controller->isSending())
        return;
    const QString label = prompt.value(QStringLiteral("label")).toString();
    // Holds only for a new conversation in which nothing has been asked yet. After a first
    // question, even a failed one still held locally, the prompt is sent here like any other.
    if (m_threadSessionId.isEmpty() && m_controller->localMessages().isEmpty() && m_hasNewChat) {
        // A prompt asked today over the whole library goes on in that conversation; a selection starts anew.
        const std::optional<QString> today = scopeOrAll() == QLatin1String("selected")
            ? std::nullopt : todaysConversationForPrompt(*m_scope, label);
        if (today) {
            replaceTopRoute(m_scope->read(appRouterProvider).router(), QStringLiteral("/conversation/") + *today);
            return;
        }
        // Must be set before sendText, as runSend picks the new row's title when it starts. The
        // row is then named by the chip's label instead of a title made from the longer prompt.
        m_pendingTitle = label;
    }
    sendText(prompt.value(QStringLiteral("prompt")).toString().trimmed(), false);
}

void ChatConversationState::recordSuggestionsOpened()
{
    logConversationEvent(m_scope, QStringLiteral("chat_suggestions_opened"),
                         {{QStringLiteral("surface"), QStringLiteral("conversation")}, {QStringLiteral("ask_count"), 0}});
}

void ChatConversationState::pickSuggestion(const QString &text)
{
    for (const QVariant &prompt : prompts()) {
        // Matched by exact text against the prompts of the current scope. An edited prompt no
        // longer matches and is sent as typed, without the label as title or the search for
        // today's conversation.
        if (prompt.toMap().value(QStringLiteral("prompt")).toString() == text) {
            askPrompt(prompt.toMap());
            return;
        }
    }
    sendText(text.trimmed(), false);
}

void ChatConversationState::openCitation(const QString &noteId)
{
    if (!m_scope || noteId.isEmpty())
        return;
    logConversationEvent(m_scope, QStringLiteral("ai_chat_citation_clicked"));
    openNote(noteId);
}

void ChatConversationState::renamed(const QString &title)
{
    if (title.trimmed().isEmpty())
        return;
    // Changes only what the header shows; nothing is stored here.
    m_headerTitle = title.trimmed();
    emit headerChanged();
}

void ChatConversationState::goBack()
{
    if (m_scope)
        leaveConversation(m_scope->read(appRouterProvider).router());
}

void ChatConversationState::leaveToChats()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().go(QStringLiteral("/chat"));
}

} // namespace corvella
