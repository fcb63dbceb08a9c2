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
        // A value that is no id at all is left to the column's type check, which refuses it as before.
        QVariant id;
        if (!value.isNull() && !jsonToSql(column, value, &id))
            continue;
        // A row that is not there is refused like another user's, so that nobody learns which ids exist.
        const bool owned = !id.isNull()
            && context.db
                   .exec(QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND %2 = ?")
                             .arg(quoteIdentifier(referenced->name), quoteIdentifier(referenced->ownerColumn)),
                         {id, caller.userId})
                   .next();
        if (!owned)
            throw rowPolicyError(caller, table);
    }
}

void scopeToCaller(SqlWhere &where, const Caller &caller, const TableSpec &table, const QString &qualifier)
{
    if (caller.isService() || table.access == TableAccess::PublicRead)
        return;
    if (table.ownerColumn.isEmpty() || !caller.isUser()) {
        where.addRaw(QStringLiteral("0"), {});
        return;
    }
    where.addRaw((qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.')) + quoteIdentifier(table.ownerColumn) + QStringLiteral(" = ?"),
                 {caller.userId});
}

} // namespace corvella::backend
