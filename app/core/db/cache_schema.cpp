#include "core/db/cache_schema.h"

#include "core/db/local_cache_db.h"
#include "core/db/note_folder_counts.h"
#include "core/db/note_search_index.h"
#include "core/db/sqlite_connection.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("LocalCache");

const char *const kRequiredTables[] = {"cached_notes", "cache_entries", "outbox", "dropped_edits", "note_search_rows",
                                       "note_search"};

// Schema of a new file, in this order.
const char *const kCreateCachedNotes = "CREATE TABLE IF NOT EXISTS cached_notes ("
                                       "id TEXT PRIMARY KEY, "
                                       "user_id TEXT NOT NULL, "
                                       "created_at INTEGER NOT NULL, "
                                       "payload TEXT NOT NULL, "
                                       "folder_key TEXT)";
const char *const kCreateNotesIndex =
    "CREATE INDEX IF NOT EXISTS idx_notes_user_created ON cached_notes(user_id, created_at DESC)";
// A cached note's folder key is its folder_id when that is text, "" when it is unfiled, and NULL when its payload
// is no note object (a damaged row, which nothing shows). Folders are counted from this index alone, without
// reading a note.
const char *const kCreateNotesFolderIndex =
    "CREATE INDEX IF NOT EXISTS idx_notes_user_folder ON cached_notes(user_id, folder_key)";
const char *const kCreateCacheEntries = "CREATE TABLE IF NOT EXISTS cache_entries ("
                                        "key TEXT PRIMARY KEY, "
                                        "payload TEXT NOT NULL)";
const char *const kCreateOutbox = "CREATE TABLE IF NOT EXISTS outbox ("
                                  "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "entity TEXT NOT NULL DEFAULT 'note', "
                                  "op TEXT NOT NULL, "
                                  "user_id TEXT NOT NULL, "
                                  "note_id TEXT NOT NULL, "
                                  "payload TEXT NOT NULL, "
                                  "created_at INTEGER NOT NULL, "
                                  "attempts INTEGER NOT NULL DEFAULT 0)";
const char *const kCreateDroppedEdits = "CREATE TABLE IF NOT EXISTS dropped_edits ("
                                        "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "user_id TEXT NOT NULL, "
                                        "note_id TEXT NOT NULL, "
                                        "section TEXT NOT NULL, "
                                        "text TEXT NOT NULL, "
                                        "reason TEXT NOT NULL, "
                                        "created_at INTEGER NOT NULL)";

bool tableExists(SqliteConnection &db, const char *table)
{
    auto query = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, QByteArray(table));
    return query.step();
}

bool outboxHasEntity(SqliteConnection &db)
{
    auto query = db.prepare("SELECT 1 FROM pragma_table_info('outbox') WHERE name = 'entity'");
    return query.step();
}

bool notesHaveFolderKey(SqliteConnection &db)
{
    auto query = db.prepare("SELECT 1 FROM pragma_table_info('cached_notes') WHERE name = 'folder_key'");
    return query.step();
}

// The folder key of a file made before it existed, filled from the cached payloads as the writes fill it.
void addNotesFolderKey(SqliteConnection &db)
{
    db.exec("ALTER TABLE cached_notes ADD COLUMN folder_key TEXT");
    // CASE keeps the order of the checks: a row is looked into only once it is known to be an object.
    db.exec("UPDATE cached_notes SET folder_key = CASE WHEN json_valid(payload) THEN CASE "
            "WHEN json_type(payload) <> 'object' THEN NULL "
            "WHEN json_type(payload, '$.folder_id') = 'text' THEN json_extract(payload, '$.folder_id') "
            "ELSE '' END END");
    db.exec(kCreateNotesFolderIndex);
}

void createSchema(SqliteConnection &db)
{
    db.exec(kCreateCachedNotes);
    db.exec(kCreateNotesIndex);
    db.exec(kCreateNotesFolderIndex);
    db.exec(kCreateCacheEntries);
    db.exec(kCreateOutbox);
    db.exec(kCreateDroppedEdits);
    createNoteSearchIndex(db);
    createNoteFolderCounts(db);
}

// Brings a file of an older version to the current one; all steps in one transaction, so a failed upgrade
// leaves the file at its old version with all its rows.
void upgrade(SqliteConnection &db, qint64 version)
{
    SqliteConnection::Transaction transaction(db);
    if (version == 0) {
        createSchema(db);
    } else {
        if (version < 2)
            db.exec(kCreateOutbox);
        // Only an outbox from version 2 lacks the column; one made by the step above already has it.
        if (version < 3 && !outboxHasEntity(db))
            db.exec("ALTER TABLE outbox ADD COLUMN entity TEXT NOT NULL DEFAULT 'note'");
        if (version < 4)
            db.exec(kCreateDroppedEdits);
        if (version < 5) {
            createNoteSearchIndex(db);
            indexAllCachedNotes(db);
        }
        if (version < 6)
            addNotesFolderKey(db);
        if (version < 7)
            createNoteFolderCounts(db);
    }
    db.exec("PRAGMA user_version = 7");
    transaction.commit();
}

} // namespace

void ensureCacheSchema(SqliteConnection &db)
{
    qint64 version = 0;
    {
        auto query = db.prepare("PRAGMA user_version");
        if (query.step())
            version = query.int64(0);
    }
    if (version == LocalCacheDb::kSchemaVersion)
        return;
    if (version < LocalCacheDb::kSchemaVersion) {
        upgrade(db, version);
        return;
    }
    // A newer build wrote this file. Its outbox may hold unsent work, so it is used as it is, never
    // recreated; it only has to have the tables this build reads and writes.
    for (const char *table : kRequiredTables) {
        if (!tableExists(db, table))
            throw LocalCacheError(QStringLiteral("schema version %1 is newer than %2 and has no table %3")
                                      .arg(version)
                                      .arg(LocalCacheDb::kSchemaVersion)
                                      .arg(QLatin1String(table))
                                      .toStdString());
    }
    logLine(kTag, QStringLiteral("schema version %1 is newer than %2; using the file as it is")
                      .arg(version)
                      .arg(LocalCacheDb::kSchemaVersion));
    // The column this build writes and the counts it reads that a file may lack: added (the rows already there
    // filled from their payloads, the counts from the rows), never anything taken away.
    const bool folderKey = notesHaveFolderKey(db);
    const bool folderCounts = hasNoteFolderCounts(db);
    if (!folderKey || !folderCounts) {
        SqliteConnection::Transaction transaction(db);
        if (!folderKey)
            addNotesFolderKey(db);
        if (!folderCounts)
            createNoteFolderCounts(db);
        transaction.commit();
    }
}

} // namespace corvella
