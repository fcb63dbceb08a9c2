#include "core/sync/outbox_drainer.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSet>

#include <memory>
#include <utility>

namespace corvella {
namespace {

bool namesRefusedToken(const PostgrestError &error)
{
    return error.code().startsWith(QLatin1String("PGRST30")) || error.message().contains(QLatin1String("JWT"), Qt::CaseInsensitive);
}

} // namespace

bool isTransientOutboxFailure(const std::exception_ptr &error)
{
    if (!error)
        return false;
    if (isTransientError(error))
        return true;
    try {
        std::rethrow_exception(error);
    } catch (const PostgrestError &rejected) {
        const int status = rejected.status();
        if (status >= 500 || status == 429 || status == 408 || status == 401)
            return true;
        return status == 403 && namesRefusedToken(rejected);
    } catch (...) {
    }
    return false;
}

OutboxDrainer::OutboxDrainer(BackendClient *client, LocalCacheDb *cache, OutboxReplayers replayers, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
    , m_replayers(std::move(replayers))
{
}

OutboxDrainer::~OutboxDrainer() = default;

void OutboxDrainer::notifyChanged()
{
    if (m_hook)
        m_hook();
}

// Rows the server has acknowledged whose settling writes are not on disk yet: at most one commit is under way,
// and the rows acknowledged meanwhile wait to be committed together after it.
struct PendingCommits
{
    std::optional<QCoro::Task<>> inFlight;
    int inFlightRows = 0;
    QList<OutboxSettlement> waiting;
    // Since the oldest waiting row was acknowledged.
    QElapsedTimer oldestWaiting;
    // The targets of the rows in flight or waiting.
    QSet<QString> targets;
};

namespace {

// Every commit syncs the cache file to disk, and on a fast connection that sync costs about as much as a
// request: the server's own commit waits behind it on the same disk here, and on a phone's flash anywhere. So
// acknowledged rows are committed together, up to this many, or once the oldest has waited this long (on a
// slow connection, after every row). A crash meanwhile loses no change, since the server holds it: the row is
// replayed again, finds its change applied and is settled then.
constexpr qsizetype kCommitGroup = 32;
constexpr qint64 kCommitWaitMs = 25;

void startCommit(PendingCommits &commits, CacheOutbox &outbox)
{
    commits.inFlightRows = int(commits.waiting.size());
    commits.inFlight.emplace(outbox.settleOps(std::exchange(commits.waiting, {})));
}

} // namespace

QCoro::Task<int> OutboxDrainer::finishCommit(PendingCommits &commits, QPointer<OutboxDrainer> self)
{
    if (!commits.inFlight)
        co_return 0;
    co_await *commits.inFlight;
    commits.inFlight.reset();
    const int rows = std::exchange(commits.inFlightRows, 0);
    for (int i = 0; i < rows && self; ++i)
        self->notifyChanged();
    co_return rows;
}

QCoro::Task<> OutboxDrainer::commitAll(PendingCommits &commits, CacheOutbox &outbox, QPointer<OutboxDrainer> self)
{
    co_await finishCommit(commits, self);
    if (!commits.waiting.isEmpty()) {
        startCommit(commits, outbox);
        co_await finishCommit(commits, self);
    }
    commits.targets.clear();
}

// A settled row joins the rows waiting for their commit. Once the group is full or its oldest row has waited
// long enough, the group's commit starts when none is under way (one that has ended is finished first), so that
// the next request goes out while it syncs.
QCoro::Task<> OutboxDrainer::queueCommit(PendingCommits &commits, CacheOutbox &outbox, OutboxSettlement settlement,
                                         QString target, QPointer<OutboxDrainer> self)
{
    if (commits.waiting.isEmpty())
        commits.oldestWaiting.start();
    commits.waiting.append(std::move(settlement));
    commits.targets.insert(target);
    if (commits.inFlight && commits.inFlight->isReady())
        co_await finishCommit(commits, self);
    const bool due = commits.waiting.size() >= kCommitGroup || commits.oldestWaiting.elapsed() >= kCommitWaitMs;
    if (!commits.inFlight && due)
        startCommit(commits, outbox);
}

QCoro::Task<bool> OutboxDrainer::drain()
{
    const std::optional<User> user = m_client->auth().currentUser();
    if (!user || user->id.isEmpty())
        co_return true;
    const OutboxReplayContext context{m_client, m_cache, user->id, std::make_shared<QJsonArray>()};
    // The drain's own (shared) copy, so that the replays it runs never reach back into the drainer.
    const OutboxReplayers replayers = m_replayers;
    QPointer<OutboxDrainer> self(this);
    CacheOutbox &outbox = context.cache->outbox();

    QList<OutboxOp> ops = co_await outbox.pendingOps(context.userId);
    if (!self)
        co_return false;
    if (ops.isEmpty())
        co_return true;
    // Looked up once: every replayed row that moves its target forward asks each later row's replayer.
    QList<const OutboxReplayer *> replayerOf;
    replayerOf.reserve(ops.size());
    for (const OutboxOp &op : std::as_const(ops))
        replayerOf.append(replayers.find(op.entity));

    PendingCommits commits;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const OutboxOp op = ops.at(i);
        // A target's next change goes out only once its earlier ones are on disk: after a crash the queue never
        // holds an earlier change of a row beneath a later one the server has already applied.
        if (commits.targets.contains(op.noteId))
            co_await commitAll(commits, outbox, self);
        const OutboxReplayer *replayer = replayerOf.at(i);
        std::exception_ptr failure;
        OutboxReplayResult result;
        try {
            if (!replayer)
                throw OutboxOpError("no replayer for entity " + op.entity.toStdString());
            result = co_await replayer->replay(context, op);
        } catch (...) {
            failure = std::current_exception();
        }
        // Every write that settles the row (the note rows its replay read back, the later rows it moved
        // forward, and the row's own removal or attempt) goes to the cache in one transaction.
        OutboxSettlement settlement;
        settlement.seq = op.seq;
        settlement.notes = std::exchange(*context.notesToCache, QJsonArray());
        if (!self) {
            co_await commitAll(commits, outbox, self);
            co_await context.cache->upsertNotes(settlement.notes);
            co_return false;
        }

        if (!failure) {
            if (result.targetUpdatedAt)
                rebaseLaterOps(ops, replayerOf, i, *result.targetUpdatedAt, settlement);
            co_await queueCommit(commits, outbox, std::move(settlement), op.noteId, self);
            if (!self)
                break;
            continue;
        }

        if (isTransientOutboxFailure(failure)) {
            settlement.remove = false;
            co_await commitAll(commits, outbox, self);
            co_await outbox.settleOp(settlement);
            logLine(kOutboxLogTag, QStringLiteral("paused (transient): ") + safeErrorText(failure));
            co_return false;
        }

        logLine(kOutboxLogTag, QStringLiteral("dropping poison op %1 (%2): ").arg(op.seq).arg(op.entity) + safeErrorText(failure));
        co_await queueCommit(commits, outbox, std::move(settlement), op.noteId, self);
        if (!self)
            break;
    }
    // What the server acknowledged is committed also when the drainer has gone meanwhile.
    co_await commitAll(commits, outbox, self);
    if (!self)
        co_return false;

    const int left = co_await outbox.pendingOpCount(context.userId);
    co_return left == 0;
}

// Later rows of the replayed row's target may have been made on top of its change: their replayers bring them
// in line with the row the server now holds, saved with this row's removal, so that a crash before it only
// replays this row against the later rows as they were.
void OutboxDrainer::rebaseLaterOps(QList<OutboxOp> &ops, const QList<const OutboxReplayer *> &replayerOf,
                                   qsizetype replayed, const QString &updatedAt, OutboxSettlement &settlement)
{
    const QString target = ops.at(replayed).noteId;
    for (qsizetype j = replayed + 1; j < ops.size(); ++j) {
        OutboxOp &later = ops[j];
        const OutboxReplayer *laterReplayer = replayerOf.at(j);
        if (!laterReplayer || !laterReplayer->rebase || !laterReplayer->rebase(later, target, updatedAt))
            continue;
        settlement.rewrites.append({later.seq, later.payload});
    }
}

} // namespace corvella
