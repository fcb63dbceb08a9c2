/*
 * Keeps to-dos in two lists and answers look-ups and edits over both, searching the open list
 * before the done one. An edit works on a copy and returns it, so the state it was called on stays
 * as it was. Moving a task between lists goes through without and placing: it leaves both lists,
 * then enters one.
 */
#include "domain/tasks/state/tasks_state.h"

#include <algorithm>

namespace corvella {

namespace {

int positionIn(const QList<Task> &tasks, const QString &id)
{
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks.at(i).id == id)
            return int(i);
    }
    return -1;
}

QList<Task> withoutId(QList<Task> tasks, const QString &id)
{
    tasks.removeIf([&id](const Task &task) { return task.id == id; });
    return tasks;
}

} // namespace

TasksState::TasksState(QList<Task> open, QList<Task> completed)
    : m_open(std::move(open))
    , m_completed(std::move(completed))
{ }

int TasksState::indexOf(const QString &id) const
{
    // The place alone does not tell the list: 0 can be the first open or the first done to-do.
    const int open = positionIn(m_open, id);
    return open >= 0 ? open : positionIn(m_completed, id);
}

std::optional<Task> TasksState::find(const QString &id) const
{
    for (const QList<Task> *list : {&m_open, &m_completed}) {
        const int at = positionIn(*list, id);
        if (at >= 0)
            return list->at(at);
    }
    return std::nullopt;
}

TasksState TasksState::without(const QString &id) const
{
    return TasksState(withoutId(m_open, id), withoutId(m_completed, id));
}

TasksState TasksState::placing(const Task &task, int index) const
{
    // Removed before the insert, so the index counts places among the others: with a, b, c open,
    // placing a at 2 gives b, c, a.
    TasksState placed = without(task.id);
    QList<Task> &list = task.isDone() ? placed.m_completed : placed.m_open;
    list.insert(std::clamp<qsizetype>(index, 0, list.size()), task);
    return placed;
}

TasksState TasksState::replacing(const Task &task) const
{
    TasksState replaced = *this;
    // The task stays in its list even when its completion now says the other one; changing lists
    // takes placing. An unknown id gives an equal copy.
    for (QList<Task> *list : {&replaced.m_open, &replaced.m_completed}) {
        for (Task &listed : *list) {
            if (listed.id == task.id)
                listed = task;
        }
    }
    return replaced;
}

QHash<QString, TaskProgress> TasksState::progressByNote() const
{
    QHash<QString, TaskProgress> progress;
    for (const Task &task : m_completed) {
        if (task.noteId) {
            // The first access creates a zeroed entry, so a note without to-dos has none. Two done
            // and one open give done 2, total 3.
            TaskProgress &note = progress[*task.noteId];
            ++note.done;
            ++note.total;
        }
    }
    for (const Task &task : m_open) {
        if (task.noteId)
            ++progress[*task.noteId].total;
    }
    return progress;
}

} // namespace corvella
