/*
 * Flattens a task into a map of ready-made texts and flags, so that QML needs no optional values
 * or date sums. The due label and its tone are worked out from the same moment, so they cannot
 * disagree about the day.
 */
#include "features/todos/todo_row_data.h"

#include "core/l10n/app_localizations.h"
#include "domain/tasks/presentation/due_label.h"

namespace corvella {

namespace {

QString dueToneOf(const Task &task, const QDateTime &now)
{
    // Overdue is tested first, so a to-do due earlier today that counts as both is toned
    // "overdue".
    if (task.isOverdue(now))
        return QStringLiteral("overdue");
    return task.isDueToday(now) ? QStringLiteral("today") : QStringLiteral("other");
}

} // namespace

QVariantMap todoRowData(const Task &task, const QDateTime &now)
{
    const QString priority = task.priority.value_or(QString());
    // Trimmed before the empty test below, so a title of spaces counts as untitled. The fallback
    // is filled in even for a to-do without a note; "hasNote" tells whether there is one.
    const QString title = task.noteTitle.value_or(QString()).trimmed();
    return {
        {QStringLiteral("id"), task.id},
        {QStringLiteral("text"), task.text},
        {QStringLiteral("done"), task.isDone()},
        {QStringLiteral("owner"), task.owner.value_or(QString()).trimmed()},
        {QStringLiteral("priority"), priority},
        {QStringLiteral("priorityLabel"), priority.isEmpty() ? QString() : priorityLabel(priority)},
        {QStringLiteral("dueLabel"),
         task.dueAt ? formatDueLabel(task.dueAt->toDateTime(), task.isAllDay(), now, l10nForCurrentLocale()) : QString()},
        {QStringLiteral("dueTone"), dueToneOf(task, now)},
        {QStringLiteral("hasNote"), task.noteId.has_value()},
        {QStringLiteral("noteTitle"),
         title.isEmpty() ? l10nText(QStringLiteral("Untitled note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု")) : title},
    };
}

} // namespace corvella
