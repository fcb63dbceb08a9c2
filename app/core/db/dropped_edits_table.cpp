/*
 * Writes, reads and deletes rows of dropped_edits through jobs on the worker thread that the other
 * cache tables share. The table numbers each row as it is recorded; forNote hands that seq out,
 * and clear takes it back to delete that one row. A failure is logged and goes no further, so
 * callers carry on without an error.
 */
#include "core/db/dropped_edits_table.h"

#include "core/db/cache_values.h"

#include <QDateTime>

#include <qcoro/qcorofuture.h>

namespace corvella {

DroppedEditsTable::DroppedEditsTable(SerialWorker &worker, std::shared_ptr<LocalCacheConnection> connection)
    : m_worker(worker)
    , m_connection(std::move(connection))
{
}

QCoro::Task<> DroppedEditsTable::record(QString noteId, QString section, QString text, QString userId)
{
    try {
        // The strings are captured by value because the job runs on another thread, while this
        // coroutine is suspended.
        auto job = onWorker(m_worker, m_connection, [=](SqliteConnection &db) {
            db.prepare("INSERT INTO dropped_edits(user_id, note_id, section, text, reason, created_at) "
                       "VALUES(?, ?, ?, ?, 'regenerated', ?)")
                .bind(1, userId)
                .bind(2, noteId)
                .bind(3, section)
                .bind(4, text)
                .bind(5, QDateTime::currentMSecsSinceEpoch())
                .run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("recordDroppedEdit"), error);
    }
}

QCoro::Task<QList<DroppedEdit>> DroppedEditsTable::forNote(QString noteId, QString userId)
{
    try {
        auto job = onWorker(m_worker, m_connection, [noteId, userId](SqliteConnection &db) {
            QList<DroppedEdit> edits;
            auto query = db.prepare("SELECT seq, user_id, note_id, section, text, reason, created_at "
                                    "FROM dropped_edits WHERE note_id = ? AND user_id = ? ORDER BY seq ASC");
            query.bind(1, noteId).bind(2, userId);
            while (query.step()) {
                // The fields are filled by position, so the SELECT list and the members of
                // DroppedEdit must keep the same order.
                edits.append(DroppedEdit{query.int64(0), query.text(1), query.text(2), query.text(3), query.text(4),
                                         query.text(5), query.int64(6)});
            }
            return edits;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("droppedEdits"), error);
    }
    // Reached only after a failure; the caller sees the same empty list as for a note without
    // dropped edits.
    co_return QList<DroppedEdit>{};
}

QCoro::Task<> DroppedEditsTable::clear(qint64 seq)
{
    try {
        auto job = onWorker(m_worker, m_connection, [seq](SqliteConnection &db) {
            // A seq that is no longer there matches no row and is not an error, so clearing twice
            // is harmless.
            db.prepare("DELETE FROM dropped_edits WHERE seq = ?").bind(1, seq).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("clearDroppedEdit"), error);
    }
}

} // namespace corvella
