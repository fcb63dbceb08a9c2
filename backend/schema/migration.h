#pragma once

#include "schema/table_spec.h"

#include <QList>
#include <QString>
#include <QStringList>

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

struct Migration {
    int version = 0;
    QString name;
    QList<TableSpec> tables;
    QList<AddedColumns> addedColumns;
    QStringList extraSql;
    void (*registerHandlers)(BackendContext &context) = nullptr;
};

// Every migration in version order. Add a subsystem's migration to the list in schema/migrations.cpp.
const QList<Migration> &allMigrations();

} // namespace corvella::backend
