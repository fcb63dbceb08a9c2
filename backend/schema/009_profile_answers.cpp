#include "schema/subsystems.h"

namespace corvella::backend {

// What a new user answers after signing up: what they record (an array of ids, in the order chosen) and where
// they heard of the app. Part of the user's own profile row, which only its owner reads and writes.
Migration profileAnswersMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 9;
    migration.name = QStringLiteral("profile_answers");
    migration.addedColumns = {
        {QStringLiteral("profiles"), {col(QStringLiteral("use_cases"), T::Json), col(QStringLiteral("acquisition_source"))}},
    };
    return migration;
}

} // namespace corvella::backend
