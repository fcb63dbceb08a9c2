/*
 * Arranges the to-dos for the view: overdue ones first, then groups by the chosen mode, then the
 * completed ones. build splits off the overdue to-dos, sorts the rest where the mode asks for it,
 * and drops each into the group whose key groupOf returns. Groups stand in the order in which
 * their first to-do turns up, so the sort before grouping also decides the order of the groups.
 * The group helpers return empty groups that only say where a to-do belongs; build fills them.
 */
#include "domain/tasks/presentation/todo_sections.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"

#include <algorithm>

namespace corvella::todo_sections {

namespace {

TodoGroup fixedGroup(const char *key, const QString &label)
{
    return {QString::fromLatin1(key), label, {}};
}

TodoGroup priorityGroup(const Task &task, const AppLocalizations &l10n)
{
    const QString priority = task.priority.value_or(QString());
    if (priority == QLatin1String("high"))
        return {priority, l10n.text(QStringLiteral("High priority"), QStringLiteral("အရေးကြီးဆုံး")), {}};
    if (priority == QLatin1String("medium"))
        return {priority, l10n.text(QStringLiteral("Medium priority"), QStringLiteral("အရေးကြီးမှု အလယ်အလတ်")), {}};
    if (priority == QLatin1String("low"))
        return {priority, l10n.text(QStringLiteral("Low priority"), QStringLiteral("အရေးကြီးမှု နည်း")), {}};
    // Takes a missing priority and unknown words alike, "High" with a capital included, which
    // matches their shared rank 0 in priorityRank.
    return fixedGroup("__nopriority", l10n.text(QStringLiteral("No priority"), QStringLiteral("ဦးစားပေး မသတ်မှတ်ရသေး")));
}

TodoGroup assigneeGroup(const Task &task, const AppLocalizations &l10n)
{
    const QString owner = task.owner.value_or(QString()).trimmed();
    if (owner.isEmpty())
        return fixedGroup("__unassigned", l10n.text(QStringLiteral("Unassigned"), QStringLiteral("တာဝန်ပေးမထားရသေး")));
    // The lower-case key joins "Sales" and "sales" into one group, titled with the spelling of the
    // first to-do placed in it.
    return {owner.toLower(), owner, {}};
}

TodoGroup noteGroup(const Task &task, const AppLocalizations &l10n)
{
    // The missing note id decides this, not the task's source.
    if (!task.noteId)
        return fixedGroup("__manual", l10n.text(QStringLiteral("Added by hand"), QStringLiteral("ကိုယ်တိုင် ထည့်ထားသည်")));
    const QString title = task.noteTitle.value_or(QString()).trimmed();
    // Keyed by the note's id, so two notes with the same title, or two without one, stay separate
    // groups.
    return {*task.noteId,
            title.isEmpty() ? l10n.text(QStringLiteral("Untitled note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု")) : title,
            {}};
}

} // namespace

TodoGroup dueBucket(const Task &task, const QDateTime &now, const AppLocalizations &l10n)
{
    if (!task.dueAt)
        return fixedGroup("__nodate", l10n.text(QStringLiteral("No date"), QStringLiteral("ရက်မသတ်မှတ်ရသေး")));
    // Asked before the days are counted: an open to-do due at 9:00 today is "Overdue" at 10:00,
    // not "Today". build has already taken such to-dos out with the same now, so its groups do not
    // include this one.
    if (task.isOverdue(now))
        return fixedGroup("__overdue", l10n.text(QStringLiteral("Overdue"), QStringLiteral("ရက်လွန်နေပြီ")));
    // Calendar days from today to the due day.
    const qint64 days = noteDayDifference(now, task.dueAt->toDateTime());
    if (days == 0)
        return fixedGroup("__today", l10n.text(QStringLiteral("Today"), QStringLiteral("ဒီနေ့")));
    if (days == 1)
        return fixedGroup("__tomorrow", l10n.text(QStringLiteral("Tomorrow"), QStringLiteral("မနက်ဖြန်")));
    // Seven days ahead still belongs to "This week", eight is "Later". A negative count also ends
    // up in "This week"; as open to-dos from earlier days were caught as overdue above, that can
    // only be one already done.
    if (days > 7)
        return fixedGroup("__later", l10n.text(QStringLiteral("Later"), QStringLiteral("နောက်မှ")));
    return fixedGroup("__week", l10n.text(QStringLiteral("This week"), QStringLiteral("ဒီအပတ်")));
}

TodoGroup groupOf(const Task &task, TodoGrouping mode, const QDateTime &now, const AppLocalizations &l10n)
{
    switch (mode) {
    case TodoGrouping::date: {
        const QDateTime created = task.createdAt.toDateTime();
        return {noteSectionKey(created), formatNoteSectionHeader(created, now, l10n), {}};
    }
    case TodoGrouping::due: return dueBucket(task, now, l10n);
    case TodoGrouping::priority: return priorityGroup(task, l10n);
    case TodoGrouping::assignee: return assigneeGroup(task, l10n);
    case TodoGrouping::note: return noteGroup(task, l10n);
    }
    // Reached only by a value outside the enumerators; such a mode groups by due date.
    return dueBucket(task, now, l10n);
}

int byDue(const Task &a, const Task &b)
{
    if (!a.dueAt && !b.dueAt)
        return 0;
    if (!a.dueAt)
        return 1;
    if (!b.dueAt)
        return -1;
    return *a.dueAt < *b.dueAt ? -1 : (*b.dueAt < *a.dueAt ? 1 : 0);
}

int priorityRank(const std::optional<QString> &priority)
{
    // An empty optional equals none of the three words and so ranks 0.
    if (priority == QStringLiteral("high"))
        return 3;
    if (priority == QStringLiteral("medium"))
        return 2;
    if (priority == QStringLiteral("low"))
        return 1;
    return 0;
}

TodoSections build(const QList<OpenEntry> &open, const QList<Task> &completed, TodoGrouping mode,
                   bool completedExpanded, const QDateTime &now, const AppLocalizations &l10n)
{
    TodoSections sections;
    for (const OpenEntry &entry : open) {
        if (entry.leaving)
            sections.leaving.insert(entry.task.id);
    }
    for (const Task &task : completed) {
        // A just-ticked to-do may already be in the completed list while its old row is still
        // leaving. Holding it back here keeps it from showing in both places.
        if (!sections.leaving.contains(task.id))
            sections.completed.append(task);
    }
    QList<Task> rest;
    // Leaving entries are sorted in like the others. TickLinger holds them as they were before the
    // tick, so one that was overdue stays in the overdue section during its exit.
    for (const OpenEntry &entry : open)
        (entry.task.isOverdue(now) ? sections.overdue : rest).append(entry.task);
    std::stable_sort(sections.overdue.begin(), sections.overdue.end(), [](const Task &a, const Task &b) { return byDue(a, b) < 0; });
    // The other modes, priority aside, keep the order of the open list. With to-dos due in three
    // days, without a date and due later today, this sort makes the groups come as "Today", "This
    // week", "No date".
    if (mode == TodoGrouping::due)
        std::stable_sort(rest.begin(), rest.end(), [](const Task &a, const Task &b) { return byDue(a, b) < 0; });
    if (mode == TodoGrouping::priority) {
        // Higher rank first, so the groups run from high to low with "No priority" last.
        std::stable_sort(rest.begin(), rest.end(),
                         [](const Task &a, const Task &b) { return priorityRank(a.priority) > priorityRank(b.priority); });
    }
    for (const Task &task : rest) {
        const TodoGroup group = groupOf(task, mode, now, l10n);
        auto found = std::find_if(sections.groups.begin(), sections.groups.end(),
                                  [&group](const TodoGroup &listed) { return listed.key == group.key; });
        if (found == sections.groups.end()) {
            sections.groups.append(group);
            // Appending can move the list's storage and leaves the old iterator unusable, so it is
            // set anew to the group just added.
            found = sections.groups.end() - 1;
        }
        found->tasks.append(task);
    }
    // Built from the finished sections, so it has to follow the sorting and grouping; otherwise
    // keyboard steps would not match the screen.
    for (const Task &task : sections.overdue)
        sections.rowOrder << task.id;
    for (const TodoGroup &group : sections.groups) {
        for (const Task &task : group.tasks)
            sections.rowOrder << task.id;
    }
    if (completedExpanded) {
        for (const Task &task : sections.completed)
            sections.rowOrder << task.id;
    }
    return sections;
}

} // namespace corvella::todo_sections
