#pragma once

#include "core/db/local_cache_connection.h"
#include "core/db/serial_worker.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <utility>

namespace corvella {

// One queued offline change, as the outbox drainer reads it.
struct OutboxOp
{
    qint64 seq = 0;
    QString entity;
    QString op;
    QString noteId;
    QJsonObject payload;
    qint64 attempts = 0;
};

// What the outbox drainer does with a queued row once its replay has ended: the writes that belong to it,
// made together by CacheOutbox::settleOp.
struct OutboxSettlement
{
    qint64 seq = 0;
    // Remove the row (replayed, or rejected for good); otherwise keep it and count one more attempt.
    bool remove = true;
    // Later queued rows whose payload the replay moved forward: their seq and new payload, in queue order.
    QList<std::pair<qint64, QJsonObject>> rewrites;
    // Note rows the replay read back from the server, in the order it read them, for the cache.
    QJsonArray notes;
};

// The outbox table of the local cache database: the offline changes queued per user, in order, until the
// outbox drainer has replayed them. Its operations run on the database's worker thread like the others, and
// never throw except enqueueOp (see LocalCacheDb).
class CacheOutbox
{
public:
    CacheOutbox(SerialWorker &worker, std::shared_ptr<LocalCacheConnection> connection);

    // Appends an outbox row and gives its seq. Throws LocalCacheError when the row could not be written.
    QCoro::Task<qint64> enqueueOp(QString noteId, QString op, QJsonObject payload, QString userId,
                                  QString entity = QStringLiteral("note"));
    QCoro::Task<QList<OutboxOp>> pendingOps(QString userId);
    QCoro::Task<> removeOp(qint64 seq);
    QCoro::Task<> bumpOpAttempts(qint64 seq);
    // Replaces the payload of a queued row, keeping its place in the queue (the drainer moves the base of a
    // later update forward after applying an earlier one). True when the row existed and was rewritten.
    QCoro::Task<bool> rewriteOpPayload(qint64 seq, QJsonObject payload);
    // Makes the writes that settle a replayed row in one transaction, so that they reach the disk together in
    // one sync: the note rows as LocalCacheDb::upsertNotes writes them, the rewrites as rewriteOpPayload makes them, then the
    // row removed or its attempt counted. Should that transaction fail, each write is tried again on its own,
    // in that order, as the separate operations would make it.
    QCoro::Task<> settleOp(OutboxSettlement settlement);
    // The same for several rows, in order, in one transaction (rows the server acknowledged while the commit
    // before was being synced). Should it fail, each row is settled on its own as settleOp settles it.
    QCoro::Task<> settleOps(QList<OutboxSettlement> settlements);
    QCoro::Task<int> pendingOpCount(QString userId);
    QCoro::Task<QSet<QString>> pendingNoteIds(QString userId);

private:
    SerialWorker &m_worker;
    std::shared_ptr<LocalCacheConnection> m_connection;
};

} // namespace corvella
