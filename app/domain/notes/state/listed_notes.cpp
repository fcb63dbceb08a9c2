/*
 * Edits one newest-first list in place and keeps a hash beside it from note id to creation time
 * and entry moment. Lookups take the creation time from the hash and binary-search the list with
 * it, scanning instead when the order flag is off. Positions are not stored, so an insert or
 * removal needs no renumbering. Edits compare the touched positions with their neighbours and
 * clear the flag when the order breaks; sorting or reindexing sets it again.
 */
#include "domain/notes/state/listed_notes.h"

#include "domain/notes/state/notes_merge.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace corvella {

ListedNotes::ListedNotes(std::optional<QList<Note>> &list)
    : m_list(list)
{ }

const QList<Note> &ListedNotes::notes() const
{
    static const QList<Note> none;
    return m_list ? *m_list : none;
}

QList<Note> &ListedNotes::list()
{
    if (!m_list)
        m_list.emplace();
    return *m_list;
}

void ListedNotes::reindex()
{
    const QList<Note> &listed = notes();
    QHash<QString, Entry> entries;
    entries.reserve(listed.size());
    for (const Note &note : listed) {
        // An id known from before keeps its old moment, a new one takes the next clock tick.
        // Building a fresh hash drops the ids no longer listed.
        const auto before = m_entries.constFind(note.id());
        entries.insert(note.id(), Entry{note.createdAt(), before != m_entries.cend() ? before->listedAt : ++m_clock});
    }
    m_entries = std::move(entries);
    m_inOrder = std::is_sorted(listed.cbegin(), listed.cend(), notesNewerFirst);
}

bool ListedNotes::listedSince(const QString &id, quint64 mark) const
{
    const auto it = m_entries.constFind(id);
    // Strictly greater, because mark() takes a tick of its own: after a mark of 5, the next new
    // note gets 6.
    return it != m_entries.cend() && it->listedAt > mark;
}

std::optional<Timestamp> ListedNotes::createdAtOf(const QString &id) const
{
    const auto entry = m_entries.constFind(id);
    return entry != m_entries.cend() ? std::optional<Timestamp>(entry->createdAt) : std::nullopt;
}

std::optional<qsizetype> ListedNotes::find(const QString &id) const
{
    const auto entry = m_entries.constFind(id);
    if (entry == m_entries.cend())
        return std::nullopt;
    const QList<Note> &listed = notes();
    if (m_inOrder) {
        const Timestamp &createdAt = entry->createdAt;
        // Skips the notes ordered before this time and id. Ties on creation time are decided by
        // id, the same rule notesNewerFirst sorts by, or the search could miss the note.
        const auto at = std::partition_point(listed.cbegin(), listed.cend(), [&](const Note &note) {
            return note.createdAt() != createdAt ? note.createdAt() > createdAt : note.id() > id;
        });
        if (at != listed.cend() && at->id() == id)
            return at - listed.cbegin();
    }
    const auto at = std::find_if(listed.cbegin(), listed.cend(), [&](const Note &note) { return note.id() == id; });
    return at != listed.cend() ? std::optional<qsizetype>(at - listed.cbegin()) : std::nullopt;
}

std::optional<Note> ListedNotes::note(const QString &id) const
{
    const std::optional<qsizetype> at = find(id);
    return at ? std::optional<Note>(notes().at(*at)) : std::nullopt;
}

void ListedNotes::putInOrder()
{
    if (m_inOrder)
        return;
    QList<Note> &listed = list();
    std::sort(listed.begin(), listed.end(), notesNewerFirst);
    m_inOrder = true;
}

// With times 9, 7, 7, 5 and instant 7 this gives 1 and firstBefore gives 3, so the range between
// them holds the ties.
qsizetype ListedNotes::firstAtOrBefore(const Timestamp &instant) const
{
    const QList<Note> &listed = notes();
    return std::partition_point(listed.cbegin(), listed.cend(), [&](const Note &note) { return note.createdAt() > instant; })
        - listed.cbegin();
}

qsizetype ListedNotes::firstBefore(const Timestamp &instant) const
{
    const QList<Note> &listed = notes();
    return std::partition_point(listed.cbegin(), listed.cend(), [&](const Note &note) { return note.createdAt() >= instant; })
        - listed.cbegin();
}

// Checking two pairs is enough only when the rest of the list was in order before the change at
// this position. The ends of the list have one neighbour or none.
bool ListedNotes::inOrderAt(qsizetype at) const
{
    const QList<Note> &listed = notes();
    return (at == 0 || notesNewerFirst(listed.at(at - 1), listed.at(at)))
        && (at + 1 >= listed.size() || notesNewerFirst(listed.at(at), listed.at(at + 1)));
}

std::optional<Note> ListedNotes::replace(const Note &note)
{
    const std::optional<qsizetype> at = find(note.id());
    if (!at)
        return std::nullopt;
    Note before = list()[*at];
    list()[*at] = note;
    m_entries[note.id()].createdAt = note.createdAt();
    // The id is the same, so an unchanged creation time cannot move the note out of order.
    if (m_inOrder && before.createdAt() != note.createdAt() && !inOrderAt(*at))
        m_inOrder = false;
    return before;
}

void ListedNotes::insertAt(qsizetype at, const Note &note)
{
    list().insert(at, note);
    const auto entry = m_entries.constFind(note.id());
    // An entry left behind by removeAt keeps its moment, so moving a listed note does not make it
    // look newly listed.
    m_entries.insert(note.id(), Entry{note.createdAt(), entry != m_entries.cend() ? entry->listedAt : ++m_clock});
    if (m_inOrder && !inOrderAt(at))
        m_inOrder = false;
}

// The index entry stays: a move inserts the note again, while remove() drops the entry itself.
// Taking a note out cannot break the order.
void ListedNotes::removeAt(qsizetype at)
{
    list().remove(at);
}

std::optional<Note> ListedNotes::remove(const QString &id)
{
    const std::optional<qsizetype> at = find(id);
    if (!at)
        return std::nullopt;
    Note removed = notes().at(*at);
    removeAt(*at);
    m_entries.remove(id);
    return removed;
}

bool ListedNotes::putFirst(const Note &note)
{
    // A copy listed already is taken out but keeps its entry: the note stays listed throughout.
    const std::optional<qsizetype> at = find(note.id());
    if (at)
        removeAt(*at);
    insertAt(0, note);
    return at.has_value();
}

void ListedNotes::putByTime(const Note &note)
{
    if (const std::optional<qsizetype> at = find(note.id()))
        removeAt(*at);
    const QList<Note> &listed = notes();
    qsizetype at = 0;
    if (m_inOrder)
        at = firstBefore(note.createdAt());
    else
        at = std::find_if(listed.cbegin(), listed.cend(), [&](const Note &n) { return n.createdAt() < note.createdAt(); })
            - listed.cbegin();
    // The note goes behind those of the same time. If "a" is listed and "b" arrives with an equal
    // time, "b" lands second although the order wants it first, so insertAt clears the flag.
    insertAt(at, note);
}

void ListedNotes::addInOrder(QList<Note> notes)
{
    QSet<QString> seen;
    notes.removeIf([&](const Note &note) {
        if (contains(note.id()) || seen.contains(note.id()))
            return true;
        seen.insert(note.id());
        return false;
    });
    if (notes.isEmpty())
        return;
    putInOrder();
    std::sort(notes.begin(), notes.end(), notesNewerFirst);
    const QList<Note> &listed = this->notes();
    const Note &newest = notes.first();
    const Note &oldest = notes.last();
    // Only the stretch between the newest and the oldest added note is rebuilt. Listed times 9, 7,
    // 5, 3 with 8 and 6 added give from 1 and to 2, and that one position becomes 8, 7, 6.
    const qsizetype from = std::partition_point(listed.cbegin(), listed.cend(), [&](const Note &n) {
        return notesNewerFirst(n, newest);
    }) - listed.cbegin();
    const qsizetype to = std::partition_point(listed.cbegin() + from, listed.cend(), [&](const Note &n) {
        return !notesNewerFirst(oldest, n);
    }) - listed.cbegin();
    QList<Note> merged;
    merged.reserve(to - from + notes.size());
    std::merge(listed.cbegin() + from, listed.cbegin() + to, notes.cbegin(), notes.cend(), std::back_inserter(merged),
               notesNewerFirst);
    rewrite(from, to, std::move(merged));
}

void ListedNotes::rewrite(qsizetype from, qsizetype to, QList<Note> notes)
{
    QSet<QString> staying;
    staying.reserve(notes.size());
    for (const Note &note : std::as_const(notes))
        staying.insert(note.id());
    QList<Note> &listed = list();
    for (qsizetype i = from; i < to; ++i)
        if (!staying.contains(listed.at(i).id()))
            m_entries.remove(listed.at(i).id());
    for (const Note &note : std::as_const(notes)) {
        const auto entry = m_entries.find(note.id());
        if (entry == m_entries.end())
            m_entries.insert(note.id(), Entry{note.createdAt(), ++m_clock});
        else
            entry->createdAt = note.createdAt();
    }
    // The part after the range moves once, by the difference, and only when the length changes.
    const qsizetype before = to - from;
    const qsizetype after = notes.size();
    // The blank notes only make room and are overwritten by the copy below. With from 2, to 5 and
    // four notes, one blank goes in at 5 and positions 2 to 5 are then filled.
    if (after > before)
        listed.insert(to, after - before, Note());
    else if (after < before)
        listed.remove(from + after, before - after);
    std::copy(notes.cbegin(), notes.cend(), listed.begin() + from);
    // The new notes are checked in full, the rest only where it meets them. An empty replacement
    // just takes notes out, which keeps the order.
    if (m_inOrder && after > 0
        && !(std::is_sorted(notes.cbegin(), notes.cend(), notesNewerFirst) && inOrderAt(from) && inOrderAt(from + after - 1)))
        m_inOrder = false;
}

} // namespace corvella
