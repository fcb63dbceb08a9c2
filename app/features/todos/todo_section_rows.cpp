/*
 * Flattens the to-do sections into one list of header and task rows, told apart by "kind". The
 * keys come from the section, group or to-do id and not from the position, so a row keeps its key
 * when others are added or removed around it. One moment is used for the whole list, so every row
 * is judged against the same clock.
 */
#include "features/todos/todo_section_rows.h"

#include "core/l10n/app_localizations.h"
#include "features/todos/todo_row_data.h"

namespace corvella {

namespace {

QVariantMap headerRow(const QString &key, const QString &section, const QString &label, qsizetype count)
{
    // The callers' own prefixes keep keys apart: a group with key "a" becomes "header:group:a",
    // which cannot clash with the fixed "__overdue_section" and "__completed_section" headers.
    return {{QStringLiteral("key"), QStringLiteral("header:") + key},
            {QStringLiteral("kind"), QStringLiteral("header")},
            {QStringLiteral("section"), section},
            {QStringLiteral("label"), label},
            {QStringLiteral("count"), int(count)}};
}

void appendTasks(QList<QVariantMap> &rows, const QList<Task> &tasks, const TodoSections &sections, const QDateTime &now)
{
    for (const Task &task : tasks) {
        // A lingering row carries the open copy of its to-do, so it keeps the key of the row it was before the
        // tick while the done copy shows under Completed.
        const QString key = (task.isDone() ? QStringLiteral("taskrow-done-") : QStringLiteral("taskrow-open-")) + task.id;
        // "leaving" is looked up by id alone, so while a to-do lingers its done copy under
        // Completed carries the flag too; the two rows still differ in key.
        rows.append({{QStringLiteral("key"), key},
                     {QStringLiteral("kind"), QStringLiteral("task")},
                     {QStringLiteral("leaving"), sections.leaving.contains(task.id)},
                     {QStringLiteral("task"), todoRowData(task, now)}});
    }
}

} // namespace

QList<QVariantMap> todoSectionRows(const TodoSections &sections, bool completedExpanded, const QDateTime &now)
{
    QList<QVariantMap> rows;
    if (!sections.overdue.isEmpty()) {
        rows.append(headerRow(QStringLiteral("__overdue_section"), QStringLiteral("overdue"),
                              l10nText(QStringLiteral("Overdue"), QStringLiteral("ရက်လွန်နေပြီ")), sections.overdue.size()));
        appendTasks(rows, sections.overdue, sections, now);
    }
    for (const TodoGroup &group : sections.groups) {
        rows.append(headerRow(QStringLiteral("group:") + group.key, QStringLiteral("group"), group.label, group.tasks.size()));
        appendTasks(rows, group.tasks, sections, now);
    }
    if (!sections.completed.isEmpty()) {
        QVariantMap header = headerRow(QStringLiteral("__completed_section"), QStringLiteral("completed"),
                                       l10nText(QStringLiteral("Completed"), QStringLiteral("ပြီးသွားပြီ")),
                                       sections.completed.size());
        // Only the content of this row changes when the section is opened or closed; its key stays
        // the same.
        header.insert(QStringLiteral("expanded"), completedExpanded);
        rows.append(header);
        // The header's count covers the whole section even when closed: with 12 completed to-dos
        // it says 12 and no task rows follow.
        if (completedExpanded)
            appendTasks(rows, sections.completed, sections, now);
    }
    return rows;
}

} // namespace corvella
