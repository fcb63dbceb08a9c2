#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace corvella {

// The to-do lists kept on this device under "tasks_<user id>": {"open": rows, "completed": rows}, each row
// as the list read returned it. The changes a to-do queued offline makes to them.
namespace task_lists_cache {

QString key(const QString &userId);

// Both lists as the entry holds them; a missing list, or a row that is not an object, reads as absent.
QJsonObject normalized(const QJsonObject &entry);

// A to-do made offline, on top of the open list.
QJsonObject withInserted(const QJsonObject &entry, const QJsonObject &row);
// The patch merged into the first row of the id (open first, then completed). The row stays in place when its
// completion state keeps it in its list, else it moves to the top of the other. An unknown id changes nothing.
QJsonObject withUpdated(const QJsonObject &entry, const QString &id, const QJsonObject &patch);
// Every row of the id gone from both lists.
QJsonObject withRemoved(const QJsonObject &entry, const QString &id);

} // namespace task_lists_cache

} // namespace corvella
