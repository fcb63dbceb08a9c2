#pragma once

#include "core/backend_context.h"
#include "rest/query.h"

namespace corvella::backend {

// The Prefer header's parts that matter here.
struct Prefer {
    bool representation = false;
    bool countExact = false;
    QString resolution; // "", "merge-duplicates" or "ignore-duplicates"
};

// One REST table request after the caller and the table were resolved.
struct RestCall {
    BackendContext *context;
    const HttpRequest &request;
    Caller caller;
    const TableSpec &table;
    TableQuery query;
    Prefer prefer;
    bool singleObject = false; // Accept: application/vnd.pgrst.object+json
};

// Row-level rules: who may read or write which rows of a table.
void checkRead(const Caller &caller, const TableSpec &table);
enum class WriteKind { Insert, Upsert, Update, Delete };
void checkWrite(const Caller &caller, const TableSpec &table, WriteKind kind);
// Refuses a write of a column a client may not change (TableAccess::OwnerAmend), as Postgres refuses a column
// the role holds no privilege on.
void checkClientColumns(const Caller &caller, const TableSpec &table, const QJsonObject &values);
// Limits a WHERE to the rows the caller may see.
class SqlWhere;
void scopeToCaller(SqlWhere &where, const Caller &caller, const TableSpec &table, const QString &qualifier);
// Limits the WHERE of an update or delete to the rows the caller may change.
void scopeWritesToCaller(SqlWhere &where, const Caller &caller, const TableSpec &table);
ApiError rowPolicyError(const Caller &caller, const TableSpec &table);
// Refuses values that name another user's row of a user-owned table (a column's reference, or the parent a
// row belongs to through, which must also be there), with the answer a row the caller may not write gets.
void checkReferences(BackendContext &context, const Caller &caller, const TableSpec &table, const QJsonObject &values);

// Reading.
HttpReply readRows(RestCall &call, bool headOnly);
// Shapes a stored row by the select list, with embedded children the caller may see.
QJsonObject projectRow(RestCall &call, const TableSpec &table, const QJsonObject &row, const QList<SelectItem> &select);
// The reply for rows a write returned, honouring return= and the single-object Accept.
HttpReply writeReply(RestCall &call, int status, const QJsonArray &rows);

// Writing.
HttpReply insertRows(RestCall &call);
HttpReply updateRows(RestCall &call);
HttpReply deleteRows(RestCall &call);

} // namespace corvella::backend
