#pragma once

#include "domain/tasks/models/task.h"

#include <QList>
#include <QString>

namespace corvella {

// A to-do of a shown open list: leaving when it was just ticked and is held at its old place until its row
// has played its exit.
struct OpenEntry
{
    bool leaving = false;
    Task task;
};

// Keeps just-ticked to-dos where they stood in the open list until their rows have left. Per view, without a
// timer of its own: the row reports the end of its exit and the view releases the to-do.
class TickLinger
{
public:
    struct Held
    {
        int index = 0;
        Task task;
    };

    // Holds the to-do as it was before the tick at its open-list index (a negative one as 0); holding it again
    // replaces the entry where it stands in the holding order.
    Held hold(const Task &task, int index);
    // False when the to-do was not held.
    bool release(const QString &id);
    bool isEmpty() const { return m_held.isEmpty(); }

    // The open list with the held to-dos that it no longer holds put back at their indexes (clamped), smallest
    // index first, equal indexes in holding order. A held to-do the list holds again shows once, not leaving.
    QList<OpenEntry> merge(const QList<Task> &open) const;

private:
    QList<Held> m_held;
};

} // namespace corvella
