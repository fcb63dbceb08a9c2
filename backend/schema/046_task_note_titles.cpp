#include "schema/subsystems.h"

namespace corvella::backend {

// A to-do names its note's title through the note it came from (tasks(*, notes(title))), so the to-do list can
// say where each one came from without a second read; null when the note is gone or is not the caller's.
Migration taskNoteTitlesMigration()
{
    Migration migration;
    migration.version = 46;
    migration.name = QStringLiteral("task_note_titles");
    AmendedRules tasks;
    tasks.table = QStringLiteral("tasks");
    tasks.addedEmbeds = {{QStringLiteral("notes"), QStringLiteral("id"), QStringLiteral("note_id"), true}};
    migration.amendedRules = {tasks};
    return migration;
}

} // namespace corvella::backend
