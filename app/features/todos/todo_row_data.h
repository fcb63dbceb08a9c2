#pragma once

#include "domain/tasks/models/task.h"

#include <QDateTime>
#include <QVariantMap>

namespace corvella {

// What a to-do row shows of a task, worked out once so that the row only lays it out: "text", "done", "owner",
// "priority", "priorityLabel", "dueLabel" (empty without a due date), "dueTone" ("overdue", "today" or
// "other"), "hasNote", "noteTitle" (trimmed, "Untitled note" when empty) and "id".
QVariantMap todoRowData(const Task &task, const QDateTime &now = QDateTime::currentDateTime());

} // namespace corvella
