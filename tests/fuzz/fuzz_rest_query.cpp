// The stand-in's PostgREST query reader: the query string of a table request (select with embeds, filters,
// or/and groups, in lists, order) and its Range header, and the WHERE clause it becomes. Whatever the input,
// every value must reach the database as a bound parameter, never as SQL text.

#include "fuzz_support.h"
#include "rest/query.h"
#include "rest/sql_where.h"
#include "schema/migration.h"

#include <QUrl>

using namespace corvella::backend;

namespace {

const TableSpec &notesTable()
{
    static const TableSpec table = [] {
        for (const Migration &migration : allMigrations())
            for (const TableSpec &spec : migration.tables)
                if (spec.name == QLatin1String("notes"))
                    return spec;
        std::abort();
    }();
    return table;
}

// The query string as the HTTP reader splits and decodes it.
QList<QPair<QString, QString>> queryItems(const QByteArray &raw)
{
    auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QUrl::fromPercentEncoding(part);
    };
    QList<QPair<QString, QString>> items;
    for (const QByteArray &item : raw.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf('=');
        items.append({decode(eq < 0 ? item : item.left(eq)), eq < 0 ? QString() : decode(item.mid(eq + 1))});
    }
    return items;
}

// The clause holds no text of the input: only quoted column names, operators and one "?" per value.
void requireBound(const SqlWhere &where)
{
    QString sql = where.sql();
    sql.remove(QStringLiteral(" ESCAPE '\\'"));
    corvella::fuzz::require(!sql.contains(QLatin1Char('\'')), "no quoted text in the clause");
    corvella::fuzz::require(sql.count(QLatin1Char('?')) == where.values().size(), "one placeholder per value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first line is the Range header, the rest the query string.
    const QByteArray input = corvella::fuzz::bytes(data, size);
    const qsizetype newline = input.indexOf('\n');
    const QByteArray range = newline < 0 ? QByteArray() : input.left(newline);
    const QByteArray query = newline < 0 ? input : input.mid(newline + 1);

    try {
        const std::optional<RowRange> rows = parseRangeHeader(range);
        if (rows)
            corvella::fuzz::require(rows->offset >= 0 && rows->limit >= -1 && rows->limit != 0, "a range of rows");
    } catch (const ApiError &error) {
        corvella::fuzz::require(error.status == 416, "a refused range answers 416");
    }

    try {
        const TableQuery parsed = parseTableQuery(queryItems(query));
        SqlWhere where(notesTable(), QStringLiteral("t"));
        for (const Condition &condition : parsed.filters)
            where.add(condition);
        for (const OrderTerm &term : parsed.order)
            where.column(term.column);
        requireBound(where);
        for (const QList<Condition> &conditions : parsed.embedFilters) {
            SqlWhere child(notesTable(), QStringLiteral("c"));
            for (const Condition &condition : conditions)
                child.add(condition);
            requireBound(child);
        }
    } catch (const ApiError &error) {
        corvella::fuzz::require(error.status >= 400 && error.status < 500, "bad input is the client's error");
    }
    return 0;
}
