#include "domain/notes/data/cached_notes.h"

#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

// The readable ones of cached rows, in their order; an unreadable cached row is skipped.
QList<Note> notesFromRows(const QList<QJsonObject> &rows)
{
    QList<Note> notes;
    notes.reserve(rows.size());
    for (const QJsonObject &row : rows) {
        try {
            notes.append(Note::fromJson(row));
        } catch (const std::exception &) {
        }
    }
    return notes;
}

} // namespace

QCoro::Task<QList<Note>> readCachedNotes(LocalCacheDb &cache, QString userId)
{
    const QList<QJsonObject> rows = co_await cache.notesForUser(userId);
    // Thousands of rows take longer than a frame to read into notes, so that runs off the event loop.
    QFuture<QList<Note>> reading = QtConcurrent::run([rows] { return notesFromRows(rows); });
    QList<Note> notes = co_await reading;
    co_return notes;
}

QCoro::Task<QList<Note>> readNewestCachedNotes(LocalCacheDb &cache, QString userId, int limit)
{
    QList<Note> notes;
    int offset = 0;
    // Unreadable rows are skipped, so another slice is read until enough notes came or the rows ran out.
    while (notes.size() < limit) {
        const int wanted = limit - int(notes.size());
        const CachedNoteRows slice = co_await cache.notesForUserPage(userId, wanted, offset);
        notes.append(notesFromRows(slice.rows));
        if (slice.scanned < wanted)
            break;
        offset += slice.scanned;
    }
    co_return notes;
}

} // namespace corvella
