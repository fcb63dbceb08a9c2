#include "domain/tasks/models/task.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

namespace corvella {

namespace {

std::optional<Timestamp> timeOf(const QJsonObject &row, const QString &key)
{
    const std::optional<QString> text = jsonread::optionalText(row, key, "Task");
    if (!text || text->isEmpty())
        return std::nullopt;
    const std::optional<Timestamp> parsed = Timestamp::tryParse(*text);
    if (!parsed)
        throw JsonFormatException(QStringLiteral("Task: unreadable %1").arg(key));
    return parsed;
}

} // namespace

bool Task::isAllDay() const
{
    if (!dueAt)
        return false;
    if (dueAllDay)
        return true;
    const QTime local = dueAt->toDateTime().toLocalTime().time();
    return local.hour() == 23 && local.minute() == 59;
}

Task Task::fromJson(const QJsonObject &row)
{
    Task task;
    const std::optional<QString> id = jsonread::optionalText(row, QStringLiteral("id"), "Task");
    const std::optional<QString> text = jsonread::optionalText(row, QStringLiteral("text"), "Task");
    if (!id || id->isEmpty() || !text)
        throw JsonFormatException(QStringLiteral("Task: id or text missing"));
    task.id = *id;
    task.text = *text;
    task.userId = jsonread::optionalText(row, QStringLiteral("user_id"), "Task").value_or(QString());
    task.noteId = jsonread::optionalText(row, QStringLiteral("note_id"), "Task");
    task.folderId = jsonread::optionalText(row, QStringLiteral("folder_id"), "Task");
    task.sourceItemId = jsonread::trimmedText(row, QStringLiteral("source_item_id"), "Task");
    task.source = jsonread::optionalText(row, QStringLiteral("source"), "Task").value_or(QStringLiteral("manual"));
    task.owner = jsonread::trimmedText(row, QStringLiteral("owner"), "Task");
    task.priority = jsonread::trimmedText(row, QStringLiteral("priority"), "Task");
    task.dueAt = timeOf(row, QStringLiteral("due_at"));
    const QJsonValue allDay = row.value(QStringLiteral("due_all_day"));
    if (!allDay.isUndefined() && !allDay.isNull() && !allDay.isBool())
        throw JsonFormatException(QStringLiteral("Task: due_all_day is not a boolean"));
    task.dueAllDay = allDay.toBool(false);
    task.completedAt = timeOf(row, QStringLiteral("completed_at"));
    return task;
}

QString normalizedTaskText(const QString &text)
{
    return text.simplified().toLower();
}

} // namespace corvella
