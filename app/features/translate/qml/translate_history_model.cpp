/*
 * Feeds the shared session list into the rows and keeps them current. Once attachTo() has
 * connected the notifier, its state changes lead to rebuild(), which drops the ids in m_removed
 * and hands the rest to the rows. Opening a conversation sets a flag that routeMoved() answers
 * with one reload on return. Deleting hides the row first, then waits for the repository and a
 * fresh list before the id is forgotten.
 */
#include "translate_history_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "core/widgets/app_toast.h"
#include "domain/translate/data/translate_repository.h"
#include "domain/translate/data/translate_sessions_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

namespace {

const QString kHistoryLocation = QStringLiteral("/translate/history");

QString translateFailureText()
{
    return l10nText(QStringLiteral("Couldn’t translate that."), QStringLiteral("ဘာသာပြန်လို့ မရခဲ့ပါဘူး။"));
}

} // namespace

TranslateHistoryModel::TranslateHistoryModel(QObject *parent)
    : QObject(parent)
{
    // Row texts are made for the current locale, so a language change has to build them again.
    // Before attachTo() this does nothing, as rebuild() returns while m_sessions is null.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &TranslateHistoryModel::rebuild);
}

TranslateHistoryModel::~TranslateHistoryModel() = default;

void TranslateHistoryModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void TranslateHistoryModel::attachTo(ProviderScope &scope, Clock clock)
{
    m_scope = &scope;
    // Set before m_sessions, since rebuild() takes a non-null m_sessions as leave to call the
    // clock, and calling an empty std::function throws.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
    m_sessions = &scope.read(translateSessionsProvider);
    m_repository = &scope.read(translateRepositoryProvider);
    connect(m_sessions, &TranslateSessionsNotifier::stateChanged, this, &TranslateHistoryModel::rebuild);
    Router &router = scope.read(appRouterProvider).router();
    m_ownLocation = router.location();
    connect(&router, &Router::locationChanged, this, &TranslateHistoryModel::routeMoved);
    // The list is the server's as of this opening, never one kept from an earlier visit.
    reload();
}

void TranslateHistoryModel::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

QString TranslateHistoryModel::phase() const
{
    if (!m_sessions)
        return QStringLiteral("loading");
    const TranslateSessionsNotifier::State &state = m_sessions->state();
    // The error is tested first, so a failed load shows as "failed" even if the state still
    // carries a value.
    if (state.hasError())
        return QStringLiteral("failed");
    if (!state.hasValue())
        return QStringLiteral("loading");
    // Counts the rows after hiding, so swiping away the last conversation shows "empty" at once,
    // before the delete is answered.
    return m_rows.rowCount() == 0 ? QStringLiteral("empty") : QStringLiteral("list");
}

void TranslateHistoryModel::rebuild()
{
    if (!m_sessions)
        return;
    QList<TranslateSession> shown;
    for (const TranslateSession &session : m_sessions->state().value.value_or(QList<TranslateSession>()))
        if (!m_removed.contains(session.id))
            shown.append(session);
    m_rows.setItems(translate_history::items(shown, m_clock(), l10nForCurrentLocale()));
    emit listChanged();
}

void TranslateHistoryModel::reload()
{
    if (m_sessions)
        m_sessions->reload();
}

void TranslateHistoryModel::open(const QString &conversationId)
{
    const std::optional<QString> location = translate_history::sessionLocation(conversationId);
    if (!location || !m_scope)
        return;
    // Only a visit begun here arms the reload; other route changes leave the list alone.
    m_awaitingReturn = true;
    m_scope->read(appRouterProvider).router().push(*location);
}

void TranslateHistoryModel::routeMoved()
{
    if (!m_awaitingReturn || !m_scope)
        return;
    const QString location = m_scope->read(appRouterProvider).router().location();
    // Back on this page: the reopened conversation may have new turns, a title or a note.
    if (location == m_ownLocation || location == kHistoryLocation) {
        m_awaitingReturn = false;
        reload();
    }
}

void TranslateHistoryModel::back()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().pop();
}

void TranslateHistoryModel::remove(const QString &conversationId)
{
    // The returned task is dropped on purpose: a QCoro task starts running at once and carries on
    // without its handle.
    removeConversation(conversationId);
}

// The id is taken by value because the coroutine outlives the caller's string; a reference could
// dangle after the first co_await.
QCoro::Task<> TranslateHistoryModel::removeConversation(QString conversationId)
{
    if (!m_sessions || m_removed.contains(conversationId))
        co_return;
    std::optional<TranslateSession> session;
    // Copies the session out, as the notifier's list may be replaced while the delete is pending.
    for (const TranslateSession &candidate : m_sessions->state().value.value_or(QList<TranslateSession>()))
        if (candidate.id == conversationId)
            session = candidate;
    if (!session)
        co_return;
    // Marked before the first wait, so the row goes at once and a second call for the same id
    // returns early.
    m_removed.insert(conversationId);
    rebuild();
    // The page or the notifier may be destroyed during a wait, so after each co_await members are
    // reached only through these guarded pointers.
    QPointer<TranslateHistoryModel> self(this);
    QPointer<TranslateSessionsNotifier> sessions(m_sessions);
    TranslateRepository *repository = m_repository;
    bool removed = false;
    try {
        co_await repository->remove(*session);
        removed = true;
    } catch (...) {
        logLine(QStringLiteral("Translate"), QStringLiteral("a conversation could not be deleted"));
    }
    if (self && self->m_view) {
        if (removed)
            AppToast::success(self->m_view, l10nText(QStringLiteral("Conversation deleted"), QStringLiteral("စကားဝိုင်းကို ဖျက်လိုက်ပါပြီ")));
        else
            AppToast::error(self->m_view, translateFailureText());
    }
    // Reloaded whatever came of it: after a failure the row comes back with the fresh list.
    if (!sessions)
        co_return;
    // Runs even when the page is gone, since the notifier may outlive it.
    co_await sessions->reload();
    if (self) {
        // Forgotten only after the reload: any earlier, a rebuild from the old list would bring
        // the deleted row back for a moment.
        self->m_removed.remove(conversationId);
        self->rebuild();
    }
}

} // namespace corvella
