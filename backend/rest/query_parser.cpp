/*
 * Turns the query string of a table request into a TableQuery, and a Range header into an offset
 * and limit, with no state kept between calls. parseTableQuery sorts each parameter by its key and
 * hands the value to parseSelect, parseOrderTerms, parseGroup or parseFilter. Selects and logic
 * groups are parsed recursively, so checkNesting has to run on their text before the first
 * recursive call. Splitting goes through splitTopLevel, which also refuses unbalanced text. The
 * size bounds are checked on the parsed result, and anything refused leaves as a thrown ApiError.
 * Names are checked for their form only.
 */
#include "rest/query.h"

#include <limits>

namespace corvella::backend {
namespace {

// Bounds on what one query string may ask for. They sit far above anything the app sends, and keep a
// crafted query from exhausting the stack, the CPU or the database's own expression limits.
constexpr int kMaxNesting = 16;        // parentheses: groups in and()/or(), embeds in select
// Sixteen open parentheses pass and the seventeenth is refused. The outer pair of an and=(...)
// value counts as one of them.
constexpr int kMaxFilterTerms = 200;   // column conditions across all filters of one request
// Used for two separate counts in parseTableQuery: the parameters of the request, and the
// conditions inside them. An in.(...) filter is one condition however long its list.
constexpr int kMaxInItems = 1000;      // values of one in.(...) list
constexpr int kMaxOrderTerms = 50;
constexpr int kMaxSelectItems = 200;   // columns and embeds across all levels of one select

// Carries the same status and code as syntaxError, so a client can tell the two apart only by the
// message.
ApiError limitError(const QString &what)
{
    return ApiError{400, QStringLiteral("PGRST100"), QStringLiteral("\"query too complex\" %1").arg(what)};
}

// Refuses text whose parentheses (outside double quotes) nest deeper than the bound. One linear pass, before
// any recursive parsing, so no input can deepen the recursion or make it quadratic.
void checkNesting(const QString &what, const QString &text)
{
    // Depth alone is judged here. A surplus ")" merely takes the count below zero; splitTopLevel
    // refuses it once the text is split.
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && quoted) {
            // Steps over the escaped character, so that \" inside quotes does not end the quoted
            // stretch. splitTopLevel follows the same rule; if the two differed, they would
            // disagree on which parentheses count.
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('(')) {
            if (++depth > kMaxNesting)
                throw limitError(QStringLiteral("%1 nests deeper than %2 levels").arg(what).arg(kMaxNesting));
        } else if (!quoted && c == QLatin1Char(')')) {
            --depth;
        }
    }
}

// Groups add nothing themselves: and(a.eq.1,or(b.eq.2,c.eq.3)) counts 3. The recursion is as deep
// as the groups, which checkNesting has bounded before they were built.
int countLeaves(const Condition &condition)
{
    if (condition.kind == Condition::Kind::Leaf)
        return 1;
    int count = 0;
    for (const Condition &child : condition.children)
        count += countLeaves(child);
    return count;
}

// An embed counts as one item plus its children: "id,notes(title,body)" gives 2 at the top and 2
// below, 4 in all.
int countItems(const QList<SelectItem> &items)
{
    int count = int(items.size());
    for (const SelectItem &item : items)
        count += countItems(item.children);
    return count;
}

// Matched exactly, in lower case. "not" is missing because parseFilter strips it before looking
// the operator up.
const QStringList kOperators{QStringLiteral("eq"), QStringLiteral("neq"), QStringLiteral("gt"), QStringLiteral("gte"),
                             QStringLiteral("lt"), QStringLiteral("lte"), QStringLiteral("like"), QStringLiteral("ilike"),
                             QStringLiteral("is"), QStringLiteral("in")};

// Splits at commas outside parentheses and double quotes.
QStringList splitTopLevel(const QString &text)
{
    // Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part.
    // Callers for which empty means "nothing" must test for that before the call.
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && quoted && i + 1 < text.size()) {
            // The backslash stays in the part, because a nested split and unquote still have to
            // see the escape.
            current += c;
            current += text.at(++i);
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        // Checked at each character, since "a)(b" closes before it opens yet ends at depth zero
        // and would pass the check after the loop.
        if (depth < 0)
            throw syntaxError(QStringLiteral("unbalanced parentheses in \"%1\"").arg(text));
        // Only the separating comma is dropped. Quotes and parentheses stay in the part, so
        // a,"b,c",d(e,f) splits into a then "b,c" then d(e,f).
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (depth != 0 || quoted)
        throw syntaxError(QStringLiteral("unbalanced parentheses or quotes in \"%1\"").arg(text));
    parts << current;
    return parts;
}

QString unquote(const QString &text)
{
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    // Text that is not wrapped in quotes comes back unchanged, backslashes included.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        QString inner = text.mid(1, text.size() - 2);
        inner.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        inner.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        return inner;
    }
    return text;
}

// Declared ahead because parseLogicItem and parseGroup call each other, one level of parentheses
// per round.
Condition parseGroup(const QString &name, const QString &body, bool negated);

// One item inside and(...)/or(...): a nested group or "column.[not.]op.operand".
Condition parseLogicItem(const QString &item)
{
    QString text = item.trimmed();
    bool negated = false;
    // This form negates a whole group. A single condition carries its "not." after the column, as
    // in "age.not.gt.5", and parseFilter reads it there.
    if (text.startsWith(QLatin1String("not.and(")) || text.startsWith(QLatin1String("not.or("))) {
        negated = true;
        text = text.mid(4);
    }
    for (const QString &name : {QStringLiteral("and"), QStringLiteral("or")}) {
        // The parentheses stay on the body, as parseGroup expects them: "or(a.eq.1,b.eq.2)" passes
        // on "(a.eq.1,b.eq.2)". An item such as "and(a.eq.1)x" falls through to the column path,
        // where "and(a" fails as a column name.
        if (text.startsWith(name + QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
            return parseGroup(name, text.mid(name.size()), negated);
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Covers both a missing dot and a leading one, which would leave the column empty.
    if (dot <= 0)
        throw syntaxError(QStringLiteral("failed to parse logic tree item \"%1\"").arg(item));
    return parseFilter(text.left(dot), text.mid(dot + 1));
}

Condition parseGroup(const QString &name, const QString &body, bool negated)
{
    // The shortest body allowed holds one character between its parentheses, so the empty group
    // "()" is refused.
    if (!body.startsWith(QLatin1Char('(')) || !body.endsWith(QLatin1Char(')')) || body.size() < 3)
        throw syntaxError(QStringLiteral("failed to parse logic tree (%1)").arg(body));
    Condition group;
    // Anything but "and" becomes Or, so callers must pass one of the two names with any "not."
    // already removed.
    group.kind = name == QLatin1String("and") ? Condition::Kind::And : Condition::Kind::Or;
    group.negated = negated;
    // With the outer pair removed, "(a.eq.1),(b.eq.2)" becomes "a.eq.1),(b.eq.2", which
    // splitTopLevel refuses because it closes first.
    for (const QString &item : splitTopLevel(body.mid(1, body.size() - 2)))
        group.children << parseLogicItem(item);
    return group;
}

bool isIdentifier(const QString &name)
{
    // Dots, quotes, spaces and parentheses all fail the test below, while letters and digits are
    // judged by Unicode, so accented letters pass.
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

} // namespace

// Both bounds are inclusive: "0-9" gives offset 0 and limit 10, and "5-5" a single row. "5-" gives
// offset 5 with the limit left at -1.
std::optional<RowRange> parseRangeHeader(const QByteArray &header)
{
    if (header.isEmpty())
        return std::nullopt;
    const ApiError unsatisfiable{416, QStringLiteral("PGRST103"), QStringLiteral("Requested range not satisfiable")};
    const QList<QByteArray> bounds = header.split('-');
    bool startOk = false;
    // value() yields an empty array for a missing bound instead of failing. "-5" splits into an
    // empty start and "5", so it is refused here.
    const qint64 start = bounds.value(0).trimmed().toLongLong(&startOk);
    if (!startOk || start < 0)
        throw unsatisfiable;
    RowRange range;
    range.offset = start;
    bool endOk = false;
    const qint64 end = bounds.value(1).trimmed().toLongLong(&endOk);
    if (endOk) {
        if (end < start)
            throw unsatisfiable;
        // "0-" followed by the largest number asks for every row; counting it as a size would overflow.
        range.limit = end - start == std::numeric_limits<qint64>::max() ? -1 : end - start + 1;
    }
    return range;
}

ApiError syntaxError(const QString &what)
{
    return ApiError{400, QStringLiteral("PGRST100"), QStringLiteral("\"failed to parse filter\" %1").arg(what)};
}

// For a value of not.in.(a,"b,c") the result is negated, with the operator "in" and the two list
// entries a and b,c.
Condition parseFilter(const QString &column, const QString &value)
{
    Condition leaf;
    leaf.column = column;
    QString rest = value;
    // Only one "not." is taken off. In "not.not.eq.1" the second is then read as the operator and
    // refused.
    if (rest.startsWith(QLatin1String("not."))) {
        leaf.negated = true;
        rest = rest.mid(4);
    }
    // Only the first dot separates, so the operand may contain more: "eq.3.14" compares with 3.14.
    // "eq." passes with an empty operand, while "eq" without a dot is refused.
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    leaf.op = dot < 0 ? rest : rest.left(dot);
    if (dot < 0 || !kOperators.contains(leaf.op))
        throw syntaxError(QStringLiteral("(%1=%2)").arg(column, value));
    const QString operand = rest.mid(dot + 1);
    if (leaf.op == QLatin1String("in")) {
        if (!operand.startsWith(QLatin1Char('(')) || !operand.endsWith(QLatin1Char(')')))
            throw syntaxError(QStringLiteral("(%1=%2): in needs a list in parentheses").arg(column, value));
        const QString inner = operand.mid(1, operand.size() - 2);
        // "in.()" must give an empty list. Without this test splitTopLevel would return one empty
        // part, and the list would hold an empty string.
        if (!inner.isEmpty()) {
            const QStringList items = splitTopLevel(inner);
            if (items.size() > kMaxInItems)
                throw limitError(QStringLiteral("(%1): in takes at most %2 values").arg(column).arg(kMaxInItems));
            // Trimming comes before unquoting, so blanks around an item go while blanks inside its
            // quotes stay.
            for (const QString &item : items)
                leaf.list << unquote(item.trimmed());
        }
    } else if (leaf.op == QLatin1String("is")) {
        const QString lowered = operand.toLower();
        if (lowered != QLatin1String("null") && lowered != QLatin1String("true") && lowered != QLatin1String("false")
            && lowered != QLatin1String("unknown"))
            throw syntaxError(QStringLiteral("(%1=%2): is takes null, true, false or unknown").arg(column, value));
        // Stored in lower case, so "is.NULL" and "is.null" give the same condition.
        leaf.operand = lowered;
    } else {
        leaf.operand = unquote(operand);
    }
    if (!isIdentifier(leaf.column))
        throw syntaxError(QStringLiteral("(%1=%2): bad column name").arg(column, value));
    return leaf;
}

namespace {

QList<SelectItem> parseSelectLevel(const QString &text)
{
    QList<SelectItem> items;
    // Lets an embed without columns, "notes()", through with no children.
    if (text.trimmed().isEmpty())
        return items;
    for (QString part : splitTopLevel(text)) {
        part = part.trimmed();
        SelectItem item;
        // Alias, cast and hint are looked for only before the first parenthesis, so those of the
        // children are left to the recursive call. "n:notes!inner(t:title)" gives alias n, embed
        // notes, inner set, and a child title with alias t.
        const qsizetype paren = part.indexOf(QLatin1Char('('));
        QString head = paren < 0 ? part : part.left(paren);
        const qsizetype colon = head.indexOf(QLatin1Char(':'));
        // A double colon is a cast, not an alias: "id::text" has none, while "a:id::text" has the
        // alias a and leaves "id::text" for the step below.
        if (colon > 0 && head.mid(colon, 2) != QLatin1String("::")) {
            item.alias = head.left(colon);
            head = head.mid(colon + 1);
        }
        // The cast is accepted but dropped; SelectItem has no place for it, so "price::text"
        // selects plain price.
        const qsizetype cast = head.indexOf(QLatin1String("::"));
        if (cast > 0)
            head = head.left(cast);
        if (paren >= 0) {
            if (!part.endsWith(QLatin1Char(')')))
                throw syntaxError(QStringLiteral("select: unbalanced embed \"%1\"").arg(part));
            const qsizetype bang = head.indexOf(QLatin1Char('!'));
            item.embed = bang < 0 ? head : head.left(bang);
            const QString hint = bang < 0 ? QString() : head.mid(bang + 1);
            if (hint == QLatin1String("inner"))
                item.inner = true;
            else if (!hint.isEmpty() && hint != QLatin1String("left"))
                throw syntaxError(QStringLiteral("select: unsupported embed hint \"%1\"").arg(hint));
            // Leaves out both parentheses: in "notes(id)" the parenthesis is at 5 and the size is
            // 9, so two characters are taken from 6. It calls itself rather than parseSelect,
            // whose checks already cover the whole text.
            item.children = parseSelectLevel(part.mid(paren + 1, part.size() - paren - 2));
            if (!isIdentifier(item.embed))
                throw syntaxError(QStringLiteral("select: bad embed name \"%1\"").arg(item.embed));
        } else {
            item.column = head;
            // An empty part, as in "id,,title", is refused here too, because an empty name is no
            // identifier.
            if (item.column != QLatin1String("*") && !isIdentifier(item.column))
                throw syntaxError(QStringLiteral("select: bad column name \"%1\"").arg(head));
        }
        if (!item.alias.isEmpty() && !isIdentifier(item.alias))
            throw syntaxError(QStringLiteral("select: bad alias \"%1\"").arg(item.alias));
        items << item;
    }
    return items;
}

} // namespace

QList<SelectItem> parseSelect(const QString &text)
{
    checkNesting(QStringLiteral("select"), text);
    QList<SelectItem> items = parseSelectLevel(text);
    if (countItems(items) > kMaxSelectItems)
        throw limitError(QStringLiteral("select names more than %1 columns and embeds").arg(kMaxSelectItems));
    return items;
}

namespace {

// The terms of an order= value ("column.desc.nullslast,other"), counted with those already taken.
QList<OrderTerm> parseOrderTerms(const QString &value, int alreadyTaken)
{
    // Empty terms are skipped here, unlike in a select list, so a trailing comma does no harm.
    const QStringList terms = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (alreadyTaken + terms.size() > kMaxOrderTerms)
        throw limitError(QStringLiteral("order takes at most %1 terms").arg(kMaxOrderTerms));
    QList<OrderTerm> parsed;
    for (const QString &term : terms) {
        const QStringList parts = term.trimmed().split(QLatin1Char('.'));
        OrderTerm order{parts.first()};
        // Tells an explicit "nullslast" from no word on nulls, as both leave nullsFirst false.
        // "a.desc" ends with nulls first, "a.desc.nullslast" with nulls last.
        bool nullsGiven = false;
        for (const QString &modifier : parts.mid(1)) {
            if (modifier == QLatin1String("desc"))
                order.descending = true;
            else if (modifier == QLatin1String("nullsfirst"))
                order.nullsFirst = nullsGiven = true;
            else if (modifier == QLatin1String("nullslast"))
                nullsGiven = true, order.nullsFirst = false;
            else if (modifier != QLatin1String("asc"))
                throw syntaxError(QStringLiteral("order: unknown modifier \"%1\"").arg(modifier));
        }
        if (!nullsGiven)
            order.nullsFirst = order.descending; // the database's default
        if (!isIdentifier(order.column))
            throw syntaxError(QStringLiteral("order: bad column \"%1\"").arg(order.column));
        parsed << order;
    }
    return parsed;
}

} // namespace

// Repeated filters and order terms add up, while a repeated select, limit, offset, on_conflict or
// columns replaces the earlier one. The order of the branches matters: "notes.order" and "not.or"
// contain a dot and must be recognised before the branch that takes dotted keys for filters on an
// embed.
TableQuery parseTableQuery(const QList<QPair<QString, QString>> &query)
{
    TableQuery result;
    int terms = 0;
    for (const auto &[key, value] : query) {
        if (key == QLatin1String("select")) {
            result.select = parseSelect(value);
        } else if (key == QLatin1String("order")) {
            result.order << parseOrderTerms(value, int(result.order.size()));
        } else if (key.endsWith(QLatin1String(".order")) && key.count(QLatin1Char('.')) == 1) {
            const QString embed = key.section(QLatin1Char('.'), 0, 0);
            // The bound on order terms applies to each child table separately. value() reads the
            // present count without adding an entry.
            result.embedOrders[embed] << parseOrderTerms(value, int(result.embedOrders.value(embed).size()));
        } else if (key == QLatin1String("limit") || key == QLatin1String("offset")) {
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            if (!ok || number < 0)
                throw syntaxError(QStringLiteral("%1 must be a whole number").arg(key));
            (key == QLatin1String("limit") ? result.limit : result.offset) = number;
        } else if (key == QLatin1String("on_conflict")) {
            result.onConflict = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (key == QLatin1String("columns")) {
            // Names may arrive quoted: "title", "body" in quotes becomes title and body.
            result.columns = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString &column : result.columns)
                column = column.trimmed().remove(QLatin1Char('"'));
        } else if (key == QLatin1String("and") || key == QLatin1String("or") || key == QLatin1String("not.and")
                   || key == QLatin1String("not.or")) {
            const bool negated = key.startsWith(QLatin1String("not."));
            // Must come before parseGroup, which recurses once per level of the value.
            checkNesting(key, value);
            result.filters << parseGroup(negated ? key.mid(4) : key, value, negated);
        } else if (key.contains(QLatin1Char('.'))) {
            const QString embed = key.section(QLatin1Char('.'), 0, 0);
            // Takes everything after the first dot, so a key with two dots leaves a dot in the
            // column and parseFilter refuses it.
            const QString column = key.section(QLatin1Char('.'), 1);
            result.embedFilters[embed] << parseFilter(column, value);
        } else {
            // Any key not recognised above is taken for a column, so an unknown parameter fails in
            // parseFilter unless its value reads as a filter.
            result.filters << parseFilter(key, value);
        }
        // Counts every parameter, select and limit included: 200 pass and the next one is refused.
        if (++terms > kMaxFilterTerms)
            throw limitError(QStringLiteral("more than %1 query parameters").arg(kMaxFilterTerms));
    }
    // Needed besides the parameter count, because a single or=(...) is one parameter but may hold
    // hundreds of conditions.
    int leaves = 0;
    for (const Condition &filter : std::as_const(result.filters))
        leaves += countLeaves(filter);
    for (const QList<Condition> &filters : std::as_const(result.embedFilters))
        leaves += int(filters.size());
    if (leaves > kMaxFilterTerms)
        throw limitError(QStringLiteral("more than %1 filter conditions").arg(kMaxFilterTerms));
    return result;
}

} // namespace corvella::backend
