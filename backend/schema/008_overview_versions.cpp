#include "procedures/overview_versions.h"
#include "schema/subsystems.h"

namespace corvella::backend {

// The overviews a note had before a hand edit, a regeneration or a restore replaced them. A row belongs to
// its user through its note: it may only name one of the caller's notes, is read by its owner only and,
// once written, never changes.
Migration overviewVersionsMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 8;
    migration.name = QStringLiteral("overview_versions");

    TableSpec versions;
    versions.name = QStringLiteral("note_overview_versions");
    versions.columns = {idColumn(),
                        ownerColumn(),
                        col(QStringLiteral("note_id"), T::Uuid, true),
                        col(QStringLiteral("summary")),
                        col(QStringLiteral("outline"), T::Json),
                        col(QStringLiteral("extractions"), T::Json),
                        col(QStringLiteral("summary_length")),
                        col(QStringLiteral("summary_language")),
                        withDefault(col(QStringLiteral("origin"), T::Text, true), QStringLiteral("ai")),
                        createdAt()};
    versions.primaryKey = {QStringLiteral("id")};
    versions.ownerColumn = QStringLiteral("user_id");
    versions.access = TableAccess::OwnerInsert;
    versions.ownedThrough = {QStringLiteral("note_id"), QStringLiteral("notes")};

    migration.tables = {versions};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX note_overview_versions_note ON note_overview_versions (note_id, created_at DESC)"),
        // What each note's last "overview" run depended on, so that a run that would change nothing is skipped.
        QStringLiteral("CREATE TABLE overview_runs (note_id TEXT PRIMARY KEY, fingerprint TEXT NOT NULL)"),
    };
    migration.privateTables = {
        {QStringLiteral("overview_runs"), {}, {QStringLiteral("note_id"), QStringLiteral("notes")}},
    };
    migration.registerHandlers = registerOverviewVersionHandlers;
    return migration;
}

} // namespace corvella::backend
