#pragma once

#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/outbox_replayers.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

namespace corvella {

class BackendClient;
struct PendingCommits;

// Whether a failed replay is worth trying again later, keeping the row: no reply at all, a server error
// (5xx), too many requests (429), a request time-out (408), or a refused or expired session (401, or 403
// naming the token). Everything else is a definitive rejection.
bool isTransientOutboxFailure(const std::exception_ptr &error);

// Replays the signed-in user's outbox against the backend tables, strictly in queue order, each row through the
// replayer its entity registered (which also settles conflicts with what changed on the server meanwhile).
// Each row that is done, or that the backend rejects for good, is removed; the first transient failure keeps
// its row (one more attempt counted) and every later one, and ends the drain. The caller makes sure two drains
// never run at once.
// Each row's settling writes reach the disk in a commit of their own or shared with the rows acknowledged just
// before or after it (a group of up to 32, or of what 25 ms brought), while the next rows' requests go out. A
// row whose target has a change still waiting for its commit waits for that commit before it is sent, and the
// drain ends only when every commit is on disk.
class OutboxDrainer : public QObject
{
    Q_OBJECT
public:
    using ChangeHook = std::function<void()>;

    // Neither the client nor the cache is owned; both must outlive the drainer.
    OutboxDrainer(BackendClient *client, LocalCacheDb *cache, OutboxReplayers replayers, QObject *parent = nullptr);
    ~OutboxDrainer() override;

    // Called after every row the drainer removes; an empty hook clears it.
    void setChangeHook(ChangeHook hook) { m_hook = std::move(hook); }

    // True when the user has no outbox row left afterwards, and also when nobody is signed in or there was
    // nothing to replay.
    QCoro::Task<bool> drain();

private:
    void notifyChanged();
    // The commit helpers are static: a drain goes on committing what the server acknowledged after the drainer
    // has gone, and tells it of each removed row only while it lives.
    static QCoro::Task<int> finishCommit(PendingCommits &commits, QPointer<OutboxDrainer> self);
    static QCoro::Task<> commitAll(PendingCommits &commits, CacheOutbox &outbox, QPointer<OutboxDrainer> self);
    static QCoro::Task<> queueCommit(PendingCommits &commits, CacheOutbox &outbox, OutboxSettlement settlement,
                              QString target, QPointer<OutboxDrainer> self);
    static void rebaseLaterOps(QList<OutboxOp> &ops, const QList<const OutboxReplayer *> &replayerOf,
                               qsizetype replayed, const QString &updatedAt, OutboxSettlement &settlement);

    BackendClient *m_client;
    LocalCacheDb *m_cache;
    OutboxReplayers m_replayers;
    ChangeHook m_hook;
};

// The one drainer, over the app's backend client, cache database and replayers. The note sync controller sets
// its hook.
inline const Provider<OutboxDrainer> outboxDrainerProvider{"outboxDrainerProvider", [](ProviderScope &scope) {
    return std::make_unique<OutboxDrainer>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider),
                                           scope.read(outboxReplayersProvider));
}};

} // namespace corvella
