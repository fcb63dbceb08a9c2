/*
 * Keeps ticked to-dos visible in the open list until their rows have left. hold records a to-do
 * with its old index, merge builds the list to show from the current open list and the held
 * entries without changing either, and release ends the stay; until then an entry takes part in
 * every merge.
 */
#include "domain/tasks/presentation/tick_linger.h"

#include <QSet>

#include <algorithm>

namespace corvella {

TickLinger::Held TickLinger::hold(const Task &task, int index)
{
    const Held held{std::max(0, index), task};
    for (Held &existing : m_held) {
        if (existing.task.id == task.id) {
            existing = held;
            return held;
        }
    }
    m_held.append(held);
    return held;
}

bool TickLinger::release(const QString &id)
{
    return m_held.removeIf([&id](const Held &held) { return held.task.id == id; }) > 0;
}

QList<OpenEntry> TickLinger::merge(const QList<Task> &open) const
{
    QList<OpenEntry> merged;
    merged.reserve(open.size() + m_held.size());
    for (const Task &task : open)
        merged.append({false, task});
    if (m_held.isEmpty())
        return merged;
    QSet<QString> listed;
    for (const Task &task : open)
        listed.insert(task.id);
    QList<Held> away;
    for (const Held &held : m_held) {
        // A held to-do that is still listed, or listed again, is skipped here so that it does not
        // show twice, but it stays held until released.
        if (!listed.contains(held.task.id))
            away.append(held);
    }
    // Smaller indexes go in first, because a later index counts the rows before it. From A B C D
    // with B (1) and C (2) held, A D becomes A B D, then A B C D; the other way round it would end
    // as A B D C.
    std::stable_sort(away.begin(), away.end(), [](const Held &a, const Held &b) { return a.index < b.index; });
    // QList::insert needs a position from 0 to the size, and the list may have shrunk since the
    // hold; a larger index then means the end.
    for (const Held &held : away)
        merged.insert(std::clamp<qsizetype>(held.index, 0, merged.size()), {true, held.task});
    return merged;
}

} // namespace corvella
