#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvella::backend {

enum class ColumnType { Text, Integer, Real, Boolean, Json, Timestamp, Uuid };

// Where a column's value comes from when a client leaves it out. Server-owned columns always take it.
enum class ColumnDefault { None, Constant, NewUuid, Now, Caller };

struct ColumnSpec {
    QString name;
    ColumnType type = ColumnType::Text;
    ColumnDefault defaultKind = ColumnDefault::None;
    QJsonValue constant;
    bool notNull = false;
    // Set by the server only: a client's value is ignored on insert and on update.
    bool serverOwned = false;
    // Refreshed to the current time on every update (`updated_at`).
    bool touchOnUpdate = false;
    // The table whose row this column names by that row's "id" (a to-do's note, a note's folder). When the
    // rows there belong to users, a client may not name another user's row: a column that could point at
    // someone else's row would let one user hang rows on another's, or file into another's folder.
    QString references;
};

// A table reachable as an embed: its foreignColumn refers to parent.localColumn. A child embeds as the array
// of its rows; a toOne embed is the one row the parent names (a link's note), an object, or null when that row
// is not there or not the caller's.
struct EmbedSpec {
    QString childTable;
    QString foreignColumn;
    QString localColumn;
    bool toOne = false;
};

enum class TableAccess {
    Owner,        // signed-in callers read and write their own rows only
    PublicRead,   // anyone reads every row; clients never write
    OwnerInsert,  // signed-in callers insert their own rows and read them back; no update or delete
    OwnerRead,    // signed-in callers read their own rows; only the server writes
    ServerOnly,   // not reachable through REST at all
    OwnerAmend,   // signed-in callers read and delete their own rows and update only the columns of
                  // TableSpec::clientUpdatable; only the server inserts
    MemberShared, // signed-in callers read every row, insert and delete their own, and update none
    MemberRead,   // signed-in callers read every row (see TableSpec::memberVisible); only the server writes
    OwnerKeep,    // signed-in callers read, insert and delete their own rows, and update none
    OwnerSend,    // signed-in callers insert their own rows and read none back later; nothing else
};

// The rows a member may read of a table every member reads (TableAccess::MemberRead): those whose column
// holds the value. An empty column: every row.
struct MemberVisible {
    QString column;
    QString value;
};

// A row that belongs to its user through a row of another table (a note's versions through the note): a
// client may only write a row whose column names a row of that table the client owns. The column is checked
// with the references (see ColumnSpec::references), and must also name a row that is there.
struct OwnedThrough {
    QString column;      // e.g. "note_id"
    QString parentTable; // e.g. "notes", whose primary key "id" the column refers to
};

// One table of the public schema as REST clients see it. Every name used in SQL comes from here.
struct TableSpec {
    QString name;
    QList<ColumnSpec> columns;
    QStringList primaryKey;
    QList<QStringList> uniqueKeys;
    QString ownerColumn;
    TableAccess access = TableAccess::Owner;
    OwnedThrough ownedThrough; // empty column: the owner column alone decides
    QList<EmbedSpec> children;
    // With TableAccess::OwnerAmend: the columns a client may change.
    QStringList clientUpdatable;
    // With TableAccess::MemberRead: the rows members see (published posts, not drafts).
    MemberVisible memberVisible;

    // The table a column names rows of: its declared reference, or the parent of ownedThrough; empty when
    // the column names no row.
    QString referencedTable(const ColumnSpec &spec) const
    {
        if (!spec.references.isEmpty())
            return spec.references;
        return spec.name == ownedThrough.column ? ownedThrough.parentTable : QString();
    }

    const ColumnSpec *column(const QString &columnName) const
    {
        for (const ColumnSpec &spec : columns) {
            if (spec.name == columnName)
                return &spec;
        }
        return nullptr;
    }
};

// Shorthands for writing table declarations.
inline ColumnSpec col(QString name, ColumnType type = ColumnType::Text, bool notNull = false)
{
    ColumnSpec spec;
    spec.name = std::move(name);
    spec.type = type;
    spec.notNull = notNull;
    return spec;
}
inline ColumnSpec idColumn(QString name = QStringLiteral("id"))
{
    ColumnSpec spec = col(std::move(name), ColumnType::Uuid, true);
    spec.defaultKind = ColumnDefault::NewUuid;
    return spec;
}
inline ColumnSpec ownerColumn(QString name = QStringLiteral("user_id"))
{
    ColumnSpec spec = col(std::move(name), ColumnType::Uuid, true);
    spec.defaultKind = ColumnDefault::Caller;
    return spec;
}
inline ColumnSpec createdAt(QString name = QStringLiteral("created_at"))
{
    ColumnSpec spec = col(std::move(name), ColumnType::Timestamp, true);
    spec.defaultKind = ColumnDefault::Now;
    return spec;
}
inline ColumnSpec updatedAt(QString name = QStringLiteral("updated_at"))
{
    ColumnSpec spec = col(std::move(name), ColumnType::Timestamp, true);
    spec.defaultKind = ColumnDefault::Now;
    spec.serverOwned = true;
    spec.touchOnUpdate = true;
    return spec;
}
inline ColumnSpec withDefault(ColumnSpec spec, QJsonValue value)
{
    spec.defaultKind = ColumnDefault::Constant;
    spec.constant = std::move(value);
    return spec;
}
inline ColumnSpec serverOwned(ColumnSpec spec)
{
    spec.serverOwned = true;
    return spec;
}
// A column naming a row of `table` by its id; see ColumnSpec::references.
inline ColumnSpec referenceTo(QString table, ColumnSpec spec)
{
    spec.references = std::move(table);
    return spec;
}

} // namespace corvella::backend
