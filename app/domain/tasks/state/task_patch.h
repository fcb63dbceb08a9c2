#pragma once

#include "domain/tasks/models/task.h"
#include "domain/tasks/state/tasks_notifier.h"

#include <QJsonObject>
#include <QString>

namespace corvella {

// The columns an edit writes, and the to-do as it reads once they are written.
struct TaskPatch
{
    QJsonObject columns;
    Task changed;
};

// Compares with the task as passed: a new text counts when it is not blank and differs once trimmed; a due
// time counts whenever one is given; an owner when it differs once trimmed (a blank one clears); a priority
// when it differs. Clearing always counts.
TaskPatch taskPatchOf(const Task &task, const QString &text, const TaskChanges &changes);

// The row of a to-do typed by hand.
QJsonObject manualTaskRow(const QString &userId, const QString &text, const ManualTask &details);

} // namespace corvella
