#include "core/database.h"
#include "rest/rest_call.h"
#include "rest/sql_where.h"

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
