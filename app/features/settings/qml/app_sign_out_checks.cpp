/*
 * Answers the sign-out questions by reading the app's services from a guarded scope at the moment
 * of each call. When the scope is gone, userId() and sendAllUnsent() quietly do nothing, while the
 * three awaited checks throw, so a caller cannot mistake a missing answer for "nothing unsent".
 */
#include "features/settings/qml/app_sign_out_checks.h"

#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sign_out/sign_out.h"
#include "core/sync/pending_text_notes.h"
#include "domain/audio/unsent/unsent_recordings.h"
#include "domain/audio/unsent/unsent_recordings_providers.h"

#include <stdexcept>

namespace corvella {

namespace {

// Inside a coroutine the exception is stored in the task and reaches whoever awaits it.
ProviderScope &liveScope(const QPointer<ProviderScope> &scope)
{
    if (!scope)
        throw std::runtime_error("the app's scope is gone");
    return *scope;
}

} // namespace

AppSignOutChecks::AppSignOutChecks(ProviderScope &scope)
    : m_scope(&scope)
{
}

std::optional<QString> AppSignOutChecks::userId() const
{
    if (!m_scope)
        return std::nullopt;
    const QString id = m_scope->read(currentUserProvider).userId();
    // An empty id counts as no user, so callers have one case to test.
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

QCoro::Task<QStringList> AppSignOutChecks::unsentRecordings(QString userId)
{
    QCoro::Task<UnsentCheck> checking = liveScope(m_scope).read(unsentRecordingsProvider).check(userId);
    const UnsentCheck answer = co_await std::move(checking);
    co_return answer.ids;
}

void AppSignOutChecks::sendAllUnsent(QString userId)
{
    if (!m_scope)
        return;
    // Runs on by itself and logs its own failures; the page does not wait for it.
    [[maybe_unused]] QCoro::Task<> sending = m_scope->read(unsentRecordingsProvider).sendAll(userId, false);
}

QCoro::Task<int> AppSignOutChecks::unsyncedNotes(QString userId)
{
    QCoro::Task<int> counting = liveScope(m_scope).read(localCacheDbProvider).outbox().pendingOpCount(userId);
    const int outboxRows = co_await std::move(counting);
    // The scope is looked up again because it may have been destroyed during the wait above.
    QCoro::Task<QList<PendingTextNote>> listing = liveScope(m_scope).read(pendingTextNotesProvider).list(userId);
    const QList<PendingTextNote> drafts = co_await std::move(listing);
    // The two sources are added: 3 outbox rows and 2 drafts give 5.
    co_return outboxRows + int(drafts.size());
}

QCoro::Task<> AppSignOutChecks::signOut()
{
    QCoro::Task<> signingOut = signOutAndClearAll(liveScope(m_scope), false);
    co_await std::move(signingOut);
}

} // namespace corvella
