/*
 * Converts the sheet's draft to and from the map it closes with, and compares a draft with a
 * stored to-do. toMap() writes a missing owner or priority as an empty string, which fromMap()
 * reads back as none, so the round trip keeps them absent.
 */
#include "features/todos/sheet/todo_draft.h"

namespace corvella {

namespace {

std::optional<QString> draftTextOf(const QVariantMap &map, const QString &key)
{
    const QString value = map.value(key).toString().trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

bool TodoDraft::isBlank() const
{
    return text.trimmed().isEmpty() && !dueAt && !owner && !priority;
}

QVariantMap TodoDraft::toMap() const
{
    QVariantMap map{{QStringLiteral("text"), text},
                    {QStringLiteral("dueAllDay"), dueAllDay},
                    {QStringLiteral("clearDue"), clearDue},
                    {QStringLiteral("owner"), owner.value_or(QString())},
                    {QStringLiteral("priority"), priority.value_or(QString())}};
    // Left out rather than inserted as an invalid date; fromMap() reads the missing key as an
    // invalid QDateTime and so as no due date.
    if (dueAt)
        map.insert(QStringLiteral("dueAt"), *dueAt);
    return map;
}

TodoDraft TodoDraft::fromMap(const QVariantMap &map)
{
    TodoDraft draft;
    draft.text = map.value(QStringLiteral("text")).toString().trimmed();
    const QDateTime due = map.value(QStringLiteral("dueAt")).toDateTime();
    if (due.isValid())
        draft.dueAt = due;
    // The flag means nothing without a date, so it is dropped when the due date was missing or
    // invalid.
    draft.dueAllDay = draft.dueAt && map.value(QStringLiteral("dueAllDay")).toBool();
    draft.clearDue = map.value(QStringLiteral("clearDue")).toBool();
    draft.owner = draftTextOf(map, QStringLiteral("owner"));
    draft.priority = draftTextOf(map, QStringLiteral("priority"));
    return draft;
}

bool todoDraftDiffers(const Task &task, const TodoDraft &draft)
{
    if (draft.text.trimmed() != task.text.trimmed())
        return true;
    const std::optional<QDateTime> taskDue =
        task.dueAt ? std::optional<QDateTime>(task.dueAt->toDateTime()) : std::nullopt;
    // QDateTime compares moments, not wall-clock text, so 12:00 UTC equals 14:00 at UTC+2 and is
    // no change.
    if (taskDue.has_value() != draft.dueAt.has_value() || (taskDue && *taskDue != *draft.dueAt))
        return true;
    if (task.owner.value_or(QString()).trimmed() != draft.owner.value_or(QString()).trimmed())
        return true;
    return task.priority != draft.priority;
}

} // namespace corvella
