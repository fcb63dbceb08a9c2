/*
 * Decides what becomes of a queued note edit that clashes with the server's row, and builds the
 * extra row for keeping both versions. settleNoteConflict compares the queued columns with the
 * server's and picks an outcome; conflictCopyRow merges the two into a copy, queued values first.
 * The copy's id comes from deterministicId, so the same note and base give the same id however
 * often the copy is built.
 */
#include "domain/notes/outbox/note_conflicts.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QStringList>
#include <QUuid>

namespace corvella {
namespace {

// The columns whose change is the user's content: a conflict on them keeps both versions.
const QStringList &contentColumns()
{
    static const QStringList columns{QStringLiteral("original_text"), QStringLiteral("refined_text"), QStringLiteral("title"),
                                     QStringLiteral("summary"),       QStringLiteral("extractions"),  QStringLiteral("outline")};
    return columns;
}

// Whether a server value and a queued value of one column are the same: the server may write times and
// ids in its own canonical form.
bool sameColumnValue(const QJsonValue &server, const QJsonValue &queued)
{
    if (server == queued)
        return true;
    if (!server.isString() || !queued.isString())
        return false;
    const QString a = server.toString();
    const QString b = queued.toString();
    const QUuid uuidA = QUuid::fromString(a);
    // Text that is not an id parses to the null UUID, so without the null test two unrelated texts
    // would compare as equal.
    if (!uuidA.isNull() && uuidA == QUuid::fromString(b))
        return true;
    const QDateTime timeA = QDateTime::fromString(a, Qt::ISODateWithMs);
    const QDateTime timeB = QDateTime::fromString(b, Qt::ISODateWithMs);
    // QDateTime compares instants, so 10:00Z and 12:00+02:00 on the same day are equal.
    return timeA.isValid() && timeB.isValid() && timeA == timeB;
}

// JSON null and a missing value fall through to the second choice, but an empty string counts as
// text, so a queued empty text stays empty.
QString textOr(const QJsonValue &first, const QJsonValue &second)
{
    if (first.isString())
        return first.toString();
    if (second.isString())
        return second.toString();
    return {};
}

} // namespace

NoteConflictOutcome settleNoteConflict(const QJsonObject &serverRow, const QJsonObject &columns)
{
    bool allEqual = true;
    for (auto it = columns.begin(); it != columns.end() && allEqual; ++it) {
        if (it.key() == QLatin1String("updated_at"))
            continue;
        // A column the server row lacks counts as different. An edit that holds nothing besides
        // updated_at ends as alreadyApplied.
        allEqual = serverRow.contains(it.key()) && sameColumnValue(serverRow.value(it.key()), it.value());
    }
    if (allEqual)
        return NoteConflictOutcome::alreadyApplied;
    // Content is tested before filing, so an edit of both title and folder_id gives keepBoth.
    for (const QString &column : contentColumns()) {
        if (columns.contains(column))
            return NoteConflictOutcome::keepBoth;
    }
    if (columns.contains(QStringLiteral("folder_id")))
        return NoteConflictOutcome::keepFiling;
    return NoteConflictOutcome::serverWins;
}

QString deterministicId(const QString &text)
{
    const QString h = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    // Shapes the 32 hex digits as a UUID of 8-4-4-4-12: digits 12 and 16, counted from 0, give way
    // to the fixed version digit 4 and variant digit 8.
    return h.mid(0, 8) + QLatin1Char('-') + h.mid(8, 4) + QStringLiteral("-4") + h.mid(13, 3) + QStringLiteral("-8")
           + h.mid(17, 3) + QLatin1Char('-') + h.mid(20, 12);
}

QJsonObject conflictCopyRow(const QString &noteId, const std::optional<QString> &base, const QJsonObject &serverRow,
                            const QJsonObject &columns, const QString &titleSuffix)
{
    const QString id = deterministicId(QStringLiteral("conflict|") + noteId + QLatin1Char('|') + base.value_or(QStringLiteral("null")));
    const QString title = textOr(columns.value(QStringLiteral("title")), serverRow.value(QStringLiteral("title")));
    QJsonObject copy{
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), serverRow.value(QStringLiteral("user_id"))},
        {QStringLiteral("title"), (title + titleSuffix).trimmed()},
        {QStringLiteral("original_text"),
         textOr(columns.value(QStringLiteral("original_text")), serverRow.value(QStringLiteral("original_text")))},
        {QStringLiteral("refined_text"), textOr(columns.value(QStringLiteral("refined_text")), serverRow.value(QStringLiteral("refined_text")))},
        {QStringLiteral("language"), serverRow.value(QStringLiteral("language"))},
        {QStringLiteral("style_id"), serverRow.value(QStringLiteral("style_id"))},
        {QStringLiteral("style_name"), serverRow.value(QStringLiteral("style_name"))},
    };
    // The copy is where the user's change survives, so an edited overview goes with it.
    for (const char *column : {"summary", "extractions", "outline"}) {
        const QString key = QLatin1String(column);
        // A queued null is copied too, while an overview column that was not queued is left off
        // instead of being filled from the server.
        if (columns.contains(key))
            copy.insert(key, columns.value(key));
    }
    for (auto it = copy.begin(); it != copy.end();) {
        if (it.value().isUndefined())
            it = copy.erase(it);
        else
            ++it;
    }
    return copy;
}

} // namespace corvella
