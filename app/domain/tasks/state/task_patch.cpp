/*
 * Turns an edit or a typed to-do into the JSON columns to write. taskPatchOf() fills two things
 * side by side, the columns and a copy of the task with the same changes, so each branch that sets
 * one must set the other. The caller treats empty columns as nothing to write.
 */
#include "domain/tasks/state/task_patch.h"

namespace corvella {

namespace {

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

void patchOwner(TaskPatch &patch, const Task &task, const TaskChanges &changes)
{
    if (changes.clearOwner) {
        patch.columns.insert(QStringLiteral("owner"), QJsonValue::Null);
        patch.changed.owner.reset();
        return;
    }
    if (!changes.owner)
        return;
    const QString owner = changes.owner->trimmed();
    // Both sides are compared with a missing owner as empty text, so blank input for a task
    // without an owner writes nothing, while blank input over "Legal" writes null.
    if (owner == task.owner.value_or(QString()))
        return;
    const std::optional<QString> value = owner.isEmpty() ? std::nullopt : std::optional<QString>(owner);
    patch.columns.insert(QStringLiteral("owner"), textOrNull(value));
    patch.changed.owner = value;
}

} // namespace

TaskPatch taskPatchOf(const Task &task, const QString &text, const TaskChanges &changes)
{
    // Starts as the whole task, so fields the edit leaves alone reach the lists unchanged.
    TaskPatch patch{{}, task};
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed != task.text) {
        patch.columns.insert(QStringLiteral("text"), trimmed);
        patch.changed.text = trimmed;
    }
    // Clearing wins when a new time is given as well, and due_all_day goes back to false with it.
    if (changes.clearDue) {
        patch.columns.insert(QStringLiteral("due_at"), QJsonValue::Null);
        patch.columns.insert(QStringLiteral("due_all_day"), false);
        patch.changed.dueAt.reset();
        patch.changed.dueAllDay = false;
    } else if (changes.dueAt) {
        const bool allDay = changes.dueAllDay.value_or(false);
        patch.columns.insert(QStringLiteral("due_at"), changes.dueAt->toIsoString());
        patch.columns.insert(QStringLiteral("due_all_day"), allDay);
        patch.changed.dueAt = changes.dueAt;
        patch.changed.dueAllDay = allDay;
    }
    patchOwner(patch, task, changes);
    if (changes.clearPriority) {
        patch.columns.insert(QStringLiteral("priority"), QJsonValue::Null);
        patch.changed.priority.reset();
    } else if (changes.priority && changes.priority != task.priority) {
        patch.columns.insert(QStringLiteral("priority"), *changes.priority);
        patch.changed.priority = changes.priority;
    }
    return patch;
}

QJsonObject manualTaskRow(const QString &userId, const QString &text, const ManualTask &details)
{
    QJsonObject row{{"user_id", userId}, {"source", "manual"}, {"text", text}};
    // due_all_day goes in only beside due_at, so an all-day flag without a time is dropped.
    if (details.dueAt) {
        row.insert(QStringLiteral("due_at"), details.dueAt->toIsoString());
        row.insert(QStringLiteral("due_all_day"), details.dueAllDay);
    }
    const QString owner = details.owner.value_or(QString()).trimmed();
    if (!owner.isEmpty())
        row.insert(QStringLiteral("owner"), owner);
    if (details.priority)
        row.insert(QStringLiteral("priority"), *details.priority);
    return row;
}

} // namespace corvella
