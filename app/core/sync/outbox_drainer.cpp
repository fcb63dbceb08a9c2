#include "core/sync/outbox_drainer.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"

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
    const OutboxReplayContext context{m_client, m_cache, user->id};
    // The drain's own (shared) copy, so that the replays it runs never reach back into the drainer.
    const OutboxReplayers replayers = m_replayers;
    QPointer<OutboxDrainer> self(this);

    QList<OutboxOp> ops = co_await context.cache->pendingOps(context.userId);
    if (!self)
        co_return false;
    if (ops.isEmpty())
        co_return true;

    for (qsizetype i = 0; i < ops.size(); ++i) {
        const OutboxOp op = ops.at(i);
        const OutboxReplayer *replayer = replayers.find(op.entity);
        std::exception_ptr failure;
        OutboxReplayResult result;
        try {
            if (!replayer)
                throw OutboxOpError("no replayer for entity " + op.entity.toStdString());
            result = co_await replayer->replay(context, op);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return false;

        if (!failure) {
            if (result.targetUpdatedAt) {
                // Later rows of this target may have been made on top of this change: their replayers bring them
                // in line with the row the server now holds, before this row goes, so that a crash in between
                // only replays it.
                for (qsizetype j = i + 1; j < ops.size(); ++j) {
                    OutboxOp &later = ops[j];
                    const OutboxReplayer *laterReplayer = replayers.find(later.entity);
                    if (!laterReplayer || !laterReplayer->rebase || !laterReplayer->rebase(later, op.noteId, *result.targetUpdatedAt))
                        continue;
                    co_await context.cache->rewriteOpPayload(later.seq, later.payload);
                }
            }
            co_await context.cache->removeOp(op.seq);
            if (!self)
                co_return false;
            notifyChanged();
            continue;
        }

        if (isTransientOutboxFailure(failure)) {
            co_await context.cache->bumpOpAttempts(op.seq);
            logLine(kOutboxLogTag, QStringLiteral("paused (transient): ") + safeErrorText(failure));
            co_return false;
        }

        logLine(kOutboxLogTag, QStringLiteral("dropping poison op %1 (%2): ").arg(op.seq).arg(op.entity) + safeErrorText(failure));
        co_await context.cache->removeOp(op.seq);
        if (!self)
            co_return false;
        notifyChanged();
    }

    const int left = co_await context.cache->pendingOpCount(context.userId);
    co_return left == 0;
}

} // namespace corvella
