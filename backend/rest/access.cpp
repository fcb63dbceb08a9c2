#include "core/database.h"
#include "rest/rest_call.h"
#include "rest/sql_where.h"
#include "rest/values.h"

namespace corvella::backend {

ApiError rowPolicyError(const Caller &caller, const TableSpec &table)
{
    return ApiError{caller.isUser() ? 403 : 401, QStringLiteral("42501"),
                    QStringLiteral("new row violates row-level security policy for table \"%1\"").arg(table.name)};
}

namespace {

ApiError permissionDenied(const Caller &caller, const TableSpec &table)
{
    return ApiError{caller.isUser() ? 403 : 401, QStringLiteral("42501"), QStringLiteral("permission denied for table %1").arg(table.name)};
}

} // namespace

void checkRead(const Caller &caller, const TableSpec &table)
{
    if (caller.isService() || table.access == TableAccess::PublicRead)
        return;
    if (!caller.isUser())
        throw permissionDenied(caller, table);
}

void checkWrite(const Caller &caller, const TableSpec &table, WriteKind kind)
{
    if (caller.isService())
        return;
    if (!caller.isUser() || table.access == TableAccess::PublicRead || table.access == TableAccess::OwnerRead)
        throw permissionDenied(caller, table);
    if (table.access == TableAccess::OwnerInsert && kind != WriteKind::Insert)
        throw permissionDenied(caller, table);
    if (table.access == TableAccess::OwnerAmend && (kind == WriteKind::Insert || kind == WriteKind::Upsert))
        throw permissionDenied(caller, table);
    if (table.access == TableAccess::MemberRead)
        throw permissionDenied(caller, table);
    // Rows others read are written once: an upsert or update would let a member rewrite what was read.
    const bool writeOnce = table.access == TableAccess::MemberShared || table.access == TableAccess::OwnerKeep;
    if (writeOnce && (kind == WriteKind::Update || kind == WriteKind::Upsert))
        throw permissionDenied(caller, table);
    if (table.access == TableAccess::OwnerSend && kind != WriteKind::Insert)
        throw permissionDenied(caller, table);
}

void checkClientColumns(const Caller &caller, const TableSpec &table, const QJsonObject &values)
{
    if (caller.isService() || table.access != TableAccess::OwnerAmend)
        return;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!table.clientUpdatable.contains(it.key()))
            throw permissionDenied(caller, table);
    }
}

void checkReferences(BackendContext &context, const Caller &caller, const TableSpec &table, const QJsonObject &values)
{
    if (caller.isService())
        return;
    for (const ColumnSpec &column : table.columns) {
        const QString target = table.referencedTable(column);
        if (target.isEmpty() || !values.contains(column.name))
            continue;
        const QJsonValue value = values.value(column.name);
        // An empty reference names no row: a to-do made from no note, a note in no folder.
        if (value.isNull() && !column.notNull)
            continue;
        const TableSpec *referenced = context.db.table(target);
        if (!referenced || referenced->ownerColumn.isEmpty())
            continue;
        // A row owned through its parent belongs to nobody unless the parent is there and the caller's. Any
        // other reference is refused only when it names someone else's row: one that is not there (a note
        // deleted since, a folder not yet uploaded) names nobody's, and a value that is no id at all is left
        // to the column's type check.
        const bool ownedThrough = column.name == table.ownedThrough.column;
        QVariant id;
        if (!value.isNull() && !jsonToSql(column, value, &id)) {
            if (ownedThrough)
                throw rowPolicyError(caller, table);
            continue;
        }
        QSqlQuery found = context.db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                                              .arg(quoteIdentifier(referenced->ownerColumn), quoteIdentifier(referenced->name)),
                                          {id});
        const bool exists = found.next();
        if (exists ? found.value(0).toString() != caller.userId : ownedThrough)
            throw rowPolicyError(caller, table);
    }
}

void scopeToCaller(SqlWhere &where, const Caller &caller, const TableSpec &table, const QString &qualifier)
{
    if (caller.isService() || table.access == TableAccess::PublicRead)
        return;
    const QString prefix = qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.');
    if (caller.isUser() && table.access == TableAccess::MemberShared)
        return;
    if (caller.isUser() && table.access == TableAccess::MemberRead) {
        if (!table.memberVisible.column.isEmpty())
            where.addRaw(prefix + quoteIdentifier(table.memberVisible.column) + QStringLiteral(" = ?"), {table.memberVisible.value});
        return;
    }
    // What a member sends in (a report) is for the server's staff alone.
    if (table.ownerColumn.isEmpty() || !caller.isUser() || table.access == TableAccess::OwnerSend) {
        where.addRaw(QStringLiteral("0"), {});
        return;
    }
    where.addRaw(prefix + quoteIdentifier(table.ownerColumn) + QStringLiteral(" = ?"), {caller.userId});
}

void scopeWritesToCaller(SqlWhere &where, const Caller &caller, const TableSpec &table)
{
    // Every member reads a shared table's rows, but changes only their own.
    if (caller.isUser() && table.access == TableAccess::MemberShared && !table.ownerColumn.isEmpty()) {
        where.addRaw(quoteIdentifier(table.ownerColumn) + QStringLiteral(" = ?"), {caller.userId});
        return;
    }
    scopeToCaller(where, caller, table, {});
}

} // namespace corvella::backend
