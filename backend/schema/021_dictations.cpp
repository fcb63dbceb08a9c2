#include "schema/subsystems.h"

namespace corvella::backend {

// Written dictations, one row each: the text as it was handed to the focused application, that application's
// name, the clip's length and what the text was written in. Rows belong to their user: only the owner reads,
// changes or deletes them, and an insert may name no one but the caller.
Migration dictationsMigration()
{
    using T = ColumnType;
    TableSpec dictations;
    dictations.name = QStringLiteral("dictations");
    dictations.columns = {serverOwned(idColumn()),
                          ownerColumn(),
                          col(QStringLiteral("text"), T::Text),
                          col(QStringLiteral("app_name")),
                          col(QStringLiteral("duration_seconds"), T::Real),
                          col(QStringLiteral("output_language")),
                          col(QStringLiteral("output_style")),
                          col(QStringLiteral("input_language")),
                          serverOwned(createdAt())};
    dictations.primaryKey = {QStringLiteral("id")};
    dictations.ownerColumn = QStringLiteral("user_id");
    dictations.access = TableAccess::Owner;

    Migration migration;
    migration.version = 21;
    migration.name = QStringLiteral("dictations");
    migration.tables = {dictations};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX dictations_user_created ON dictations (user_id, created_at)"),
    };
    return migration;
}

} // namespace corvella::backend
