/*
 * Builds to-dos from backend rows and answers questions about their due times. fromJson reads a
 * row through small helpers that either tolerate a bad value or throw. The due state is not
 * stored: isAllDay, isOverdue and isDueToday work it out from the due and completion times on each
 * call, in the local time zone, and compareUrgency orders two to-dos by those answers.
 */
#include "domain/tasks/models/task.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

namespace corvella {

namespace {

// An optional text column; anything that is not text reads as none, as a missing column does.
std::optional<QString> lenientText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<Timestamp> lenientTime(const QJsonObject &row, const QString &key)
{
    const std::optional<QString> text = lenientText(row, key);
    return text ? Timestamp::tryParse(*text) : std::nullopt;
}

QString requiredText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    // An empty string is refused just like a missing or non-text value.
    if (!value.isString() || value.toString().isEmpty())
        throw JsonFormatException(QStringLiteral("Task: %1 is not text").arg(key));
    return value.toString();
}

int urgencyClass(const Task &task, const QDateTime &now)
{
    // Overdue is asked first because a to-do can be both: due today at 9:00 and still open at
    // 10:00, it gets class 0, not 1.
    if (task.isOverdue(now))
        return 0;
    return task.isDueToday(now) ? 1 : 2;
}

} // namespace

bool Task::isAllDay() const
{
    if (!dueAt)
        return false;
    if (dueAllDay)
        return true;
    const QTime local = dueAt->toDateTime().toLocalTime().time();
    // Seconds do not count, so 23:59:30 marks a whole day too. The hour is the local one, so the
    // same moment can read as a whole day in one time zone and as a plain time in another.
    return local.hour() == 23 && local.minute() == 59;
}

bool Task::isOverdue(const QDateTime &now) const
{
    if (!dueAt || isDone())
        return false;
    const QDateTime due = dueAt->toDateTime().toLocalTime();
    // Compares dates, not moments: due 7 March at noon, the to-do is not overdue on 7 March at
    // 18:00 but is from 8 March at 00:00.
    if (isAllDay())
        return now.toLocalTime().date() > due.date();
    // Compares moments, so the time zone of now does not matter; a to-do due exactly now is not
    // yet overdue.
    return due < now;
}

bool Task::isDueToday(const QDateTime &now) const
{
    return dueAt && dueAt->toDateTime().toLocalTime().date() == now.toLocalTime().date();
}

int Task::compareUrgency(const Task &a, const Task &b, const QDateTime &now)
{
    // Both to-dos are judged against one moment. A sort should pass the same now to every
    // comparison, since the default reads the clock on each call and a to-do could change class
    // midway.
    const int classA = urgencyClass(a, now);
    const int classB = urgencyClass(b, now);
    if (classA != classB)
        return classA - classB;
    // Classes 0 and 1 both imply a due time, so the two null checks merely guard the comparison
    // below. Class 2 ties even when the due times differ.
    if (classA == 2 || !a.dueAt || !b.dueAt || *a.dueAt == *b.dueAt)
        return 0;
    return *a.dueAt < *b.dueAt ? -1 : 1;
}

Task Task::copyWith(std::optional<Timestamp> completedAt, bool clearCompletedAt) const
{
    Task copy = *this;
    if (clearCompletedAt)
        copy.completedAt.reset();
    else if (completedAt)
        copy.completedAt = completedAt;
    return copy;
}

Task Task::fromJson(const QJsonObject &row)
{
    Task task;
    task.id = requiredText(row, QStringLiteral("id"));
    task.userId = requiredText(row, QStringLiteral("user_id"));
    task.noteId = lenientText(row, QStringLiteral("note_id"));
    task.folderId = lenientText(row, QStringLiteral("folder_id"));
    // The default covers a missing or non-text source; an empty string is text and stays empty.
    task.source = lenientText(row, QStringLiteral("source")).value_or(QStringLiteral("manual"));
    task.sourceItemId = jsonread::trimmedTextIfAny(row, QStringLiteral("source_item_id"));
    task.text = lenientText(row, QStringLiteral("text")).value_or(QString());
    task.owner = jsonread::trimmedTextIfAny(row, QStringLiteral("owner"));
    task.priority = jsonread::trimmedTextIfAny(row, QStringLiteral("priority"));
    task.dueAt = lenientTime(row, QStringLiteral("due_at"));
    const QJsonValue allDay = row.value(QStringLiteral("due_all_day"));
    // Absent and null pass and mean false. A number 1 or the text "true" throws here, because
    // toBool below would quietly read either as false.
    if (!allDay.isUndefined() && !allDay.isNull() && !allDay.isBool())
        throw JsonFormatException(QStringLiteral("Task: due_all_day is not a boolean"));
    task.dueAllDay = allDay.toBool(false);
    task.completedAt = lenientTime(row, QStringLiteral("completed_at"));
    task.createdAt = lenientTime(row, QStringLiteral("created_at")).value_or(Timestamp::now());
    const QJsonValue note = row.value(QStringLiteral("notes"));
    // The note's title comes as a nested object; with null or another type there, the title stays
    // unset.
    if (note.isObject())
        task.noteTitle = lenientText(note.toObject(), QStringLiteral("title"));
    return task;
}

} // namespace corvella
