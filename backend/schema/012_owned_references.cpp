#include "schema/subsystems.h"

namespace corvella::backend {

// No row a client writes may name another user's note or folder (see ColumnSpec::references).
// A to-do's note is one user's, so a note's item becomes a to-do once for that user: the dedupe compares a
// new row with its owner's rows only, and another user's row can never make one of the owner's be left out.
// Rows written before the check that name another user's note or folder stop naming it; the rows themselves
// stay with the user who wrote them.
Migration ownedReferencesMigration()
{
    Migration migration;
    migration.version = 12;
    migration.name = QStringLiteral("owned_references");
    const QString key = QStringLiteral("COALESCE(NEW.source_item_id, 'text:' || lower(trim(NEW.text)))");
    migration.extraSql = {
        QStringLiteral("DROP TRIGGER tasks_note_item_once"),
        QStringLiteral("CREATE TRIGGER tasks_note_item_once BEFORE INSERT ON tasks "
                       "WHEN NEW.note_id IS NOT NULL AND EXISTS (SELECT 1 FROM tasks WHERE note_id = NEW.note_id "
                       "AND user_id = NEW.user_id AND dedupe_key = %1) BEGIN SELECT RAISE(IGNORE); END").arg(key),
        QStringLiteral("UPDATE tasks SET note_id = NULL, dedupe_key = NULL WHERE EXISTS (SELECT 1 FROM notes n "
                       "WHERE n.id = tasks.note_id AND n.user_id <> tasks.user_id)"),
        QStringLiteral("UPDATE tasks SET folder_id = NULL WHERE EXISTS (SELECT 1 FROM folders f "
                       "WHERE f.id = tasks.folder_id AND f.user_id <> tasks.user_id)"),
        QStringLiteral("UPDATE notes SET folder_id = NULL WHERE EXISTS (SELECT 1 FROM folders f "
                       "WHERE f.id = notes.folder_id AND f.user_id <> notes.user_id)"),
        QStringLiteral("UPDATE vocabulary SET note_id = NULL WHERE EXISTS (SELECT 1 FROM notes n "
                       "WHERE n.id = vocabulary.note_id AND n.user_id <> vocabulary.user_id)"),
        QStringLiteral("DELETE FROM chat_session_notes WHERE EXISTS (SELECT 1 FROM notes n "
                       "WHERE n.id = chat_session_notes.note_id AND n.user_id <> chat_session_notes.user_id)"),
    };
    return migration;
}

} // namespace corvella::backend
