#pragma once

#include "core/backend_context.h"

#include <QJsonObject>

namespace corvella::backend {

// Writes rows of declared tables with the server's rules applied (defaults, updated_at) and reports each
// committed change to realtime. It trusts its caller: ownership is checked before it is called. Throws
// SqlError on database failures and ApiError when a value does not fit its column.
class RowWriter
{
public:
    explicit RowWriter(BackendContext *context) : m_context(context) {}

    // The stored row; empty when a trigger of the table left it out.
    QJsonObject insertRow(const QString &table, const QJsonObject &values);
    QJsonObject updateRow(const QString &table, qint64 rowid, const QJsonObject &values);
    QJsonObject deleteRow(const QString &table, qint64 rowid);
    QJsonObject readRow(const QString &table, qint64 rowid);

private:
    const TableSpec &spec(const QString &table) const;
    void announce(const TableSpec &table, const QString &type, const QJsonObject &record, const QJsonObject &oldRecord);
    BackendContext *m_context;
};

} // namespace corvella::backend
