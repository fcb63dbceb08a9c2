#include "core/db/note_folder_counts.h"

#include "core/db/sqlite_connection.h"

namespace corvella {

namespace {

const char *const kCreateCounts = "CREATE TABLE IF NOT EXISTS note_folder_counts ("
                                  "user_id TEXT NOT NULL, "
                                  "folder_key TEXT NOT NULL, "
                                  "notes INTEGER NOT NULL, "
                                  "PRIMARY KEY(user_id, folder_key)) WITHOUT ROWID";

// A note's write is INSERT OR REPLACE, and the row a REPLACE removes fires no delete trigger (recursive triggers
// are off), so the row about to be replaced is taken off its count before the insert. A plain INSERT that fails
// on the key undoes the whole statement, this step with it. No write of cached_notes may use OR IGNORE or an
// upsert: the step would run for a row that stays.
const char *const kBeforeInsert = "CREATE TRIGGER IF NOT EXISTS note_folder_counts_replace BEFORE INSERT ON cached_notes "
                                  "BEGIN "
                                  "UPDATE note_folder_counts SET notes = notes - 1 "
                                  "WHERE (user_id, folder_key) = (SELECT user_id, folder_key FROM cached_notes WHERE id = NEW.id); "
                                  "END";
const char *const kAfterInsert = "CREATE TRIGGER IF NOT EXISTS note_folder_counts_insert AFTER INSERT ON cached_notes "
                                 "WHEN NEW.folder_key IS NOT NULL "
                                 "BEGIN "
                                 "INSERT INTO note_folder_counts(user_id, folder_key, notes) VALUES(NEW.user_id, NEW.folder_key, 1) "
                                 "ON CONFLICT(user_id, folder_key) DO UPDATE SET notes = notes + 1; "
                                 "END";
const char *const kAfterDelete = "CREATE TRIGGER IF NOT EXISTS note_folder_counts_delete AFTER DELETE ON cached_notes "
                                 "WHEN OLD.folder_key IS NOT NULL "
                                 "BEGIN "
                                 "UPDATE note_folder_counts SET notes = notes - 1 "
                                 "WHERE user_id = OLD.user_id AND folder_key = OLD.folder_key; "
                                 "END";
const char *const kAfterUpdate = "CREATE TRIGGER IF NOT EXISTS note_folder_counts_update "
                                 "AFTER UPDATE OF user_id, folder_key ON cached_notes "
                                 "WHEN OLD.user_id IS NOT NEW.user_id OR OLD.folder_key IS NOT NEW.folder_key "
                                 "BEGIN "
                                 "UPDATE note_folder_counts SET notes = notes - 1 "
                                 "WHERE user_id = OLD.user_id AND folder_key = OLD.folder_key; "
                                 "INSERT INTO note_folder_counts(user_id, folder_key, notes) "
                                 "SELECT NEW.user_id, NEW.folder_key, 1 WHERE NEW.folder_key IS NOT NULL "
                                 "ON CONFLICT(user_id, folder_key) DO UPDATE SET notes = notes + 1; "
                                 "END";

} // namespace

void createNoteFolderCounts(SqliteConnection &db)
{
    db.exec(kCreateCounts);
    db.exec("DELETE FROM note_folder_counts");
    db.exec("INSERT INTO note_folder_counts(user_id, folder_key, notes) "
            "SELECT user_id, folder_key, COUNT(*) FROM cached_notes WHERE folder_key IS NOT NULL "
            "GROUP BY user_id, folder_key");
    db.exec(kBeforeInsert);
    db.exec(kAfterInsert);
    db.exec(kAfterDelete);
    db.exec(kAfterUpdate);
}

bool hasNoteFolderCounts(SqliteConnection &db)
{
    auto query = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'note_folder_counts'");
    return query.step();
}

QHash<QString, int> noteFolderCounts(SqliteConnection &db, const QString &userId)
{
    QHash<QString, int> counts;
    // A folder whose last note went keeps its row at zero.
    auto query = db.prepare("SELECT folder_key, notes FROM note_folder_counts WHERE user_id = ? AND notes > 0");
    query.bind(1, userId);
    while (query.step())
        counts.insert(query.text(0), int(query.int64(1)));
    return counts;
}

} // namespace corvella
