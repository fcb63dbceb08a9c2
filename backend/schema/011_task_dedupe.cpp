#include "schema/subsystems.h"

namespace corvella::backend {

// A note's item becomes a to-do once: a row made from a note carries a key, its item's id or else its text in
// lower case, and a second row of the same note with the same key is left out without an error, as an
// "on conflict do nothing" insert would (the rest of the rows of the request still go in).
Migration taskDedupeMigration()
{
    Migration migration;
    migration.version = 11;
    migration.name = QStringLiteral("task_dedupe");
    const QString key = QStringLiteral("COALESCE(NEW.source_item_id, 'text:' || lower(trim(NEW.text)))");
    migration.extraSql = {
        QStringLiteral("CREATE TRIGGER tasks_note_item_once BEFORE INSERT ON tasks "
                       "WHEN NEW.note_id IS NOT NULL AND EXISTS (SELECT 1 FROM tasks WHERE note_id = NEW.note_id "
                       "AND dedupe_key = %1) BEGIN SELECT RAISE(IGNORE); END").arg(key),
        QStringLiteral("CREATE TRIGGER tasks_note_item_key AFTER INSERT ON tasks WHEN NEW.note_id IS NOT NULL "
                       "BEGIN UPDATE tasks SET dedupe_key = %1 WHERE rowid = NEW.rowid; END").arg(key),
    };
    return migration;
}

} // namespace corvella::backend
