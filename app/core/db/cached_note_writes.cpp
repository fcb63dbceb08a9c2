/*
 * Stores a batch of notes in cached_notes and then puts the same notes into the word index.
 * insertNotes needs a transaction opened by its caller, so that rows and index change together;
 * upsertCachedNotes opens one on the worker thread, and a failure there undoes the whole batch and
 * is only logged.
 */
#include "core/db/cached_note_writes.h"

#include "core/db/cache_values.h"
#include "core/db/note_row.h"
#include "core/db/note_search_index.h"

#include <QDateTime>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

const char *const kInsertNote =
    "INSERT OR REPLACE INTO cached_notes(id, user_id, created_at, payload, folder_key) VALUES(?, ?, ?, ?, ?)";

void insertNote(SqliteConnection &db, const NoteRow &row)
{
    db.prepare(kInsertNote)
        .bind(1, row.id)
        .bind(2, row.userId)
        .bind(3, row.createdAt)
        .bind(4, row.payload)
        .bind(5, row.folderKey)
        .run();
}

} // namespace

void insertNotes(SqliteConnection &db, const QJsonArray &notes)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<NoteToIndex> written;
    written.reserve(notes.size());
    for (const QJsonValue &note : notes) {
        // An element that mapNoteRow gives no row for is passed over: it reaches neither the table
        // nor the index, and the others are still written.
        if (const auto row = mapNoteRow(note, now)) {
            insertNote(db, *row);
            written.append(NoteToIndex{row->id, row->userId, note.toObject()});
        }
    }
    indexNotes(db, written);
}

QCoro::Task<> upsertCachedNotes(SerialWorker &worker, std::shared_ptr<LocalCacheConnection> connection, QJsonArray notes)
{
    if (notes.isEmpty())
        co_return;
    try {
        auto job = onWorker(worker, connection, [notes](SqliteConnection &db) {
            SqliteConnection::Transaction transaction(db);
            insertNotes(db, notes);
            transaction.commit();
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("upsertNotes"), error);
    }
}

} // namespace corvella
