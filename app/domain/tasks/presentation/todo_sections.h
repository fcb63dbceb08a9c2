#pragma once

#include "domain/tasks/models/task.h"
#include "domain/tasks/presentation/tick_linger.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvella {

class AppLocalizations;

// How the to-do view groups the open to-dos.
enum class TodoGrouping { date, due, priority, assignee, note };

// A group of open to-dos: its key (fixed keys begin with "__") and its title.
struct TodoGroup
{
    QString key;
    QString label;
    QList<Task> tasks;

    friend bool operator==(const TodoGroup &a, const TodoGroup &b) { return a.key == b.key && a.label == b.label; }
};

// What the to-do view shows, top to bottom.
struct TodoSections
{
    QList<Task> overdue;
    QList<TodoGroup> groups;
    QList<Task> completed;
    // The ids of the rows in screen order, for keyboard navigation: overdue, the groups, then the completed
    // ones only when their section is expanded.
    QStringList rowOrder;
    // The ids of the open rows that are leaving.
    QSet<QString> leaving;
};

namespace todo_sections {

// "Today", "Tomorrow", "This week" (two to seven days ahead, or any earlier day not yet overdue), "Later",
// "No date" or "Overdue", by calendar days between local dates.
TodoGroup dueBucket(const Task &task, const QDateTime &now, const AppLocalizations &l10n);
TodoGroup groupOf(const Task &task, TodoGrouping mode, const QDateTime &now, const AppLocalizations &l10n);
// Earlier due first; to-dos without a due time after all others, equal among themselves.
int byDue(const Task &a, const Task &b);
// "high" 3, "medium" 2, "low" 1, anything else (letter case counts) 0.
int priorityRank(const std::optional<QString> &priority);

// The sections of the merged open entries and the completed list. Every sort keeps the order of equals.
TodoSections build(const QList<OpenEntry> &open, const QList<Task> &completed, TodoGrouping mode,
                   bool completedExpanded, const QDateTime &now, const AppLocalizations &l10n);

} // namespace todo_sections

} // namespace corvella
