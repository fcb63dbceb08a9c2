/*
 * Works out how the kept open and completed lists look after a to-do is inserted, updated or
 * removed. The functions do no storage of their own: each takes an entry, normalizes it and
 * returns a new object, leaving the argument unchanged. Whether a row belongs to the open or the
 * completed list follows from its "completed_at" value.
 */
#include "domain/tasks/data/task_lists_cache.h"

namespace corvella::task_lists_cache {

namespace {

const QString kOpen = QStringLiteral("open");
const QString kCompleted = QStringLiteral("completed");

QJsonArray objectsOf(const QJsonValue &value)
{
    QJsonArray rows;
    // toArray() gives an empty array for a missing or non-array value, so a damaged entry yields
    // no rows instead of an error.
    for (const QJsonValue &row : value.toArray()) {
        if (row.isObject())
            rows.append(row);
    }
    return rows;
}

qsizetype indexOfId(const QJsonArray &rows, const QString &id)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(QStringLiteral("id")).toString() == id)
            return i;
    }
    return -1;
}

QJsonArray withoutId(const QJsonArray &rows, const QString &id)
{
    QJsonArray kept;
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(QStringLiteral("id")).toString() != id)
            kept.append(row);
    }
    return kept;
}

} // namespace

QString key(const QString &userId)
{
    return QStringLiteral("tasks_") + userId;
}

QJsonObject normalized(const QJsonObject &entry)
{
    // The result has exactly these two keys; anything else in the entry is dropped.
    return {{kOpen, objectsOf(entry.value(kOpen))}, {kCompleted, objectsOf(entry.value(kCompleted))}};
}

QJsonObject withInserted(const QJsonObject &entry, const QJsonObject &row)
{
    QJsonObject lists = normalized(entry);
    QJsonArray open = lists.value(kOpen).toArray();
    open.prepend(row);
    lists.insert(kOpen, open);
    return lists;
}

QJsonObject withUpdated(const QJsonObject &entry, const QString &id, const QJsonObject &patch)
{
    QJsonObject lists = normalized(entry);
    QString from = kOpen;
    qsizetype index = indexOfId(lists.value(kOpen).toArray(), id);
    if (index < 0) {
        from = kCompleted;
        index = indexOfId(lists.value(kCompleted).toArray(), id);
    }
    if (index < 0)
        return lists;
    QJsonArray source = lists.value(from).toArray();
    QJsonObject row = source.at(index).toObject();
    // Columns the patch does not name keep their values, and a null in the patch is stored as
    // null, which the test below relies on.
    for (auto it = patch.begin(); it != patch.end(); ++it)
        row.insert(it.key(), it.value());
    const QJsonValue completedAt = row.value(QStringLiteral("completed_at"));
    // With open [A, B] and completed [C], setting a time on B gives open [A] and completed [B, C].
    // Setting it back to null gives open [B, A] and completed [C].
    const QString to = completedAt.isUndefined() || completedAt.isNull() ? kOpen : kCompleted;
    if (to == from) {
        source.replace(index, row);
        lists.insert(from, source);
        return lists;
    }
    source.removeAt(index);
    QJsonArray target = lists.value(to).toArray();
    target.prepend(row);
    lists.insert(from, source);
    lists.insert(to, target);
    return lists;
}

QJsonObject withRemoved(const QJsonObject &entry, const QString &id)
{
    const QJsonObject lists = normalized(entry);
    return {{kOpen, withoutId(lists.value(kOpen).toArray(), id)},
            {kCompleted, withoutId(lists.value(kCompleted).toArray(), id)}};
}

} // namespace corvella::task_lists_cache
