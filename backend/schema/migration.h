#pragma once

#include "schema/table_spec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella::backend {

struct BackendContext;

// One versioned step of the schema, one per subsystem. Its tables are created from their declarations;
// extraSql holds indexes or private tables that REST never reaches. registerHandlers adds the subsystem's
// procedures and functions by name (context.rpc, context.functions) and any user-created hook.
// Columns a later migration adds to a table an earlier one created. They take no NOT NULL, so the rows already
// there read them as null; the table's access rules cover them as the rest of the row.
struct AddedColumns {
    QString table;
    QList<ColumnSpec> columns;
};

// Rules of a table an earlier migration created that store nothing in the database: who may write what, and
// which tables embed into it. They apply from the server's start, whatever the data folder's version.
struct AmendedRules {
    QString table;
    std::optional<TableAccess> access;
    QStringList clientUpdatable;
    QList<EmbedSpec> addedEmbeds;
};

// A private table that extraSql creates, as far as deleting an account needs to know it: the columns that
// name a user by id, or the column naming a row of a declared table through which its rows belong to a user.
// It stores nothing, so it may be added to a released migration.
struct PrivateTable {
    QString name;
    QStringList userColumns;
    OwnedThrough ownedThrough;
};

struct Migration {
    int version = 0;
    QString name;
    QList<TableSpec> tables;
    QList<AddedColumns> addedColumns;
    QList<AmendedRules> amendedRules;
    QStringList extraSql;
    // The private tables of extraSql whose rows name a user (the auth user itself excepted).
    QList<PrivateTable> privateTables;
    // Shared reference rows (a catalogue every user reads): written with the migration, and written again
    // whenever a test reset has emptied the tables, so that every test starts from the same data.
    QStringList referenceSql;
    void (*registerHandlers)(BackendContext &context) = nullptr;
};

// Every migration in version order. Add a subsystem's migration to the list in schema/migrations.cpp.
const QList<Migration> &allMigrations();

} // namespace corvella::backend
