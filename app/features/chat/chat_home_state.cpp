/*
 * Feeds the Ask AI tab from the provider scope and sends its actions back there. attachTo() takes
 * effect once and calls follow(), which connects to the sessions, note count and notes notifiers;
 * their signals refill the row model through sessionsMoved() or tell the properties to be read
 * again. Getters such as body() and hasNotes() read the providers at each call instead of keeping
 * copies, and without a scope they answer skeleton or unknown. Conversations are opened through
 * openSidePagesProvider.
 */
#include "features/chat/chat_home_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/session/session_providers.h"
#include "core/side_pages/side_pages.h"
#include "domain/chat/state/chat_notes_count_notifier.h"
#include "domain/chat/state/chat_previews_notifier.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/chat/state/chat_shared_state.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/chat/chat_conversation_thread.h"
#include "features/chat/chat_home_rules.h"
#include "router/router.h"

#include <QTimer>

namespace corvella {

namespace {

// From this distance to the end of the list the next page is asked for.
constexpr double kPageAheadPixels = 600;

// showComposer() compares against these exact names.
QString hasNotesName(ChatHasNotes value)
{
    switch (value) {
    case ChatHasNotes::yes: return QStringLiteral("yes");
    case ChatHasNotes::no: return QStringLiteral("no");
    case ChatHasNotes::unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace

ChatHomeState::ChatHomeState(QObject *parent)
    : QObject(parent)
{
    // The header line is translated when it is read, so a language change only has to signal it;
    // the model refreshes its own texts.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        m_model.refreshTexts();
        emit countsChanged();
    });
}

ChatHomeState::~ChatHomeState()
{
    // QObject cuts its connections only in its base destructor, after m_model and m_previews are
    // gone, so these are cut first.
    for (const QMetaObject::Connection &connection : m_follows)
        QObject::disconnect(connection);
}

void ChatHomeState::componentComplete()
{
    // QML has set context by now; without an item or a scope the object stays unattached.
    if (ProviderScope *scope = m_context ? ProviderScope::of(m_context) : nullptr)
        attachTo(*scope);
}

void ChatHomeState::attachTo(ProviderScope &scope)
{
    if (m_attached)
        return;
    m_attached = true;
    m_scope = &scope;
    // A rename, a delete or a new conversation replaces the list's notifier: follow the new one.
    connect(&scope, &ProviderScope::providerDisposed, this, [this](const QString &name) {
        // The zero timer lets the disposal finish before follow() reads the provider again.
        // Several disposals may queue several runs, which do not add up because follow() drops its
        // old connections first.
        if (name == chatSessionsProvider.name() || name == chatNotesTotalCountProvider.name() || name == notesProvider.name())
            QTimer::singleShot(0, this, &ChatHomeState::follow);
    });
    follow();
}

void ChatHomeState::follow()
{
    if (!m_scope)
        return;
    // When just one of the three notifiers was replaced, the other two may be the same objects as
    // before, and connecting again without this would deliver their signals twice.
    for (const QMetaObject::Connection &connection : m_follows)
        QObject::disconnect(connection);
    m_follows.clear();
    ChatSessionsNotifier &list = m_scope->read(chatSessionsProvider);
    m_follows << connect(&list, &ChatSessionsNotifier::changed, this, &ChatHomeState::sessionsMoved);
    m_follows << connect(&list, &ChatSessionsNotifier::pagingChanged, this, &ChatHomeState::sessionsMoved);
    // Both signals are needed: body and showComposer depend on the count too but notify through
    // listChanged.
    m_follows << connect(&m_scope->read(chatNotesTotalCountProvider), &ChatNotesCountNotifier::changed, this, [this] {
        emit countsChanged();
        emit listChanged();
    });
    m_follows << connect(&m_scope->read(notesProvider), &NotesNotifier::stateChanged, this, [this] {
        emit countsChanged();
        emit listChanged();
    });
    // The notifiers may hold data already without signalling it again, so the first fill is done
    // by hand.
    sessionsMoved();
    emit countsChanged();
}

void ChatHomeState::sessionsMoved()
{
    // The model goes first, since followPreviews() asks it for its pages.
    m_model.setSessions(loaded());
    followPreviews();
    emit listChanged();
    if (chatHomePagesEarly(int(loaded().size()), hasMore()) && !m_pageQueued) {
        // After the frame that shows what came: one page at a time, as long as the list is too short.
        m_pageQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_pageQueued = false;
            // Checked again because the list may have changed since the timer was set. The flag is
            // down by now, so the next sessionsMoved() can queue a further page until 8 are loaded
            // or none remain.
            if (chatHomePagesEarly(int(loaded().size()), hasMore()))
                loadMore();
        });
    }
}

void ChatHomeState::followPreviews()
{
    if (!m_scope)
        return;
    const QList<int> pages = m_model.pages();
    for (auto it = m_previews.begin(); it != m_previews.end();) {
        // A watch whose notifier is gone is dropped as well, so the loop below takes a new one for
        // that page.
        if (!pages.contains(it->first) || !it->second.get())
            it = m_previews.erase(it);
        else
            ++it;
    }
    for (int page : pages) {
        if (m_previews.count(page))
            continue;
        ProviderWatch<ChatPreviewsNotifier> watch = m_scope->watch(chatSessionPreviewsProvider, page);
        ChatPreviewsNotifier *previews = watch.get();
        if (!previews)
            continue;
        auto show = [this, page, previews] { m_model.setPreviews(page, previews->state().value.value_or(QHash<QString, QString>())); };
        connect(previews, &ChatPreviewsNotifier::changed, this, show);
        // Shows what is loaded already; the connection covers later updates.
        show();
        m_previews.emplace(page, std::move(watch));
    }
}

QList<ChatSession> ChatHomeState::loaded() const
{
    return m_scope ? m_scope->read(chatSessionsProvider).state().value.value_or(QList<ChatSession>()) : QList<ChatSession>();
}

void ChatHomeState::setSelectedId(const QString &id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    m_model.setSelectedId(id);
    emit setupChanged();
}

QString ChatHomeState::body() const
{
    if (!m_scope)
        return QStringLiteral("skeleton");
    const ChatSessionsNotifier::State &state = m_scope->read(chatSessionsProvider).state();
    // An error beside a value that is still held counts as neither loading nor failed.
    const bool loading = !state.hasValue() && !state.hasError();
    // The count's value is an optional inside an optional: value_or(std::nullopt) makes a count
    // not yet loaded and a loaded state without a number both unknown. The notes list counts only
    // once it has a value, so an unloaded list is not taken for zero notes.
    ChatHomeBody body = chatHomeBody(loading, state.hasError() && !state.hasValue(), int(loaded().size()), hasMore(),
                                     chatHasNotes(m_scope->read(chatNotesTotalCountProvider).state().value.value_or(std::nullopt),
                                                  m_scope->read(notesProvider).state().hasValue()
                                                      ? std::optional(m_scope->read(notesProvider).count()) : std::nullopt));
    // The list pane shows its list, empty or not, once it has one.
    if (m_listOnly && body != ChatHomeBody::error && state.hasValue())
        body = ChatHomeBody::list;
    switch (body) {
    case ChatHomeBody::skeleton: return QStringLiteral("skeleton");
    case ChatHomeBody::error: return QStringLiteral("error");
    case ChatHomeBody::empty: return QStringLiteral("empty");
    case ChatHomeBody::list: break;
    }
    return QStringLiteral("list");
}

QString ChatHomeState::hasNotes() const
{
    if (!m_scope)
        return hasNotesName(ChatHasNotes::unknown);
    const NotesNotifier &notes = m_scope->read(notesProvider);
    return hasNotesName(chatHasNotes(m_scope->read(chatNotesTotalCountProvider).state().value.value_or(std::nullopt),
                                     notes.state().hasValue() ? std::optional(notes.count()) : std::nullopt));
}

bool ChatHomeState::showComposer() const
{
    if (m_listOnly || body() == QLatin1String("skeleton") || body() == QLatin1String("error"))
        return false;
    const QString notes = hasNotes();
    // The same rule as chatHomeShowsComposer(), here on the names; the two have to change
    // together.
    return notes == QLatin1String("yes") || (notes == QLatin1String("unknown") && !loaded().isEmpty());
}

QString ChatHomeState::headerLine() const
{
    return chatHomeHeaderLine(m_scope ? m_scope->read(chatNotesTotalCountProvider).state().value.value_or(std::nullopt)
                                      : std::nullopt);
}

bool ChatHomeState::hasMore() const
{
    return m_scope && m_scope->read(chatSessionsProvider).hasMore();
}

bool ChatHomeState::errorIsTransient() const
{
    if (!m_scope)
        return false;
    const ChatSessionsNotifier::State &state = m_scope->read(chatSessionsProvider).state();
    return state.error && isTransientError(state.error);
}

QString ChatHomeState::newestSessionId() const
{
    const QList<ChatSession> sessions = loaded();
    return sessions.isEmpty() ? QString() : sessions.constFirst().id;
}

QVariantList ChatHomeState::gridPrompts() const
{
    return conversationPromptMaps(false).mid(0, 4);
}

QVariantList ChatHomeState::allPrompts() const
{
    return conversationPromptMaps(false);
}

QString ChatHomeState::todayLabel() const
{
    return formatNoteSectionHeader(QDateTime::currentDateTime());
}

void ChatHomeState::listScrolled(double contentY, double maxContentY)
{
    // With maxContentY 2000 this asks past 1400; with maxContentY 0, a list that fits its view,
    // position 0 already asks.
    if (contentY > maxContentY - kPageAheadPixels)
        loadMore();
}

void ChatHomeState::loadMore()
{
    // The result is not used here: new conversations reach the model through the notifier's
    // signals.
    if (m_scope && hasMore())
        QCoro::connect(m_scope->read(chatSessionsProvider).loadMore(), this, [] { });
}

void ChatHomeState::refresh()
{
    if (!m_scope)
        return;
    m_scope->invalidate(chatNotesTotalCountProvider);
    m_scope->invalidate(chatSessionsProvider);
}

void ChatHomeState::retry()
{
    if (m_scope)
        m_scope->invalidate(chatSessionsProvider);
}

double ChatHomeState::windowWidth() const
{
    return windowWidthOf(m_context);
}

void ChatHomeState::openSession(const QString &sessionId)
{
    if (m_scope && !sessionId.isEmpty())
        m_scope->read(openSidePagesProvider).openChat(QStringLiteral("/conversation/") + sessionId, windowWidth());
}

void ChatHomeState::startChatFromChip(const QVariantMap &prompt)
{
    const QString label = prompt.value(QStringLiteral("label")).toString();
    if (const std::optional<ChatSession> today = findTodaysAskSession(loaded(), label)) {
        openSession(today->id);
        return;
    }
    // The label becomes the title, and the label is also what findTodaysAskSession() is given, so
    // a later tap today can find this conversation.
    createSession(QStringLiteral("all"), {}, prompt.value(QStringLiteral("prompt")).toString(), label, false);
}

void ChatHomeState::openComposer()
{
    createSession(QStringLiteral("all"), {}, QString(), QString(), true);
}

void ChatHomeState::createSession(const QString &scope, const QStringList &noteIds, const QString &firstPrompt,
                                  const QString &title, bool autofocus)
{
    // Without a signed-in user nothing is opened and no prompt is left pending.
    if (!m_scope || m_scope->read(currentUserProvider).userId().isEmpty())
        return;
    // Set before the page opens, so the prompt is there when the new conversation starts. A blank
    // prompt leaves the pending one untouched.
    if (!firstPrompt.trimmed().isEmpty())
        m_scope->read(pendingFirstPromptProvider).set(firstPrompt);
    NewChatArgs args;
    args.scope = scope == QLatin1String("selected") ? scope : QStringLiteral("all");
    args.noteIds = noteIds;
    args.title = title;
    args.autofocus = autofocus;
    m_scope->read(openSidePagesProvider).openChat(QStringLiteral("/conversation/new"), windowWidth(), QVariant::fromValue(args));
}

void ChatHomeState::closeIfOpen(const QString &sessionId)
{
    // Only the list pane acts, and only for the conversation it marks as selected; deleting
    // another leaves the side pages open.
    if (m_scope && m_listOnly && !sessionId.isEmpty() && sessionId == m_selectedId)
        m_scope->read(openSidePagesProvider).closeGroup(QStringLiteral("chat"));
}

void ChatHomeState::goHome()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().go(QStringLiteral("/"));
}

} // namespace corvella
