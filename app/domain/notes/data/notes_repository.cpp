/*
 * Reads notes from the backend and mirrors whole rows into the local cache. A write that may be
 * kept offline is handed to the offline writer as two coroutines: one sends the prepared query and
 * mirrors the result, the other changes the cached rows and adds outbox entries. Both answer in
 * the same form, so the public methods build their Note without knowing which one ran. A row
 * changed on the device carries the last updated_at confirmed by the server, and queued column
 * updates use that time as their base.
 */
#include "domain/notes/data/notes_repository.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "core/utils/text_utils.h"
#include "domain/notes/data/cached_notes.h"
#include "domain/notes/data/notes_cache_reconcile.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>


#include <algorithm>
#include <utility>

namespace corvella {

const QString NotesRepository::kConfirmedUpdatedAtKey = QStringLiteral("confirmed_updated_at");

namespace {

// The cache a page goes on with after a wait; gone when the app's state was torn down meanwhile.
LocalCacheDb &openNotesCache(const QPointer<LocalCacheDb> &cache)
{
    // A QPointer turns null when its object is destroyed, so the check holds only until the next
    // wait. fetchPage therefore calls this again before each use of the cache instead of keeping
    // the reference.
    if (!cache)
        throw std::runtime_error("notes cache: closed while a page was on its way");
    return *cache;
}

const QString kNotesRepositoryTag = QStringLiteral("NotesRepo");
const QString kNotesTable = QStringLiteral("notes");

constexpr int kRepositoryIdsPerRequest = 100;

// Called at the start of the coroutines below, before their request goes out; the exception
// reaches the caller when it awaits the task.
void requireUuid(const QString &id, const char *what)
{
    if (!isUuidToken(id))
        throw InvalidRequestError(QStringLiteral("%1 is not a UUID").arg(QLatin1String(what)));
}

// One malformed id refuses the whole list, so a batch is not carried out in part.
void requireUuids(const QStringList &ids)
{
    for (const QString &id : ids)
        requireUuid(id, "note id");
}

// A query ended with maybeSingle() answers with an object when a row matched; any other data
// counts as no row.
std::optional<QJsonObject> rowOf(const PostgrestResponse &response)
{
    return response.data.isObject() ? std::optional<QJsonObject>(response.data.toObject()) : std::nullopt;
}

QJsonArray oneRow(const QJsonObject &row)
{
    QJsonArray rows;
    rows.append(row);
    return rows;
}

QString nowIso()
{
    return Timestamp::now().toIsoString();
}

// The columns laid over a row.
QJsonObject merged(QJsonObject row, const QJsonObject &columns)
{
    // The columns win over fields of the same name. A column given as null is stored as null, and
    // fields not among the columns keep their value.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// The updated_at the server last confirmed for a cached row: kept beside a row changed on this device, the
// row's own updated_at for a row the server gave.
QJsonValue confirmedUpdatedAt(const QJsonObject &cached)
{
    const QJsonValue kept = cached.value(NotesRepository::kConfirmedUpdatedAtKey);
    // A stored null has to stay null: it marks a note the server has not confirmed, and falling
    // through to updated_at would pass off a time made on this device as the server's. Only a row
    // without the key uses its own updated_at.
    if (!kept.isUndefined())
        return kept.isString() ? kept : QJsonValue(QJsonValue::Null);
    const QJsonValue own = cached.value(QStringLiteral("updated_at"));
    return own.isString() ? own : QJsonValue(QJsonValue::Null);
}

// With neither field set the query gets no folder filter and covers notes in and out of folders. A
// malformed folder id throws here, before the request is sent.
void applyScope(PostgrestQuery &query, const NotesScope &scope)
{
    if (scope.unfiled) {
        query.isNull(QStringLiteral("folder_id"));
    } else if (scope.folderId) {
        requireUuid(*scope.folderId, "folder id");
        query.eq(QStringLiteral("folder_id"), *scope.folderId);
    }
}

bool isBlankText(const QJsonValue &value)
{
    // Null, missing and non-string values count as blank, as does text made only of whitespace.
    return !value.isString() || value.toString().trimmed().isEmpty();
}

// The sending halves of the writes. Free functions over what they were given, like the offline halves below:
// the repository may go while they run.

// The row the insert or upsert stored, mirrored into the cache.
QCoro::Task<QJsonObject> sendStored(LocalCacheDb *cache, PostgrestQuery write)
{
    const PostgrestResponse response = co_await write.execute();
    // storeRow asks for single(), so the data is one row object and not an array.
    const QJsonObject stored = response.data.toObject();
    co_await cache->upsertNotes(oneRow(stored));
    co_return stored;
}

// The row the update matched, mirrored into the cache; none when it matched none.
QCoro::Task<std::optional<QJsonObject>> sendMatched(LocalCacheDb *cache, PostgrestQuery write)
{
    const PostgrestResponse response = co_await write.execute();
    const std::optional<QJsonObject> row = rowOf(response);
    // When nothing matched, the cached copy, if there is one, stays as it was.
    if (row)
        co_await cache->upsertNotes(oneRow(*row));
    co_return row;
}

QCoro::Task<> sendDelete(LocalCacheDb *cache, PostgrestQuery remove, QStringList ids)
{
    // The server goes first: if the request throws, the loop is not reached and the cached notes
    // stay.
    co_await remove.execute();
    for (const QString &id : ids)
        co_await cache->deleteNote(id);
}

// The offline halves: each applies the change to the cache and queues it.

// A note created on this device, queued as the given entity.
QCoro::Task<KeptOffline<QJsonObject>> keepCreated(LocalCacheDb *cache, QJsonObject row, QString entity, OfflineWrite offline)
{
    // Taken once, so created_at and updated_at are equal when the caller gave no creation time.
    const QString now = nowIso();
    QJsonObject local = row;
    const QJsonValue givenId = row.value(QStringLiteral("id"));
    // The cache row and the outbox entry need an id before the server has seen the note. One made
    // here goes into both, which ties the queued upsert to the note already on show.
    const QString id = givenId.isString() ? givenId.toString() : uuidV4();
    local.insert(QStringLiteral("id"), id);
    // A user_id that is missing or null is filled with the user the offline write belongs to; a
    // given one is kept.
    const QJsonValue givenUser = row.value(QStringLiteral("user_id"));
    local.insert(QStringLiteral("user_id"), givenUser.isUndefined() || givenUser.isNull() ? QJsonValue(offline.userId()) : givenUser);
    // A caller that knows when the note was written (a text note typed offline) keeps that time.
    if (!row.value(QStringLiteral("created_at")).isString())
        local.insert(QStringLiteral("created_at"), now);
    local.insert(QStringLiteral("updated_at"), now);

    // Copied before the confirmed time is added and stripped of updated_at, so neither the cache's
    // own key nor this device's clock gets into the queued row. The row returned to the caller
    // lacks the key as well.
    QJsonObject payload = local;
    payload.remove(QStringLiteral("updated_at"));
    QJsonObject cachedRow = local;
    // The server has never confirmed this note: updates queued on top of it carry no base.
    cachedRow.insert(NotesRepository::kConfirmedUpdatedAtKey, QJsonValue::Null);
    co_await cache->upsertNotes(oneRow(cachedRow));
    co_await offline.enqueue(id, QStringLiteral("upsert"), payload, entity);
    co_return KeptOffline<QJsonObject>{local, QStringLiteral("offline create queued %1 (%2)").arg(id, entity)};
}

// Columns written over the cached note, queued as an update against what the server last confirmed. A note
// the cache does not hold cannot be kept.
QCoro::Task<KeptOffline<std::optional<QJsonObject>>> keepUpdated(LocalCacheDb *cache, QString id, QJsonObject columns,
                                                                 OfflineWrite offline)
{
    const std::optional<QJsonObject> cached = co_await cache->getNoteRaw(id);
    // Without a cached row there is nothing to lay the columns over, so the failure that led here
    // goes back to the caller and nothing is queued.
    if (!cached)
        std::rethrow_exception(offline.failure());
    // The base is what the server last confirmed, never a time made here: a second offline edit of the note
    // then replays as a second edit, once the first has moved the note on.
    const QJsonValue base = confirmedUpdatedAt(*cached);
    // Say the server confirmed the note at 10:00 and it is edited offline at 11:00 and 11:05. The
    // cached row then shows 11:05, but its confirmed time is still 10:00, and both queued updates
    // carry 10:00 as their base.
    QJsonObject row = merged(*cached, columns);
    // Set after the merge, so an updated_at among the columns does not replace the time of this
    // edit.
    row.insert(QStringLiteral("updated_at"), nowIso());
    row.insert(NotesRepository::kConfirmedUpdatedAtKey, base);
    co_await cache->upsertNotes(oneRow(row));
    // Only the changed columns are queued, not the whole row, so the entry says nothing about
    // fields this edit left alone.
    QJsonObject payload;
    payload.insert(QStringLiteral("columns"), columns);
    payload.insert(QStringLiteral("base"), base);
    co_await offline.enqueue(id, QStringLiteral("update"), payload, kNoteOutboxEntity);
    co_return KeptOffline<std::optional<QJsonObject>>{row, QStringLiteral("offline update queued ") + id};
}

// Columns written over the cached note, queued as the edit's intent, so that the replay applies the same edit
// to whatever the server holds by then.
QCoro::Task<KeptOffline<std::optional<QJsonObject>>> keepItemPatch(LocalCacheDb *cache, QString id, QJsonObject columns,
                                                                   QJsonObject intent, OfflineWrite offline)
{
    const std::optional<QJsonObject> cached = co_await cache->getNoteRaw(id);
    if (!cached)
        std::rethrow_exception(offline.failure());
    // Kept apart from the row stored below: the caller gets the cached note with the columns
    // applied, while the new updated_at goes into the cache alone.
    const QJsonObject withColumns = merged(*cached, columns);
    QJsonObject row = withColumns;
    row.insert(QStringLiteral("updated_at"), nowIso());
    row.insert(NotesRepository::kConfirmedUpdatedAtKey, confirmedUpdatedAt(*cached));
    co_await cache->upsertNotes(oneRow(row));
    // The entry holds the intent and no base time, unlike the one keepUpdated queues; its own
    // entity name tells the two kinds of update apart.
    co_await offline.enqueue(id, QStringLiteral("update"), intent, kNoteItemOutboxEntity);
    co_return KeptOffline<std::optional<QJsonObject>>{withColumns, QStringLiteral("offline item patch queued ") + id};
}

// Each id gets its own outbox entry with an empty payload, since the id says everything. Three
// notes that would go out in one request online become three queued deletes.
QCoro::Task<KeptOffline<void>> keepDeleted(LocalCacheDb *cache, QStringList ids, QString logLine, OfflineWrite offline)
{
    for (const QString &id : ids) {
        co_await cache->deleteNote(id);
        co_await offline.enqueue(id, QStringLiteral("delete"), QJsonObject(), kNoteOutboxEntity);
    }
    co_return KeptOffline<void>{logLine};
}

} // namespace

// Fields that are missing or null give false. Either text column is enough for hasText, and a
// status other than exactly "awaiting" leaves awaitingTranscription false.
NoteAudioState NoteAudioState::fromRow(const QJsonObject &row)
{
    NoteAudioState state;
    const QJsonValue path = row.value(QStringLiteral("audio_storage_path"));
    state.hasAudioPath = path.isString() && !path.toString().isEmpty();
    state.hasText = !isBlankText(row.value(QStringLiteral("original_text"))) || !isBlankText(row.value(QStringLiteral("refined_text")));
    state.awaitingTranscription = row.value(QStringLiteral("transcription_status")).toString() == QLatin1String("awaiting");
    return state;
}

NotesRepository::NotesRepository(BackendClient *client, LocalCacheDb *cache, OfflineWriter *writer, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
    , m_writer(writer)
{
}

NotesRepository::~NotesRepository() = default;

// The server's rows are fetched and cached first, then turned into the page. For a signed-in
// user's first page without a scope, cached notes that are still waiting to be sent are mixed in
// as well, so that page can hold more than limit notes.
QCoro::Task<NotesPage> NotesRepository::fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope)
{
    BackendClient *client = m_client;
    // A page still on its way when the app's state is torn down (a sign-out, the end of a test) must not
    // write into the cache that went with it.
    const QPointer<LocalCacheDb> cache(m_cache);
    const std::optional<QString> user = m_writer->signedInUserId();

    PostgrestQuery query = client->from(kNotesTable).select();
    applyScope(query, scope);
    // The bound includes the cursor's own time, so notes that share it with the last row of the
    // previous page are not skipped. In return, the next page can repeat rows the caller already
    // has.
    if (before)
        query.lte(QStringLiteral("created_at"), before->toIsoString());
    // Notes created at the same moment are ordered by id, which keeps their order the same from
    // one request to the next.
    query.order(QStringLiteral("created_at"), OrderOptions{false, false, {}})
        .order(QStringLiteral("id"), OrderOptions{false, false, {}})
        .limit(limit);
    const PostgrestResponse response = co_await query.execute();
    const QJsonArray rows = response.rows();

    // Rows narrowed by a cursor or a folder say nothing about the notes outside them, so such a
    // page must not be used to clear the cache or to add waiting notes.
    const bool firstUnscoped = !before && !scope.unfiled && !scope.folderId;
    const bool merge = user && firstUnscoped;
    QSet<QString> pending;
    if (merge)
        pending = co_await openNotesCache(cache).outbox().pendingNoteIds(*user);
    // With a limit of 50, 30 rows are all the server has and the cache can be replaced by them. A
    // full 50 may be followed by more, so they are only added to the cache.
    if (merge && rows.size() < limit) {
        // The server holds no other notes: anything else cached for the user is gone, unless it waits to be sent.
        co_await openNotesCache(cache).replaceAllNotes(*user, rows, pending);
    } else {
        co_await openNotesCache(cache).upsertNotes(rows);
    }

    NotesPage page;
    QSet<QString> serverIds;
    for (const QJsonValue &row : rows) {
        page.notes.append(Note::fromJson(row.toObject()));
        serverIds.insert(page.notes.constLast().id());
    }
    // Taken before the waiting notes are added: an old note created offline would otherwise move
    // the cursor past server rows that have not been fetched yet.
    if (!page.notes.isEmpty())
        page.oldestCreatedAt = page.notes.constLast().createdAt();
    // A last page that happens to be exactly full is not recognised as the end; the request after
    // it comes back short and settles it.
    page.reachedEnd = rows.size() < limit;

    // Notes created offline are not on the server yet: show them at their place in time.
    const QSet<QString> missing = pending - serverIds;
    // A note with a queued edit that lies further down than this page is missing from the server's
    // rows too, and is then shown here along with the new ones.
    if (merge && !missing.isEmpty()) {
        const QList<QJsonObject> cached = co_await openNotesCache(cache).notesForUser(*user);
        for (const QJsonObject &row : cached) {
            if (!missing.contains(row.value(QStringLiteral("id")).toString()))
                continue;
            try {
                page.notes.append(Note::fromJson(row));
            } catch (const std::exception &) {
                // An unreadable cached row is left out of the list.
            }
        }
        // The sort is stable, so server rows created at the same time keep their order, and
        // waiting notes with that time come after them.
        std::stable_sort(page.notes.begin(), page.notes.end(),
                         [](const Note &a, const Note &b) { return a.createdAt() > b.createdAt(); });
    }
    co_return page;
}

QCoro::Task<std::optional<Note>> NotesRepository::fetchOne(QString id)
{
    requireUuid(id, "note id");
    // Copied before the request, so nothing after the wait reads a member of the repository.
    LocalCacheDb *cache = m_cache;
    const PostgrestResponse response = co_await m_client->from(kNotesTable).select().eq(QStringLiteral("id"), id).maybeSingle().execute();
    const std::optional<QJsonObject> row = rowOf(response);
    // The cached copy is not deleted here; fetchOneOrCached relies on finding it.
    if (!row)
        co_return std::nullopt;
    co_await cache->upsertNotes(oneRow(*row));
    co_return Note::fromJson(*row);
}

// Tries fetchOne first. A transient failure and an answer without a row both lead on to the cache;
// any other failure is passed to the caller.
QCoro::Task<std::optional<Note>> NotesRepository::fetchOneOrCached(QString id)
{
    LocalCacheDb *cache = m_cache;
    QPointer<NotesRepository> self(this);
    std::exception_ptr failure;
    try {
        std::optional<Note> found = co_await fetchOne(id);
        if (found)
            co_return found;
    } catch (...) {
        // Stored rather than handled on the spot, because co_await is not allowed inside a catch
        // handler and the cache read below has to wait.
        failure = std::current_exception();
    }
    if (failure && !isTransientError(failure))
        std::rethrow_exception(failure);
    // The repository may have been destroyed during the request, and the next step reads m_writer.
    if (!self)
        co_return std::nullopt;
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return std::nullopt;
    const std::optional<QJsonObject> cached = co_await cache->getNoteRaw(id);
    // The cached row was looked up by id alone, so its owner is compared here; a row of another
    // user is answered as none.
    if (!cached || cached->value(QStringLiteral("user_id")).toString() != *user)
        co_return std::nullopt;
    co_return Note::fromJson(*cached);
}

// The result is not mirrored into the cache, since it holds just the columns asked for and not a
// whole note.
QCoro::Task<std::optional<QJsonObject>> NotesRepository::selectColumns(QString id, QString columns)
{
    requireUuid(id, "note id");
    const PostgrestResponse response = co_await m_client->from(kNotesTable).select(columns).eq(QStringLiteral("id"), id).maybeSingle().execute();
    co_return rowOf(response);
}

// Ids without a matching row are simply absent, and no order is requested, so callers have to pair
// rows with notes by the id column. These partial rows are not cached.
QCoro::Task<QList<QJsonObject>> NotesRepository::audioStateFor(QStringList ids)
{
    requireUuids(ids);
    BackendClient *client = m_client;
    QList<QJsonObject> rows;
    // 250 ids make requests of 100, 100 and 50; an empty list makes none.
    for (qsizetype start = 0; start < ids.size(); start += kRepositoryIdsPerRequest) {
        const QStringList chunk = ids.mid(start, kRepositoryIdsPerRequest);
        const PostgrestResponse response =
            co_await client->from(kNotesTable)
                .select(QStringLiteral("id, audio_storage_path, transcription_status, original_text, refined_text"))
                .in(QStringLiteral("id"), chunk)
                .execute();
        for (const QJsonValue &row : response.rows())
            rows.append(row.toObject());
    }
    co_return rows;
}

QCoro::Task<qint64> NotesRepository::countNotes(NotesScope scope)
{
    PostgrestQuery query = m_client->from(kNotesTable).select(QStringLiteral("id"), CountOption::exact, true);
    applyScope(query, scope);
    const PostgrestResponse response = co_await query.execute();
    // The number is taken from the response's count, not from its rows; a response without one is
    // reported as 0.
    co_return response.count.value_or(0);
}

QCoro::Task<Note> NotesRepository::insert(QJsonObject row)
{
    PostgrestQuery query = m_client->from(kNotesTable);
    query.insert(row);
    Note note = co_await storeRow(std::move(query), row, kNoteOutboxEntity);
    co_return note;
}

// Shares storeRow with insert. Offline, both queue an "upsert" and differ only in the entity name
// that goes with it.
QCoro::Task<Note> NotesRepository::upsertRow(QJsonObject row)
{
    PostgrestQuery query = m_client->from(kNotesTable);
    query.upsert(row, QStringLiteral("id"));
    Note note = co_await storeRow(std::move(query), row, kMemoOutboxEntity);
    co_return note;
}

QCoro::Task<Note> NotesRepository::storeRow(PostgrestQuery write, QJsonObject row, QString entity)
{
    LocalCacheDb *cache = m_cache;
    // Makes the write answer with the one row it stored, including values the server filled in;
    // sendStored caches that row.
    write.select().single();
    // The functions and the task are named: GCC mishandles temporaries like them inside a co_await expression.
    OfflineWriter::Send<QJsonObject> send = [cache, write] { return sendStored(cache, write); };
    OfflineWriter::Keep<QJsonObject> keep = [cache, row, entity](OfflineWrite offline) { return keepCreated(cache, row, entity, offline); };
    OfflineWriter::SignedOut signedOut = [] { throw NotesRepositoryError("No session for offline create"); };
    QCoro::Task<QJsonObject> writing = m_writer->write<QJsonObject>(this, kNotesRepositoryTag, std::move(send), std::move(keep), std::move(signedOut));
    const QJsonObject stored = co_await std::move(writing);
    co_return Note::fromJson(stored);
}

// Goes straight to the server without the offline writer. It serves updateColumnsOnline as it is
// and updateWithIntent as the sending half.
QCoro::Task<std::optional<QJsonObject>> NotesRepository::updateOnServer(QString id, QJsonObject columns)
{
    const PostgrestQuery update = m_client->from(kNotesTable).update(columns).eq(QStringLiteral("id"), id).select().maybeSingle();
    std::optional<QJsonObject> row = co_await sendMatched(m_cache, update);
    co_return row;
}

// The prepared query decides what happens when no row matches, so write must hold the same id and
// columns as the other two arguments, which are used only for the offline half.
QCoro::Task<std::optional<QJsonObject>> NotesRepository::updateOrKeep(QString id, QJsonObject columns, PostgrestQuery write)
{
    LocalCacheDb *cache = m_cache;
    OfflineWriter::Send<std::optional<QJsonObject>> send = [cache, write] { return sendMatched(cache, write); };
    OfflineWriter::Keep<std::optional<QJsonObject>> keep = [cache, id, columns](OfflineWrite offline) {
        return keepUpdated(cache, id, columns, offline);
    };
    OfflineWriter::SignedOut signedOut = [] { throw NotesRepositoryError("No session for offline update"); };
    QCoro::Task<std::optional<QJsonObject>> writing =
        m_writer->write<std::optional<QJsonObject>>(this, kNotesRepositoryTag, std::move(send), std::move(keep), std::move(signedOut));
    std::optional<QJsonObject> row = co_await std::move(writing);
    co_return row;
}

QCoro::Task<std::optional<Note>> NotesRepository::updateColumns(QString id, QJsonObject columns)
{
    requireUuid(id, "note id");
    const PostgrestQuery update = m_client->from(kNotesTable).update(columns).eq(QStringLiteral("id"), id).select().maybeSingle();
    const std::optional<QJsonObject> row = co_await updateOrKeep(id, columns, update);
    if (!row)
        co_return std::nullopt;
    co_return Note::fromJson(*row);
}

QCoro::Task<std::optional<Note>> NotesRepository::updateColumnsOnline(QString id, QJsonObject columns)
{
    requireUuid(id, "note id");
    QCoro::Task<std::optional<QJsonObject>> sending = updateOnServer(id, columns);
    const std::optional<QJsonObject> row = co_await std::move(sending);
    if (!row)
        co_return std::nullopt;
    co_return Note::fromJson(*row);
}

QCoro::Task<Note> NotesRepository::updateFull(Note note)
{
    const QString id = note.id();
    requireUuid(id, "note id");
    const QJsonObject columns = note.toJson();
    // single() treats a missing row as an error, where the maybeSingle() in updateColumns answers
    // with none; this method has to return a note.
    const PostgrestQuery update = m_client->from(kNotesTable).update(columns).eq(QStringLiteral("id"), id).select().single();
    const std::optional<QJsonObject> row = co_await updateOrKeep(id, columns, update);
    co_return Note::fromJson(row.value_or(QJsonObject()));
}

// Online the columns are written and the intent is unused. Offline the columns change only the
// cached row and the intent is what gets queued, so both must describe the same edit.
QCoro::Task<std::optional<Note>> NotesRepository::updateWithIntent(QString id, QJsonObject columns, QJsonObject intent)
{
    requireUuid(id, "note id");
    LocalCacheDb *cache = m_cache;
    OfflineWriter::Send<std::optional<QJsonObject>> send = [this, id, columns] { return updateOnServer(id, columns); };
    OfflineWriter::Keep<std::optional<QJsonObject>> keep = [cache, id, columns, intent](OfflineWrite offline) {
        return keepItemPatch(cache, id, columns, intent, offline);
    };
    QCoro::Task<std::optional<QJsonObject>> writing = m_writer->write<std::optional<QJsonObject>>(this, kNotesRepositoryTag, std::move(send), std::move(keep));
    const std::optional<QJsonObject> row = co_await std::move(writing);
    if (!row)
        co_return std::nullopt;
    co_return Note::fromJson(*row);
}

// The extra columns are laid over both the columns and the intent, so an edit made offline carries
// them in its queued entry too. They win on a shared key: one named "extractions" would replace
// the extractions given here.
QCoro::Task<std::optional<Note>> NotesRepository::patchExtractionItem(QString id, QJsonObject extraColumns, QJsonObject intent,
                                                                      QJsonObject extractions)
{
    QJsonObject columns{{QStringLiteral("extractions"), extractions}};
    columns = merged(columns, extraColumns);
    std::optional<Note> note = co_await updateWithIntent(id, columns, merged(intent, extraColumns));
    co_return note;
}

QCoro::Task<> NotesRepository::deleteNote(QString id)
{
    requireUuid(id, "note id");
    LocalCacheDb *cache = m_cache;
    // A list of one lets this method share sendDelete and keepDeleted with deleteMany.
    const QStringList ids{id};
    const PostgrestQuery remove = m_client->from(kNotesTable).remove().eq(QStringLiteral("id"), id);
    OfflineWriter::Send<void> send = [cache, remove, ids] { return sendDelete(cache, remove, ids); };
    OfflineWriter::Keep<void> keep = [cache, ids, id](OfflineWrite offline) {
        return keepDeleted(cache, ids, QStringLiteral("offline delete queued ") + id, offline);
    };
    QCoro::Task<> writing = m_writer->write<void>(this, kNotesRepositoryTag, std::move(send), std::move(keep));
    co_await std::move(writing);
}

QCoro::Task<> NotesRepository::deleteMany(QStringList ids)
{
    // Without this return, an empty selection would still send a delete request, with no ids in
    // its filter.
    if (ids.isEmpty())
        co_return;
    requireUuids(ids);
    LocalCacheDb *cache = m_cache;
    const PostgrestQuery remove = m_client->from(kNotesTable).remove().in(QStringLiteral("id"), ids);
    OfflineWriter::Send<void> send = [cache, remove, ids] { return sendDelete(cache, remove, ids); };
    OfflineWriter::Keep<void> keep = [cache, ids](OfflineWrite offline) {
        return keepDeleted(cache, ids, QStringLiteral("offline delete queued x%1").arg(ids.size()), offline);
    };
    QCoro::Task<> writing = m_writer->write<void>(this, kNotesRepositoryTag, std::move(send), std::move(keep));
    co_await std::move(writing);
}

// Gives one entry for each note that has a style, repeats included: three notes with the same
// style return its id three times.
QCoro::Task<QStringList> NotesRepository::styleIdsInUse(QString userId)
{
    requireUuid(userId, "user id");
    const PostgrestResponse response = co_await m_client->from(kNotesTable)
                                           .select(QStringLiteral("style_id"))
                                           .eq(QStringLiteral("user_id"), userId)
                                           .notNull(QStringLiteral("style_id"))
                                           .execute();
    QStringList ids;
    for (const QJsonValue &row : response.rows())
        ids.append(row.toObject().value(QStringLiteral("style_id")).toString());
    co_return ids;
}

QCoro::Task<QList<Note>> NotesRepository::hydrate()
{
    const std::optional<QString> user = m_writer->signedInUserId();
    // Being signed out is not an error here: there is no user whose notes could be read, so the
    // list is empty.
    if (!user)
        co_return QList<Note>{};
    QList<Note> notes = co_await readCachedNotes(*m_cache, *user);
    co_return notes;
}

QCoro::Task<QList<Note>> NotesRepository::hydrateNewest(int limit)
{
    const std::optional<QString> user = m_writer->signedInUserId();
    // A limit of zero or less is answered without reading the cache.
    if (!user || limit <= 0)
        co_return QList<Note>{};
    QList<Note> notes = co_await readNewestCachedNotes(*m_cache, *user, limit);
    co_return notes;
}

// The user is read once at the start and used for the whole run; with nobody signed in it ends
// without a request.
QCoro::Task<> NotesRepository::reconcile()
{
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return;
    auto reconciling = reconcileCachedNotes(m_client, m_cache, *user);
    co_await std::move(reconciling);
}

} // namespace corvella
