/*
 * Makes callers that meet a 401 at the same time share one session refresh. The first caller puts
 * a pending record in a process-wide table keyed by auth client and starts the refresh; later
 * callers find the record and wait for its signal. When the refresh ends, the record leaves the
 * table before its waiters are told, so a later 401 starts a new one. The table has no lock, so
 * calls must stay on one thread.
 */
#include "core/api/session_check_after_401.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QHash>

#include <QCoroSignal>

#include <memory>

namespace corvella {

namespace {

const QString tag = QStringLiteral("ApiService");

QString sessionCheckName(SessionCheck check)
{
    switch (check) {
    case SessionCheck::refreshed:
        return QStringLiteral("refreshed");
    case SessionCheck::dead:
        return QStringLiteral("dead");
    case SessionCheck::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

// The one running session refresh after a 401, with its outcome once done.
class PendingSessionCheck : public QObject
{
    Q_OBJECT
public:
    bool finished = false;
    SessionCheck outcome = SessionCheck::unknown;

    // The outcome and the flag are set before the signal, because waiters read the outcome as soon
    // as they resume.
    void finish(SessionCheck result)
    {
        outcome = result;
        finished = true;
        emit done();
    }
signals:
    void done();
};

namespace {

// Per auth client, so that every ApiClient of the process shares one refresh.
QHash<const AuthClient *, std::shared_ptr<PendingSessionCheck>> &pendingChecks()
{
    static QHash<const AuthClient *, std::shared_ptr<PendingSessionCheck>> checks;
    return checks;
}

// The raw key serves only for lookup and is not dereferenced, so the entry can still be removed
// after auth has become null.
QCoro::Task<void> runSessionCheck(QPointer<AuthClient> auth, const AuthClient *key,
                                  std::shared_ptr<PendingSessionCheck> pending)
{
    SessionCheck outcome = SessionCheck::refreshed;
    std::exception_ptr failure;
    try {
        if (!auth)
            throw AuthSessionMissingError();
        co_await auth->refreshSession();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        outcome = classifyRefreshFailure(failure);
        logLine(tag, QStringLiteral("refresh after 401 → %1: %2").arg(sessionCheckName(outcome), safeErrorText(failure)));
    }
    auto &checks = pendingChecks();
    if (checks.value(key) == pending)
        checks.remove(key);
    pending->finish(outcome);
}

} // namespace

QCoro::Task<SessionCheck> confirmSessionAfter401(QPointer<AuthClient> auth)
{
    const AuthClient *key = auth.data();
    auto &checks = pendingChecks();
    std::shared_ptr<PendingSessionCheck> pending = checks.value(key);
    if (!pending) {
        pending = std::make_shared<PendingSessionCheck>();
        // Inserted before the start because a QCoro task runs at once up to its first suspension.
        // With a null auth it finishes inside that call, and its cleanup has to find the entry.
        checks.insert(key, pending);
        // Started here and never awaited directly: every caller waits on the shared record.
        runSessionCheck(auth, key, pending);
    }
    // A refresh that is already finished has emitted done, and waiting for the signal then would
    // never end.
    if (!pending->finished)
        co_await qCoro(pending.get(), &PendingSessionCheck::done);
    co_return pending->outcome;
}

} // namespace corvella

#include "session_check_after_401.moc"
