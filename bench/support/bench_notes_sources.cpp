#include "bench_notes_sources.h"

#include "core/db/local_cache_db.h"
#include "core/errors/error_kinds.h"
#include "domain/notes/data/cached_notes.h"

#include <stdexcept>

namespace corvella::bench {

namespace {

TimeoutError benchOffline()
{
    return TimeoutError(QStringLiteral("offline"));
}

} // namespace

// The cache is held by reference, so it must outlive this source.
CacheOnlyNotesSource::CacheOnlyNotesSource(LocalCacheDb &cache, QString userId)
    : m_cache(cache)
    , m_userId(std::move(userId))
{ }

// With no co_await or co_return in its body, this is a plain function rather than a coroutine: the
// error leaves at the call itself, before there is a task to await. The other offline calls below
// behave alike.
QCoro::Task<NotesPage> CacheOnlyNotesSource::fetchPage(int, std::optional<Timestamp>, NotesScope) { throw benchOffline(); }
QCoro::Task<std::optional<Note>> CacheOnlyNotesSource::fetchOne(QString) { throw benchOffline(); }

QCoro::Task<QList<Note>> CacheOnlyNotesSource::hydrate()
{
    // The coroutine reads both members through this object, so the source must stay alive until
    // the task finishes.
    QList<Note> notes = co_await readCachedNotes(m_cache, m_userId);
    co_return notes;
}

QCoro::Task<QList<Note>> CacheOnlyNotesSource::hydrateNewest(int limit)
{
    QList<Note> notes = co_await readNewestCachedNotes(m_cache, m_userId, limit);
    co_return notes;
}

QCoro::Task<qint64> CacheOnlyNotesSource::countNotes(NotesScope) { throw benchOffline(); }
QCoro::Task<Note> CacheOnlyNotesSource::insert(QJsonObject) { throw benchOffline(); }
QCoro::Task<Note> CacheOnlyNotesSource::updateFull(Note) { throw benchOffline(); }
QCoro::Task<std::optional<Note>> CacheOnlyNotesSource::updateColumns(QString, QJsonObject) { throw benchOffline(); }
QCoro::Task<> CacheOnlyNotesSource::deleteNote(QString) { throw benchOffline(); }
QCoro::Task<> CacheOnlyNotesSource::deleteMany(QStringList) { throw benchOffline(); }

QCoro::Task<NotesPage> PageNotesSource::fetchPage(int, std::optional<Timestamp>, NotesScope)
{
    // Answers with a copy, so the page stays in place and later requests get it again, whatever
    // limit, cursor or scope they pass.
    NotesPage page = next;
    co_return page;
}

QCoro::Task<std::optional<Note>> PageNotesSource::fetchOne(QString) { co_return std::nullopt; }
QCoro::Task<QList<Note>> PageNotesSource::hydrate() { co_return QList<Note>{}; }
QCoro::Task<qint64> PageNotesSource::countNotes(NotesScope) { co_return 0; }
QCoro::Task<Note> PageNotesSource::insert(QJsonObject) { throw std::logic_error("not used"); }
// Echoes the note back as if the backend had stored it unchanged.
QCoro::Task<Note> PageNotesSource::updateFull(Note note) { co_return note; }
QCoro::Task<std::optional<Note>> PageNotesSource::updateColumns(QString, QJsonObject) { co_return std::nullopt; }
QCoro::Task<> PageNotesSource::deleteNote(QString) { co_return; }
QCoro::Task<> PageNotesSource::deleteMany(QStringList) { co_return; }

} // namespace corvella::bench
