#pragma once

#include "core/db/local_cache_connection.h"
#include "core/db/serial_worker.h"
#include "core/db/sqlite_connection.h"

#include <QJsonArray>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvella {

// Writes note rows to cached_notes and the word index; inside the caller's transaction.
void insertNotes(SqliteConnection &db, const QJsonArray &notes);

// Writes note rows in a transaction of their own on the worker thread, as LocalCacheDb::upsertNotes does;
// never throws, logs "[LocalCache] upsertNotes failed: <error>".
QCoro::Task<> upsertCachedNotes(SerialWorker &worker, std::shared_ptr<LocalCacheConnection> connection, QJsonArray notes);

} // namespace corvella
