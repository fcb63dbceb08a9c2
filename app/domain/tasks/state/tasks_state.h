#pragma once

#include "domain/tasks/models/task.h"

#include <QHash>
#include <QList>
#include <QString>

namespace corvella {

// How many of one note's to-dos are done, of all of them the list holds.
struct TaskProgress
{
    int done = 0;
    int total = 0;

    friend bool operator==(const TaskProgress &, const TaskProgress &) = default;
};

// The user's to-do lists as shown: the open ones and the latest done ones, each in display order. Every
// operation gives a new state.
class TasksState
{
public:
    TasksState() = default;
    TasksState(QList<Task> open, QList<Task> completed);

    const QList<Task> &open() const { return m_open; }
    const QList<Task> &completed() const { return m_completed; }

    // The to-do's place in the open list, else in the done list, else -1.
    int indexOf(const QString &id) const;
    // The to-do of the id, wherever it is.
    std::optional<Task> find(const QString &id) const;
    TasksState without(const QString &id) const;
    // The task put into the list its completion says, at the index (clamped), any copy of it removed first.
    TasksState placing(const Task &task, int index = 0) const;
    // Every to-do of the task's id replaced by the task, where it stands.
    TasksState replacing(const Task &task) const;
    bool isEmpty() const { return m_open.isEmpty() && m_completed.isEmpty(); }

    // Per note id, its to-dos in both lists: the done ones and all of them.
    QHash<QString, TaskProgress> progressByNote() const;

private:
    QList<Task> m_open;
    QList<Task> m_completed;
};

} // namespace corvella
