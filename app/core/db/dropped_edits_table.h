#pragma once

#include "core/db/local_cache_connection.h"
#include "core/db/serial_worker.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvella {

// An offline edit that could not be applied on replay; kept so the user can copy the text.
struct DroppedEdit
{
    qint64 seq = 0;
    QString userId;
    QString noteId;
    QString section;
    QString text;
    QString reason;
    qint64 createdAt = 0;
};

// The dropped_edits table of the local cache database: the offline edits a replay could not apply, kept per
// note until the user has seen them. Its operations run on the database's worker thread and never throw.
class DroppedEditsTable
{
public:
    DroppedEditsTable(SerialWorker &worker, std::shared_ptr<LocalCacheConnection> connection);

    QCoro::Task<> record(QString noteId, QString section, QString text, QString userId);
    QCoro::Task<QList<DroppedEdit>> forNote(QString noteId, QString userId);
    QCoro::Task<> clear(qint64 seq);

private:
    SerialWorker &m_worker;
    std::shared_ptr<LocalCacheConnection> m_connection;
};

} // namespace corvella
