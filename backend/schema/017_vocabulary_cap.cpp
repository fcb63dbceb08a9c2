#include "schema/subsystems.h"

namespace corvella::backend {

// A vocabulary holds at most 100 terms, as the app promises its users: a further insert by any path is
// refused with the message the app recognises ("vocabulary_cap_reached").
Migration vocabularyCapMigration()
{
    Migration migration;
    migration.version = 17;
    migration.name = QStringLiteral("vocabulary_cap");
    migration.extraSql = {
        QStringLiteral("CREATE TRIGGER vocabulary_cap BEFORE INSERT ON vocabulary "
                       "WHEN (SELECT COUNT(*) FROM vocabulary WHERE user_id = NEW.user_id) >= %1 "
                       "BEGIN SELECT RAISE(ABORT, 'vocabulary_cap_reached'); END").arg(kVocabularyCap),
    };
    return migration;
}

} // namespace corvella::backend
