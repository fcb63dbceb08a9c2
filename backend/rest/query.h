#pragma once

#include "core/registries.h"
#include "schema/table_spec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella::backend {

struct BackendContext;

// One filter or a logical group of filters, as written in the query string.
struct Condition {
    enum class Kind { Leaf, And, Or };
    Kind kind = Kind::Leaf;
    bool negated = false;
    QString column;
    QString op;       // eq, neq, gt, gte, lt, lte, like, ilike, is, in
    QString operand;  // for every operator but "in"
    QStringList list; // for "in"
    QList<Condition> children;
};

// A select list: plain columns (with optional aliases) and embedded child tables.
struct SelectItem {
    QString alias;
    QString column;  // empty for an embed
    QString embed;   // child table name
    bool inner = false;
    QList<SelectItem> children;
};

struct OrderTerm {
    QString column;
    bool descending = false;
    bool nullsFirst = false;
};

// Everything the query string of a table request says.
struct TableQuery {
    QList<SelectItem> select; // empty means "*"
    QList<Condition> filters; // joined by AND
    QHash<QString, QList<Condition>> embedFilters; // "child.column=..." keyed by child table
    QList<OrderTerm> order;
    QHash<QString, QList<OrderTerm>> embedOrders; // "child.order=..." keyed by child table
    qint64 limit = -1;
    qint64 offset = 0;
    QStringList onConflict;
    QStringList columns;
};

// Parses the query string; throws ApiError (PGRST100) on bad syntax. Names are checked later, against the
// table's declaration.
TableQuery parseTableQuery(const QList<QPair<QString, QString>> &query);
QList<SelectItem> parseSelect(const QString &text);
Condition parseFilter(const QString &column, const QString &value);

ApiError syntaxError(const QString &what);

// The rows a "Range: <first>-[<last>]" header asks for: from the offset, at most limit rows (-1: no limit).
struct RowRange {
    qint64 offset = 0;
    qint64 limit = -1;
};
// None for an empty header; throws ApiError (416, PGRST103) for a range that cannot be satisfied.
std::optional<RowRange> parseRangeHeader(const QByteArray &header);

} // namespace corvella::backend
