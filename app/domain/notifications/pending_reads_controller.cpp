/*
 * Keeps the read marks of the signed-in user and carries them to the server, with the ids shown as
 * read held apart from those still unsent. startOver makes a fresh Run per user; restore, trySend
 * and replay hold the Run they began with and compare it to m_run after a wait, so late results
 * for an earlier user change nothing here. markRead and replay both send through trySend, which
 * also writes the unsent list to the cache.
 */
#include "domain/notifications/pending_reads_controller.h"

#include "core/session/session_providers.h"
#include "logging/log.h"

#include <qcorosignal.h>

namespace corvella {

struct PendingReadsController::Run
{
    QString userId;
    Latch restored;
    bool replaying = false;
};

PendingReadsController::PendingReadsController(CurrentUserNotifier &user, Send send, NotificationCache cache, QObject *parent)
    : QObject(parent)
    , m_tracker(user, [this](const std::optional<QString> &userId) { startOver(userId.value_or(QString())); })
    , m_send(std::move(send))
    , m_cache(std::move(cache))
{
    startOver(m_tracker.userId());
}

PendingReadsController::~PendingReadsController() = default;

void PendingReadsController::startOver(const QString &userId)
{
    // Replacing the run comes first: coroutines still waiting for the old one then see run !=
    // m_run and leave the cleared lists alone.
    m_run = std::make_shared<Run>();
    m_run->userId = userId;
    const bool hadMarks = !m_state.isEmpty();
    m_state.clear();
    m_unsent.clear();
    if (hadMarks)
        emit stateChanged();
    restore(m_run);
}

QCoro::Task<> PendingReadsController::restore(std::shared_ptr<Run> run)
{
    QPointer<PendingReadsController> self(this);
    const QStringList stored = co_await m_cache.loadPendingReads(run->userId);
    if (self && run == m_run && !stored.isEmpty()) {
        bool grew = false;
        for (const QString &id : stored) {
            if (id.isEmpty() || m_unsent.contains(id))
                continue;
            m_unsent.append(id);
            if (!m_state.contains(id)) {
                m_state.insert(id);
                grew = true;
            }
        }
        if (grew)
            emit stateChanged();
    }
    // Opened even when nothing was stored or the user changed, since waiters on this run would
    // otherwise hang.
    run->restored.open();
}

QCoro::Task<> PendingReadsController::restored()
{
    std::shared_ptr<Run> run = m_run;
    if (!run->restored.isOpen())
        co_await qCoro(&run->restored, &Latch::opened);
}

QCoro::Task<> PendingReadsController::markRead(QString id)
{
    if (id.isEmpty() || m_state.contains(id))
        co_return;
    m_state.insert(id);
    if (!m_unsent.contains(id))
        m_unsent.append(id);
    emit stateChanged();
    co_await trySend(m_run, id);
}

QCoro::Task<bool> PendingReadsController::trySend(std::shared_ptr<Run> run, QString id)
{
    QPointer<PendingReadsController> self(this);
    bool sent = false;
    try {
        co_await m_send(id);
        sent = true;
    } catch (const std::exception &error) {
        logLine(QStringLiteral("NotificationFeed"), QStringLiteral("read mark failed: ") + QString::fromUtf8(error.what()));
    }
    // The user changed meanwhile: the new user's marks are not this one's business.
    if (!self || run != m_run)
        co_return sent;
    if (sent)
        m_unsent.removeAll(id);
    // Stored after a failure too, so that the mark outlives a restart; after a success the list is
    // written without it.
    co_await m_cache.storePendingReads(run->userId, m_unsent);
    co_return sent;
}

QCoro::Task<> PendingReadsController::replay()
{
    QPointer<PendingReadsController> self(this);
    std::shared_ptr<Run> run = m_run;
    if (!run->restored.isOpen())
        co_await qCoro(&run->restored, &Latch::opened);
    if (!self || run != m_run || run->replaying || m_unsent.isEmpty())
        co_return;
    run->replaying = true;
    // A copy, because trySend removes sent ids from m_unsent during the loop. With a, b and c
    // unsent and b failing, a is gone, b and c remain, and c is not tried.
    const QStringList ids = m_unsent;
    for (const QString &id : ids) {
        if (!self || run != m_run)
            break;
        const bool sent = co_await trySend(run, id);
        if (!sent)
            break;
    }
    run->replaying = false;
}

} // namespace corvella
