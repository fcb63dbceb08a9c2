/*
 * Drives the chat sheet of one note, which is a new chat, a stored session or a written draft.
 * attachTo creates the send controller and the document controller, wires their signals and opens
 * what the sheet was given; afterFirstFrame then starts any waiting draft or question. Stored
 * messages arrive through the watched thread, are merged with the controller's local ones in
 * rebuildThread and become rows for the view. A generation counter, raised on moving to another
 * conversation, lets a send still under way notice that the sheet has gone elsewhere.
 */
#include "note_chat_sheet_state.h"

#include "chat_conversation_session.h"
#include "chat_conversation_thread.h"
#include "note_chat_sheet_parts.h"
#include "note_chat_thread_rows.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/widgets/app_toast.h"
#include "domain/chat/models/chat_title.h"
#include "domain/chat/models/note_chat_prompts.h"
#include "domain/chat/send/chat_send_controller.h"
#include "domain/chat/state/chat_messages_notifier.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/chat/state/note_documents_provider.h"
#include "router/router.h"

#include <QTimer>

#include <stdexcept>

namespace corvella {

NoteChatSheetState::NoteChatSheetState(QObject *parent)
    : QObject(parent)
{
    // Connected first, so bindings woken by the signal read the new revision.
    connect(this, &NoteChatSheetState::documentChanged, this, [this] { ++m_documentRevision; });
}

// The controller goes first: an answer still streaming is read to its end without reaching this sheet.
NoteChatSheetState::~NoteChatSheetState()
{
    // These connections are cut before the controllers go, so a thread or suggestions change can't
    // call back into a sheet that is being torn down.
    QObject::disconnect(m_threadConnection);
    QObject::disconnect(m_suggestionsConnection);
    m_controller.reset();
    m_document.reset();
}

void NoteChatSheetState::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void NoteChatSheetState::setNote(const QVariant &note)
{
    // A null value or one of another type clears the note, and the sheet then falls back to the
    // general prompts. The note's id is a separate member and is not touched here.
    if (note.canConvert<Note>() && !note.isNull())
        m_note = note.value<Note>();
    else
        m_note.reset();
    emit inputsChanged();
    emit promptsChanged();
}

void NoteChatSheetState::attachTo(ProviderScope &scope)
{
    // The controllers and their connections are made once; a second call would replace them in the
    // middle of a conversation.
    if (m_attached)
        return;
    m_attached = true;
    m_scope = &scope;
    m_controller = std::make_unique<ChatSendController>(&scope);
    // The document controller is given this sheet by reference and calls for its services, so it
    // must not outlive it; the destructor resets it explicitly.
    m_document = scope.read(noteDocumentModeProvider).make(*this);
    ChatSendController *controller = m_controller.get();
    connect(controller, &ChatSendController::sendStateChanged, this, [this] {
        // Rebuilds only on a difference, since a change of send state often leaves the rows as
        // they were. The other signals still go out, because they cover more than the rows.
        rebuildThread(true);
        emit sendChanged();
        emit headerChanged();
        emit trailerChanged();
    });
    connect(controller, &ChatSendController::failureChanged, this, [this] {
        rebuildThread();
        emit failureChanged();
    });
    connect(controller, &ChatSendController::trailerChanged, this, &NoteChatSheetState::trailerChanged);
    connect(controller, &ChatSendController::enabledToolsChanged, this, &NoteChatSheetState::toolsChanged);
    connect(controller, &ChatSendController::scrollToBottomRequested, this, &NoteChatSheetState::scrollToBottomRequested);
    connect(controller, &ChatSendController::followStreamRequested, this, &NoteChatSheetState::followStreamRequested);
    connect(m_document.get(), &NoteDocumentController::changed, this, [this] {
        rebuildThread();
        emit documentChanged();
        emit sendChanged();
        emit headerChanged();
    });
    m_suggestionsConnection = scope.read(noteChatSheetPartsProvider).watchSuggestions(scope, m_noteId, this, [this] {
        emit promptsChanged();
    });

    if (!m_documentArgument.isEmpty())
        m_docArgs = ChatDocumentArgs::fromVariantMap(m_documentArgument);
    // A session given directly wins over the one named in the draft's request, which is used only
    // when no other was given.
    if (m_docArgs && m_sessionArgument.isEmpty() && m_docArgs->sessionId)
        m_sessionArgument = *m_docArgs->sessionId;
    if (!m_sessionArgument.isEmpty())
        showSession(m_sessionArgument);
    const QString prompt = m_initialPrompt.trimmed();
    // The title is fixed before the prompt is sent, so sendMessage() does not derive one and does
    // not count it as its own; it is therefore kept if the send fails.
    if (!prompt.isEmpty() && !m_session && !m_docArgs)
        m_pendingTitle = prompt;
    rebuildThread();
    emit headerChanged();
    // After the first frame, as the view has then shown the sheet it asks in.
    QTimer::singleShot(0, this, &NoteChatSheetState::afterFirstFrame);
}

void NoteChatSheetState::afterFirstFrame()
{
    if (!m_scope)
        return;
    // A draft without a session has not been written yet, so writing starts now. A draft that has
    // one is already shown from its stored thread.
    if (m_docArgs && !m_session) {
        m_document->generate();
        return;
    }
    // A new chat about a given note offers its ways to start rather than the keyboard.
    if (m_autofocus && !(m_sessionArgument.isEmpty() && m_note))
        emit focusInputRequested();
    const QString prompt = m_initialPrompt.trimmed();
    // A prompt given together with a session is not sent, so reopening an existing chat does not
    // ask its question again.
    if (!prompt.isEmpty() && m_sessionArgument.isEmpty())
        sendPrompt(prompt);
}

QString NoteChatSheetState::mode() const
{
    // The draft is tested first because it usually has a session too; testing the session first
    // would show it as a plain chat.
    if (m_docArgs)
        return QStringLiteral("document");
    return m_session ? QStringLiteral("chat") : QStringLiteral("new");
}

QString NoteChatSheetState::title() const
{
    if (m_docArgs)
        return m_docArgs->title.value_or(QString());
    return l10nText(QStringLiteral("Ask AI"), QStringLiteral("AI မေးမယ်"), "AI column");
}

QString NoteChatSheetState::hint() const
{
    if (m_docArgs)
        return l10nText(QStringLiteral("Ask about this draft or ask for changes…"),
                        QStringLiteral("ဒီမူကြမ်းအကြောင်း မေးပါ သို့မဟုတ် ပြင်ခိုင်းပါ…"));
    return l10nText(QStringLiteral("Ask about this note..."), QStringLiteral("ဒီမှတ်စုအကြောင်း မေးကြည့်ပါ..."));
}

QString NoteChatSheetState::streamingText() const
{
    // Draft text comes before an answer in the chat. It also shows when writing has ended but the
    // controller still asks to keep it.
    if (m_document && (m_document->writing() || m_document->keepDraft()) && !m_document->draft().isEmpty())
        return m_document->draft();
    // The overlay keeps a finished answer on show after streaming ends, until the stored thread is
    // handed to maybeClearPersistOverlay().
    if (!m_controller || !(m_controller->isStreaming() || m_controller->persistOverlay()))
        return {};
    return m_controller->shownText();
}

bool NoteChatSheetState::showPostAnswer() const
{
    if (!m_controller || isSending() || !streamingText().isEmpty() || m_rows.isEmpty())
        return false;
    // The extras belong beneath an answer, so they stay away while the last row is a question. The
    // check for empty rows above is what makes constLast() valid here.
    const bool lastIsAnswer = m_rows.constLast().toMap().value(QStringLiteral("role")).toString() == QLatin1String("assistant");
    return lastIsAnswer && (!m_controller->proposedTodos().isEmpty() || answeredWithoutNotes() || !followUps().isEmpty());
}

QString NoteChatSheetState::suggestionsStripComponent() const
{
    return m_scope ? m_scope->read(noteChatSheetPartsProvider).suggestionsStripComponent() : QString();
}

QString NoteChatSheetState::createSectionsComponent() const
{
    return m_scope ? m_scope->read(noteChatSheetPartsProvider).createSectionsComponent() : QString();
}

QVariantList NoteChatSheetState::startPrompts() const
{
    // Without a note there is nothing to ask about in particular, so the general prompts are used
    // alone. With one, its own questions and whether it has an overview shape the list.
    if (!m_note)
        return noteChatPromptMaps(noteChatPrompts());
    const QList<SuggestedPrompt> own =
        m_scope ? m_scope->read(noteChatSheetPartsProvider).askSuggestions(*m_scope, m_noteId) : QList<SuggestedPrompt>();
    return noteChatPromptMaps(noteQuestionPrompts(own, m_note->hasOverview(), noteChatPrompts()));
}

QVariantList NoteChatSheetState::suggestionsSheetPrompts() const
{
    QList<SuggestedPrompt> prompts =
        m_scope ? m_scope->read(noteChatSheetPartsProvider).askSuggestions(*m_scope, m_noteId) : QList<SuggestedPrompt>();
    // The note's own questions come first and the general ones follow; while the former are
    // loading, the list holds just the general ones.
    prompts += noteChatPrompts();
    return noteChatPromptMaps(prompts);
}

void NoteChatSheetState::recordSuggestionsOpened()
{
    const int own = m_scope ? int(m_scope->read(noteChatSheetPartsProvider).askSuggestions(*m_scope, m_noteId).size()) : 0;
    record(QStringLiteral("chat_suggestions_opened"),
           {{QStringLiteral("surface"), m_docArgs ? QStringLiteral("document") : QStringLiteral("note_sheet")},
            {QStringLiteral("ask_count"), own}});
}

void NoteChatSheetState::pickSuggestion(const QString &prompt)
{
    // Under a draft a pick is a question about the draft itself.
    if (m_docArgs)
        sendPrompt(prompt);
    else
        askOrResume(prompt);
}

QList<ChatMessage> NoteChatSheetState::storedThread() const
{
    if (!m_session || !m_thread.get())
        return {};
    return m_thread->state().value.value_or(QList<ChatMessage>());
}

QString NoteChatSheetState::phase() const
{
    // Collects the state as plain facts, so that the choice of phase is made in one place, by
    // noteChatPhase(). With no session the thread counts as loaded, and it counts as failed only
    // when there is an error and no earlier value to show.
    NoteChatPhaseFacts facts;
    facts.documentMode = m_docArgs.has_value();
    facts.hasSession = m_session.has_value();
    facts.threadLoaded = !m_session || (m_thread.get() && m_thread->state().hasValue());
    facts.threadFailed = m_session && m_thread.get() && m_thread->state().hasError() && !m_thread->state().hasValue();
    facts.sending = isSending();
    facts.draftShows = !streamingText().isEmpty() || (m_controller && m_controller->persistOverlay());
    facts.hasDocumentError = m_document && m_document->error();
    facts.hasRows = !m_rows.isEmpty();
    return noteChatPhase(facts);
}

QString NoteChatSheetState::threadError() const
{
    if (!m_thread.get() || !m_thread->state().error)
        return {};
    return friendlyErrorMessage(m_thread->state().error);
}

bool NoteChatSheetState::threadErrorTransient() const
{
    return m_thread.get() && m_thread->state().error && isTransientError(m_thread->state().error);
}

void NoteChatSheetState::watchThread()
{
    // The old thread's connection goes before the new thread is watched, so a late change in the
    // former can't rebuild rows for the latter.
    QObject::disconnect(m_threadConnection);
    if (!m_session || !m_scope) {
        m_thread.release();
        return;
    }
    m_thread = m_scope->watch(chatMessagesForSessionProvider, *m_session);
    if (ChatMessagesNotifier *thread = m_thread.get()) {
        m_threadConnection = connect(thread, &ChatMessagesNotifier::changed, this, [this] {
            const QList<ChatMessage> stored = storedThread();
            // Only a loaded value is passed on. storedThread() gives an empty list for a thread
            // still loading as well, and that must not be mistaken for a stored conversation. This
            // comes before the rebuild, so the new rows already reflect a cleared overlay.
            if (m_controller && m_thread.get() && m_thread->state().value)
                m_controller->maybeClearPersistOverlay(stored);
            if (m_document)
                m_document->storedThreadChanged(stored);
            rebuildThread();
            emit documentChanged();
        });
    }
}

void NoteChatSheetState::rebuildThread(bool onlyIfChanged)
{
    const QList<ChatMessage> stored = storedThread();
    const bool documentMode = m_docArgs.has_value();
    // Merged over the whole stored thread, which the controller counts; the instruction goes after.
    const QList<ChatMessage> merged =
        withoutDocumentInstruction(m_controller ? m_controller->mergeWithLocals(stored) : stored, stored, documentMode);
    NoteChatRowFlags flags;
    flags.failedQuestionId = m_controller ? m_controller->failedMessageId() : std::nullopt;
    flags.documentMessageId = noteChatDocumentMessageId(stored, documentMode);
    flags.rewriting = m_document && (m_document->regenerating() || m_document->translating());
    QVariantList rows = noteChatRows(merged, flags);
    // The phase is compared too, because it can change while the rows stay the same, for instance
    // when a send begins.
    if (onlyIfChanged && rows == m_rows && phase() == m_shownPhase)
        return;
    m_rows = std::move(rows);
    // Computed after the rows are replaced, since phase() looks at whether there are any.
    m_shownPhase = phase();
    m_threadRows->setRows(conversationRowMaps(m_rows));
    emit threadChanged();
}

void NoteChatSheetState::showSession(std::optional<QString> sessionId)
{
    m_session = std::move(sessionId);
    // The controller is told first, with an empty id meaning no session, and then the thread is
    // watched, so both point at the same conversation before anyone rebuilds the rows.
    if (m_controller)
        m_controller->setThreadSessionId(m_session.value_or(QString()));
    watchThread();
}

void NoteChatSheetState::record(const QString &event, const QVariantMap &properties)
{
    // Nothing waits for the event, so recording it does not hold up the action it describes.
    if (m_scope)
        QCoro::connect(m_scope->read(analyticsClientProvider).logEvent(event, properties), this, [] { });
}

void NoteChatSheetState::refreshNoteSessions()
{
    if (m_scope && !m_noteId.isEmpty())
        m_scope->read(noteSessionsProvider, m_noteId).reload();
}

bool NoteChatSheetState::sendComposerText(const QString &text)
{
    return sendMessage(text, true);
}

void NoteChatSheetState::sendPrompt(const QString &text)
{
    if (!questionSending())
        sendMessage(text, false);
}

bool NoteChatSheetState::sendMessage(const QString &raw, bool fromInput)
{
    const QString text = raw.trimmed();
    // A draft still without a session can't take questions, since there is no conversation yet to
    // put them in. Blank text and a send already running are turned away as well.
    if (text.isEmpty() || !m_controller || isSending() || (m_docArgs && !m_session))
        return false;
    // Offline or blocked: the messenger has said so, and the input keeps its text.
    if (m_view && !AppToast::requireOnline(m_view))
        return false;
    if (!fromInput)
        emit blurInputRequested();
    bool titleSetHere = false;
    // Remembers that this send made up the title. If it ends without a session the title is
    // dropped, while one set earlier by a prompt or a picked question is left alone.
    if (!m_session && !m_docArgs && !m_pendingTitle) {
        m_pendingTitle = chatTitleFromQuestion(text);
        titleSetHere = true;
    }
    QCoro::connect(runSend(text, titleSetHere), this, [] { });
    return true;
}

QCoro::Task<> NoteChatSheetState::runSend(QString text, bool titleSetHere)
{
    QPointer<NoteChatSheetState> self(this);
    // Taken before the first wait; comparing it later shows whether the user has moved to another
    // conversation in the meantime.
    const int generation = m_generation;
    const std::optional<QString> remembered = m_session;
    // Shared with createAndAdopt(), which writes the new id into it. Both coroutines hold it, so
    // it stays valid whichever of them ends last or if the sheet goes.
    auto created = std::make_shared<QString>();
    ChatSendController::CreateSession create;
    // Left empty for an existing session, so a session is made only for a chat that has none.
    if (!remembered)
        create = [self, generation, created] { return createAndAdopt(self, generation, created); };
    ChatSendController::IsCurrent isCurrent = [self, generation] { return self && self->m_generation == generation; };
    QCoro::Task<bool> sending = m_controller->runChatSend(remembered, create, text, m_askAllNotes, isCurrent);
    co_await std::move(sending);
    if (!self)
        co_return;
    const QString createdId = *created;
    // Applies only to a session made by this very send whose question failed while the sheet is
    // still showing it. Without this, a failed first question would leave an empty chat among the
    // note's chats.
    if (!createdId.isEmpty() && self->m_controller->failedMessageId() && self->m_session == createdId) {
        QCoro::Task<bool> discarding = self->m_controller->discardSessionIfEmpty(createdId);
        // Another wait, during which the sheet may close or move on, so both are checked again
        // before it is turned back into a new chat.
        const bool discarded = co_await std::move(discarding);
        if (!self)
            co_return;
        // A new chat again: the failed question stays for Retry.
        if (discarded && self->m_session == createdId) {
            self->showSession(std::nullopt);
            emit self->headerChanged();
            self->rebuildThread();
        }
    }
    // The next question then names the chat instead of the one that did not get through.
    if (titleSetHere && !self->m_session)
        self->m_pendingTitle.reset();
    self->refreshNoteSessions();
}

QCoro::Task<QString> NoteChatSheetState::createAndAdopt(QPointer<NoteChatSheetState> self, int generation,
                                                       std::shared_ptr<QString> created)
{
    // Static and handed a weak pointer, because the controller may call it after the sheet has
    // closed. Throwing here ends the send before a session is created.
    if (!self)
        throw std::runtime_error("The chat closed before its first question was sent.");
    QCoro::Task<QString> making = self->createSession();
    const QString id = co_await std::move(making);
    *created = id;
    // If the user moved on while the session was being created, the sheet does not jump to it. The
    // id is still returned, so the send can go on in the session that now exists.
    if (self && self->m_generation == generation) {
        self->showSession(id);
        emit self->headerChanged();
    }
    co_return id;
}

QCoro::Task<QString> NoteChatSheetState::createSession()
{
    QString title = m_pendingTitle.value_or(QString()).trimmed();
    if (title.isEmpty())
        title = m_noteTitle.trimmed();
    if (title.isEmpty())
        title = l10nText(QStringLiteral("Untitled Note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"), "note body");
    // The conversation is limited to this one note, hence the "selected" scope with a single id.
    const QStringList notes{m_noteId};
    const QString scopeName = QStringLiteral("selected");
    return createConversationRow(m_scope, scopeName, notes, title);
}

std::optional<ChatSession> NoteChatSheetState::knownSession(const QString &sessionId) const
{
    if (!m_scope)
        return std::nullopt;
    for (const ChatSession &session : noteChatLoadedSessions(*m_scope, m_noteId)) {
        if (session.id == sessionId)
            return session;
    }
    return std::nullopt;
}

void NoteChatSheetState::askOrResume(const QString &question)
{
    // Only a new chat looks for an earlier one. If the same question already has a session, that
    // one is opened and nothing is sent; within a running chat the question is simply asked again.
    if (!m_session && m_scope) {
        if (const std::optional<ChatSession> earlier = findAskSession(noteChatLoadedSessions(*m_scope, m_noteId), question)) {
            switchToSession(*earlier);
            return;
        }
    }
    // The question itself becomes the title. sendMessage() finds it already set and does not
    // shorten or replace it.
    if (!m_session)
        m_pendingTitle = question;
    sendPrompt(question);
}

void NoteChatSheetState::switchToSessionId(const QString &sessionId)
{
    if (sessionId.isEmpty())
        return;
    // Used when the loaded list does not hold the id, for example while it is still loading: the
    // session is then opened with nothing but its id.
    ChatSession session;
    session.id = sessionId;
    switchToSession(knownSession(sessionId).value_or(session));
}

void NoteChatSheetState::switchToSession(const ChatSession &session)
{
    // Picking the chat that is already open must not clear its local messages or disown a send in
    // progress.
    if (m_session && *m_session == session.id)
        return;
    // A stored draft is reopened by rebuilding its request from the session. As the request
    // carries the session id, openDocument() shows it and does not write it anew.
    if (session.isDocument()) {
        ChatDocumentArgs request;
        request.noteId = m_noteId;
        request.sessionId = session.id;
        request.actionKey = session.actionKey;
        request.styleId = session.styleId;
        request.styleName = session.styleName;
        request.outputLanguage = QStringLiteral("ORIGINAL");
        const QString title = session.title.value_or(QString()).trimmed();
        // A draft without a title takes its style's name, and one without a style takes the note's
        // title.
        request.title = !title.isEmpty() ? title : session.styleName.value_or(m_noteTitle);
        openDocument(request);
        return;
    }
    // The old conversation is cleared before the new session is shown, so the rebuild at the end
    // does not mix the earlier local messages into it.
    leaveConversation();
    showSession(session.id);
    emit headerChanged();
    rebuildThread();
}

// What every move to another conversation clears: the earlier one's sends are no longer current.
void NoteChatSheetState::leaveConversation()
{
    // A send that started at generation 4 finds 5 here afterwards, so its isCurrent check answers
    // false and a session it creates is not adopted.
    ++m_generation;
    m_docArgs.reset();
    m_pendingTitle.reset();
    if (m_controller)
        m_controller->clearConversation();
    if (m_document) {
        m_document->clearDraft();
        m_document->reset();
    }
    emit jumpRearmRequested();
}

void NoteChatSheetState::openDocInPlace(const QVariantMap &request)
{
    openDocument(ChatDocumentArgs::fromVariantMap(request));
}

void NoteChatSheetState::openDocument(const ChatDocumentArgs &request)
{
    // Raises the generation as leaveConversation() does, but sets a new request instead of
    // dropping the old one. The request must be in place before the rows are rebuilt, since it
    // decides whether they are built for a draft.
    ++m_generation;
    m_docArgs = request;
    showSession(request.sessionId);
    if (m_controller)
        m_controller->clearConversation();
    if (m_document)
        m_document->reset();
    emit jumpRearmRequested();
    emit headerChanged();
    emit documentChanged();
    rebuildThread();
    // Writing comes last, after the earlier conversation and document state have been cleared, and
    // only for a draft that has no session yet.
    if (!request.sessionId && m_document)
        m_document->generate();
}

void NoteChatSheetState::startNewChat()
{
    // A first question that failed leaves local messages without any session, and those count as
    // something to clear too. On an untouched new chat nothing is reset and the input just takes
    // the focus.
    const bool hasLocals = m_controller && !m_controller->localMessages().isEmpty();
    if (m_docArgs || m_session || hasLocals) {
        leaveConversation();
        showSession(std::nullopt);
        emit headerChanged();
        emit documentChanged();
        rebuildThread();
    }
    emit focusInputRequested();
}

void NoteChatSheetState::openHistory()
{
    QCoro::connect(pickFromHistory(), this, [] { });
}

QCoro::Task<> NoteChatSheetState::pickFromHistory()
{
    if (!m_scope)
        co_return;
    // The list can stay open longer than the sheet, so the sheet is looked up again before the
    // pick is used. A dismissed list gives no value and changes nothing.
    QPointer<NoteChatSheetState> self(this);
    QCoro::Task<std::optional<QString>> picking =
        m_scope->read(noteChatSheetPartsProvider).pickSession(m_view, threadSessionId(), m_noteId, m_noteTitle);
    const std::optional<QString> picked = co_await std::move(picking);
    if (self && picked)
        self->switchToSessionId(*picked);
}

void NoteChatSheetState::stop()
{
    // The controller records the stop, and only while an answer streams.
    if (m_controller && m_controller->isStreaming())
        m_controller->stop();
}

void NoteChatSheetState::retryFailedSend()
{
    if (!m_controller)
        return;
    QPointer<NoteChatSheetState> self(this);
    // The controller hands the failed text back and it goes through sendMessage() again, so the
    // checks for being online and for a running send apply to a retry as well.
    QCoro::connect(m_controller->retryFailedSend([self](QString text) -> QCoro::Task<> {
                       if (self)
                           self->sendMessage(text, false);
                       co_return;
                   }),
                   this, [] { });
}

void NoteChatSheetState::confirmTodos()
{
    // A second tap while the first is still saving is ignored, so the same proposal is not
    // confirmed twice at once.
    if (m_controller && m_controller->todoStatus() != TodoProposalStatus::saving)
        QCoro::connect(m_controller->confirmTodos(), this, [] { });
}

void NoteChatSheetState::askAgain(int index)
{
    // Walks up from the row above the given one to the nearest question. With 4 rows, index 2
    // starts at row 1 and index 9 is cut back to row 3; index 0 has nothing above it and sends
    // nothing.
    for (int at = std::min(index, int(m_rows.size())) - 1; at >= 0; --at) {
        const QVariantMap message = m_rows.at(at).toMap();
        if (message.value(QStringLiteral("role")).toString() == QLatin1String("user")) {
            sendMessage(message.value(QStringLiteral("content")).toString(), false);
            return;
        }
    }
}

void NoteChatSheetState::openCitedNote(const QString &noteId)
{
    if (!m_scope || noteId.isEmpty())
        return;
    record(QStringLiteral("ai_chat_citation_clicked"));
    m_scope->read(appRouterProvider).router().push(QStringLiteral("/note/") + noteId);
}

QVariantList NoteChatSheetState::documentNextSteps(const QString &messageId) const
{
    // Looked up in the stored thread, so a message that exists only locally has no next steps and
    // gives an empty list.
    const std::optional<ChatMessage> message = noteChatMessageById(storedThread(), messageId);
    return m_docArgs && m_document && message ? m_document->nextSteps(*message) : QVariantList();
}

void NoteChatSheetState::runNextStep(const QString &step, const QString &messageId)
{
    const std::optional<ChatMessage> message = noteChatMessageById(storedThread(), messageId);
    if (m_docArgs && m_document && message)
        m_document->runNextStep(step, *message);
}

void NoteChatSheetState::replaceDocumentRequest(ChatDocumentArgs request)
{
    // Swaps the request but leaves the session, rows and generation alone, so work in progress on
    // the draft still counts as current.
    m_docArgs = std::move(request);
    emit headerChanged();
    emit documentChanged();
}

void NoteChatSheetState::adoptDocumentSession(QString sessionId)
{
    // Unlike switchToSession(), this does not leave the conversation: the draft's request stays
    // and the sheet gains the session it now belongs to.
    showSession(sessionId);
    emit headerChanged();
    rebuildThread();
}

void NoteChatSheetState::reloadDocumentThread()
{
    reloadThread();
    // The sessions list is dropped as well, so its next read does not return what was loaded
    // before the draft changed.
    if (m_scope)
        m_scope->invalidate(chatSessionsProvider);
}

void NoteChatSheetState::refreshNoteConversationLists()
{
    if (!m_scope || m_noteId.isEmpty())
        return;
    // Chats and drafts are held by two providers for the same note, so both are reloaded;
    // refreshing one would leave the other showing its earlier list.
    m_scope->read(noteSessionsProvider, m_noteId).reload();
    m_scope->read(noteDocumentsProvider, m_noteId).reload();
}

} // namespace corvella
