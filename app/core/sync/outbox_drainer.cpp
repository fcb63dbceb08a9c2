#include "core/sync/outbox_drainer.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QJsonArray>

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

QCoro::Task<bool> OutboxDrainer::drain()
{
    const std::optional<User> user = m_client->auth().currentUser();
    if (!user || user->id.isEmpty())
        co_return true;
    const OutboxReplayContext context{m_client, m_cache, user->id, std::make_shared<QJsonArray>()};
    // The drain's own (shared) copy, so that the replays it runs never reach back into the drainer.
    const OutboxReplayers replayers = m_replayers;
    QPointer<OutboxDrainer> self(this);

    QList<OutboxOp> ops = co_await context.cache->outbox().pendingOps(context.userId);
    if (!self)
        co_return false;
    if (ops.isEmpty())
        co_return true;
    // Looked up once: every replayed row that moves its target forward asks each later row's replayer.
    QList<const OutboxReplayer *> replayerOf;
    replayerOf.reserve(ops.size());
    for (const OutboxOp &op : std::as_const(ops))
        replayerOf.append(replayers.find(op.entity));

    for (qsizetype i = 0; i < ops.size(); ++i) {
        const OutboxOp op = ops.at(i);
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
            co_await context.cache->upsertNotes(settlement.notes);
            co_return false;
        }

        if (!failure) {
            if (result.targetUpdatedAt) {
                // Later rows of this target may have been made on top of this change: their replayers bring them
                // in line with the row the server now holds, saved with this row's removal, so that a crash
                // before it only replays this row against the later rows as they were.
                for (qsizetype j = i + 1; j < ops.size(); ++j) {
                    OutboxOp &later = ops[j];
                    const OutboxReplayer *laterReplayer = replayerOf.at(j);
                    if (!laterReplayer || !laterReplayer->rebase || !laterReplayer->rebase(later, op.noteId, *result.targetUpdatedAt))
                        continue;
                    settlement.rewrites.append({later.seq, later.payload});
                }
            }
            co_await context.cache->outbox().settleOp(settlement);
            if (!self)
                co_return false;
            notifyChanged();
            continue;
        }

        if (isTransientOutboxFailure(failure)) {
            settlement.remove = false;
            co_await context.cache->outbox().settleOp(settlement);
            logLine(kOutboxLogTag, QStringLiteral("paused (transient): ") + safeErrorText(failure));
            co_return false;
        }

        logLine(kOutboxLogTag, QStringLiteral("dropping poison op %1 (%2): ").arg(op.seq).arg(op.entity) + safeErrorText(failure));
        co_await context.cache->outbox().settleOp(settlement);
        if (!self)
            co_return false;
        notifyChanged();
    }

    const int left = co_await context.cache->outbox().pendingOpCount(context.userId);
    co_return left == 0;
}

} // namespace corvella
