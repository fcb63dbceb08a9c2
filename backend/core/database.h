#pragma once

#include "schema/migration.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

namespace corvella::backend {

// The SQLite database and the table declarations that describe it.
class Database
{
public:
    ~Database();
    bool open(const QString &path, QString *error);
    bool migrate(const QList<Migration> &migrations, QString *error);

    const TableSpec *table(const QString &name) const;
    QStringList tableNames() const { return m_tables.keys(); }

    // Runs one statement with bound values; throws SqlError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    bool transaction();
    bool commit();
    void rollback();

    // Deletes every row of every table (the test hooks' reset); the schema, the buckets and the migrations'
    // reference rows stay.
    void clearAll();

    QSqlDatabase &handle() { return m_db; }

private:
    QString m_connectionName;
    QSqlDatabase m_db;
    QHash<QString, TableSpec> m_tables;
    // Every migration's reference rows, in version order, written again after clearAll.
    QStringList m_referenceSql;
};

struct SqlError {
    QString message;
    bool uniqueViolation = false;
    bool notNullViolation = false;
};

QString quoteIdentifier(const QString &name);
QString createTableSql(const TableSpec &table);

} // namespace corvella::backend
